/*
 * Does the course list's work. Loading opens rsfield_info and rsqix_fields, fills the list and
 * rebuilds Main_module::course_keys in record order, so list row n matches record offset n. Open
 * and Delete rely on that order to move rsqix_fields to the selected row, and Open also finds the
 * holes row by code before showing the editor. Add starts pending new rows first. Delete refuses a
 * course that a round uses, and otherwise removes it after confirmation and refills the list.
 * Unloading closes both recordsets and unlocks the main menu.
 */
#include "desktop/reference/f_c_list_func.h"

#include "desktop/reference/core/course_saving.h"
#include "desktop/reference/core/course_tables.h"
#include "desktop/reference/f_c_list.h"
#include "desktop/reference/f_courses.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/child_form_protocol.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "desktop/shell/twins.h"
#include "platform/ui/dialogs.h"

#include <QListWidget>

namespace f_c_list_func {
namespace {

using course_tables::text_of;
using Main_module::in_language;

using teeBook_tools::close_quietly;

// Moves rsqix_fields onto the row of the selected item; false when the
// table is empty or nothing is selected.
bool position_on_selected(CourseListForm& list) {
    data::Recordset& rs = DataEnvironment1().rsqix_fields;
    const int row = list.List1->currentRow();
    // When nothing is selected, currentRow gives -1, which is refused just like an empty table.
    if ((rs.bof() && rs.eof()) || row < 0)
        return false;
    rs.move_first();
    // The list was filled in record order, so the row index is the offset from the first record.
    rs.move(row);
    return !rs.eof();
}

void show_course_editor(CourseListForm& list, bool is_new) {
    // The editor is recorded in cur_courses and told whether the course is new before its load
    // runs.
    CourseEditorForm& editor = twin_in_use<CourseEditorForm>();
    Main_module::cur_courses = &editor;
    editor.isNew = is_new;
    editor.load();
    // The list is hidden but not unloaded, so its recordsets stay open on the rows the editor
    // works on.
    list.hide();
    ui::show_modal(&editor);
}

void open_course(CourseListForm& list) {
    if (!position_on_selected(list))
        return;
    auto& de = DataEnvironment1();
    const QString code = text_of(de.rsqix_fields.field(course_tables::qix_code)).trimmed();
    // The holes row is looked up in field_info's FIELD_CODE column by the course's trimmed code.
    if (!course_tables::position_on_code(de.rsfield_info, "FIELD_CODE", code)) {
        // Without its holes row the course cannot be edited: the list stays.
        ui::message_box("Fatal error : F not found");
        return;
    }
    show_course_editor(list, false);
}

void add_course(CourseListForm& list) {
    auto& de = DataEnvironment1();
    // Pending new rows are added to both recordsets before the editor loads, so they are the
    // current rows it fills.
    course_saving::start_new_course({de.Connection1, de.rsqix_fields, de.rsfield_info});
    show_course_editor(list, true);
}

// The earliest round (rsgames order) that uses the code, as its key; "" when
// none does.
QString round_using(const QString& code) {
    data::Recordset& games = DataEnvironment1().rsgames;
    // rsgames is opened only for this search and closed again on every path; on failure it is
    // closed quietly and the error goes on to the caller.
    games.open();
    QString key;
    try {
        if (!(games.bof() && games.eof())) {
            games.move_first();
            // Searching from the first row gives the earliest round in rsgames order, and that
            // row's column 0 is returned as the key.
            games.find("CODEF = " + data::quote_literal(code));
            if (!games.eof())
                key = text_of(games.field(0));
        }
    } catch (...) {
        close_quietly(games);
        throw;
    }
    games.close();
    return key;
}

void delete_course(CourseListForm& list) {
    if (!position_on_selected(list))
        return;
    auto& de = DataEnvironment1();
    const QString code = text_of(de.rsqix_fields.field(course_tables::qix_code));
    const QString round = round_using(code);
    if (!round.isEmpty()) {
        // The round's key is shown in the message through format_stamp.
        const QString date = teeBook_tools::format_stamp(round);
        ui::message_box(in_language("Teebook ne peut pas supprimer ce terrain. La ronde %1 "
                                    "l'utilise.",
                                    "Teebook could not remove this golf course because it is "
                                    "associated with the round %1 already in use")
                            .arg(date));
        return;
    }
    // currentRow was checked by position_on_selected, so an item is selected and its text names
    // the course in the question.
    const QString item = list.List1->currentItem()->text();
    if (ui::message_box(in_language("Voulez vous supprimer le terrain : ",
                                    "Do you want to remove the golf course : ") +
                            item,
                        ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    // The rows are removed by code directly on the connection, then rsqix_fields is requeried so
    // it no longer holds them.
    course_tables::delete_course(de.Connection1, code);
    de.rsqix_fields.requery();
    // The list and the course keys are read again, so that list positions
    // and the table stay in step.
    fill_course_list();
    ui::message_box(in_language("Terrain supprimé.", "Golf course removed."), ui::Buttons::Ok,
                    ui::Icon::Information);
}

} // namespace

void fill_course_list() {
    CourseListForm* list = current_course_list();
    if (!list)
        return;
    // The list and course_keys are both cleared first, so a refill never adds entries twice.
    list->List1->clear();
    Main_module::course_keys.clear();
    data::Recordset& rs = DataEnvironment1().rsqix_fields;
    if (rs.bof() && rs.eof())
        return;
    rs.move_first();
    // Each record adds one item and one (name-tee key, code) pair, keeping list row, key index and
    // record offset equal.
    while (!rs.eof()) {
        list->List1->addItem(course_tables::course_item_text(
            rs.field(course_tables::qix_course_name), rs.field(course_tables::qix_code),
            Main_module::lang_fr));
        Main_module::course_keys.append(
            {text_of(rs.field(course_tables::qix_name_tee_key)).trimmed(),
             text_of(rs.field(course_tables::qix_code)).trimmed()});
        rs.move_next();
    }
    // An empty table leaves nothing selected.
    if (list->List1->count() == 0)
        return;
    list->List1->setCurrentRow(0);
    // After the loop the recordset is at its end. It is moved back to the first row to match the
    // selected item 0.
    rs.move_first();
}

void load_course_list() {
    CourseListForm* list = current_course_list();
    if (!list)
        return;
    // The list becomes the active form and is placed as a child before its rows are read.
    Main_module::active_form = list;
    teeBook_tools::place_child_form(list);
    Main_module::course_keys.clear();
    auto& de = DataEnvironment1();
    // Both recordsets opened here stay open until unload_course_list closes them.
    de.rsfield_info.open();
    de.rsqix_fields.open();
    fill_course_list();
}

void course_list_command(int index) {
    CourseListForm* list = current_course_list();
    if (!list)
        return;
    switch (index) {
    case 0:
        open_course(*list);
        break;
    case 1:
        add_course(*list);
        break;
    case 2:
        close_course_list();
        break;
    case 3:
        delete_course(*list);
        break;
    // Any index outside 0 to 3 does nothing.
    default:
        break;
    }
}

void close_course_list() {
    // The main menu is unlocked before the list is unloaded, and only if a list is recorded in
    // cur_c_list.
    teeBook_tools::unlock_main_menu();
    if (CourseListForm* list = current_course_list())
        list->unload();
}

void unload_course_list() {
    auto& de = DataEnvironment1();
    // Both recordsets opened by load_course_list are closed with close_quietly, the same call
    // round_using uses on its error path.
    close_quietly(de.rsqix_fields);
    close_quietly(de.rsfield_info);
    teeBook_tools::unlock_main_menu();
}

} // namespace f_c_list_func
