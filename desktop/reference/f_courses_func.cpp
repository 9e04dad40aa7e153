/*
 * Procedures behind the course editor. Each one finds the window through current_course_editor and
 * returns early when there is none. Loading fills the boxes from the current row of rsqix_fields
 * and of rsfield_info, unless isNew is set. A hole value is checked by course_rules when its box
 * is left, and refused() puts the box back to "0". Closing asks the save question: save_course
 * gathers every box into a CourseEntry for course_saving::store_course, and an unsaved close drops
 * the pending changes of the recordsets.
 */
#include "desktop/reference/f_courses_func.h"

#include "desktop/reference/core/course_rules.h"
#include "desktop/reference/core/course_saving.h"
#include "desktop/reference/core/course_tables.h"
#include "desktop/reference/f_c_list.h"
#include "desktop/reference/f_courses.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/child_form_protocol.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/language.h"
#include "desktop/shell/run_guarded.h"
#include "platform/text/conversions.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

namespace f_courses_func {
namespace {

using course_tables::text_of;

CourseEditorForm* editor() {
    return current_course_editor();
}

// Shows the refusal of a hole value, if any: its message (when it has one),
// the box back to "0" with the focus and its first 5 characters selected.
// Returns true when the value was refused (the focus move is cancelled).
bool refused(QLineEdit* box, const course_rules::Check& check) {
    // An empty Check means the value is accepted.
    if (!check)
        return false;
    if (!check->message.isEmpty())
        ui::message_box(check->message, ui::Buttons::Ok, ui::Icon::Critical);
    box->setText("0");
    box->setFocus();
    box->setSelection(0, 5);
    return true;
}

// The handicap texts of the holes other than index.
QStringList other_handicaps(const CourseEditorForm& w, int index) {
    // Collects the texts of the 17 other handicap boxes, so that check_hole_handicap can compare
    // the new value with them.
    QStringList others;
    for (int j = 0; j < 18; ++j)
        if (j != index)
            others << w.txt_hnd[j]->text();
    return others;
}

course_saving::CourseRows course_rows() {
    auto& de = DataEnvironment1();
    return {de.Connection1, de.rsqix_fields, de.rsfield_info};
}

void cancel_pending_changes() {
    course_saving::drop_pending_changes(course_rows());
}

void set_tee_box(CourseEditorForm& w) {
    // The box is refilled at each load, in the language of the editor.
    w.departure->clear();
    w.departure->addItems(course_tables::tee_colour_names(w.french()));
}

// The required fields; false (with its message shown) when the save must
// stop.
bool course_can_be_saved(CourseEditorForm& w) {
    // The check covers name, rating and slope, in that order of arguments.
    const course_rules::Check check = course_rules::check_course_header(
        w.text[1]->text(), w.text[2]->text(), w.text[0]->text(), w.french());
    if (!check)
        return true;
    ui::message_box(check->message, ui::Buttons::Ok, ui::Icon::Critical, "Enregistrer");
    return false;
}

} // namespace

QString new_course_code(const QString& name) {
    // For example, " pine hills " gives "PINE HILLS".
    return name.trimmed().toUpper();
}

void load_course_form() {
    CourseEditorForm* w = editor();
    if (!w)
        return;
    // needtosave starts true, so a close without any edit still asks the save question, and an
    // unload still drops pending changes.
    w->needtosave = true;
    w->curFrame = 1;
    for (int f = 2; f <= 3; ++f) {
        // Pages 2 and 3 are hidden and moved onto page 1's spot, so a tab click only swaps which
        // frame is visible.
        w->frm[f]->hide();
        ui::move_twips(w->frm[f], 360, 800);
    }
    for (int f = 1; f <= 3; ++f)
        w->frm[f]->setFrameShape(QFrame::NoFrame);
    // The editor is recorded as the active child window before it is placed.
    Main_module::active_form = w;
    teeBook_tools::place_child_form(w);
    ui::resize_twips(w, 10410, 8700);
    // A new course loads nothing from the recordsets: the boxes keep what they hold, and the tee
    // starts at the first colour.
    if (w->isNew) {
        set_tee_box(*w);
        w->departure->setCurrentIndex(0);
        return;
    }
    load_course_header();
    load_course_holes();
}

void load_course_header() {
    CourseEditorForm* w = editor();
    if (!w)
        return;
    using namespace course_tables;
    // Reads the current row of rsqix_fields, which the course list positioned.
    data::Recordset& q = DataEnvironment1().rsqix_fields;
    w->text[1]->setText(text_of(q.field(qix_course_name)));
    w->text[2]->setText(text_of(q.field(qix_rating)));
    w->text[0]->setText(text_of(q.field(qix_slope)));
    w->text[3]->setText(text_of(q.field(qix_address_line1)));
    w->text[4]->setText(text_of(q.field(qix_address_line2)));
    w->text[5]->setText(text_of(q.field(qix_address_line3)));
    set_tee_box(*w);
    const QString tee = text_of(q.field(qix_code)).trimmed().right(1);
    // The last character of the code gives the tee index. For example, a code ending in "3"
    // selects position 3; an empty code or a last character outside 0-7 gives -1, which leaves the
    // combo with no selection.
    const int digit = tee.size() == 1 && tee[0] >= '0' && tee[0] <= '7' ? tee.toInt() : -1;
    w->departure->setCurrentIndex(digit);
    // The tee of an existing course cannot be changed.
    w->departure->setEnabled(false);
}

void load_course_holes() {
    CourseEditorForm* w = editor();
    if (!w)
        return;
    data::Recordset& f = DataEnvironment1().rsfield_info;
    // For example, nine holes of 400 yards on each side give Aller 3600, Retour 3600 and Total
    // 7200.
    qint32 front = 0, back = 0;
    for (int i = 0; i < 18; ++i) {
        const qint16 yards = text::to_int16(f.field(course_tables::yards_column(i + 1)));
        w->txt_verge[i]->setText(QString::number(yards));
        (i < 9 ? front : back) += yards;
    }
    w->lbl_alle->setText(QString::number(front));
    w->lbl_retour->setText(QString::number(back));
    w->lbl_total->setText(QString::number(front + back));
    for (int i = 0; i < 18; ++i) {
        w->txt_hnd[i]->setText(text_of(f.field(course_tables::handicap_column(i + 1))));
        w->txt_normal[i]->setText(text_of(f.field(course_tables::par_column(i + 1))));
    }
}

void refresh_yard_totals() {
    CourseEditorForm* w = editor();
    if (!w)
        return;
    // A text that hole_value cannot read adds 0 to the totals.
    qint64 front = 0, back = 0;
    for (int i = 0; i < 18; ++i)
        (i < 9 ? front : back) += course_rules::hole_value(w->txt_verge[i]->text()).value_or(0);
    w->lbl_alle->setText(QString::number(front));
    w->lbl_retour->setText(QString::number(back));
    w->lbl_total->setText(QString::number(front + back));
}

void unload_course_form() {
    // The menu is unlocked on every unload. Pending changes are dropped only while the course is
    // still marked unsaved, and the course list is unloaded as well.
    teeBook_tools::unlock_main_menu();
    CourseEditorForm* w = editor();
    if (w && w->needtosave)
        cancel_pending_changes();
    if (CourseListForm* list = current_course_list())
        list->unload();
}

void course_ok() {
    // The menu is unlocked even when the answer was Cancel and the editor stays open.
    close_course_form();
    teeBook_tools::unlock_main_menu();
}

void course_tab_click() {
    CourseEditorForm* w = editor();
    if (!w)
        return;
    // Qt's tab index 0-2 becomes page 1-3, the same numbering used by curFrame and frm.
    const int index = w->TabStrip1->currentIndex() + 1;
    if (index < 1 || index > 3)
        return;
    // The new page is shown before the old one is hidden.
    if (index != w->curFrame) {
        w->frm[index]->show();
        w->frm[w->curFrame]->hide();
        w->curFrame = qint16(index);
    }
    // The focus goes to the first box of the page: name for page 1, hole 1 for page 2, hole 10 for
    // page 3.
    if (index == 1)
        w->text[1]->setFocus();
    else
        w->txt_verge[index == 2 ? 0 : 9]->setFocus();
}

void save_course() {
    CourseEditorForm* w = editor();
    if (!w)
        return;
    // saveSucceed is cleared first, so any early return below keeps close_course_form from
    // unloading the window.
    w->saveSucceed = false;
    if (!course_can_be_saved(*w))
        return;
    std::optional<course_saving::NewCourse> new_course;
    if (w->isNew) {
        const QString name = w->text[1]->text().trimmed();
        const int tee = w->departure->currentIndex();
        // A new course is looked up in course_keys by name and tee index; a match means the course
        // and tee already exist.
        const course_tables::KeyLookup found =
            course_tables::look_up_course_keys(Main_module::course_keys, name, tee);
        if (found.duplicate) {
            ui::message_box(w->french()
                                ? "Le tererain " + name + " " + w->departure->currentText() +
                                      QString::fromUtf8(" exist déjà.")
                                : "The golf course  " + name + " " + w->departure->currentText() +
                                      " already exist.",
                            ui::Buttons::Ok, ui::Icon::Exclamation);
            return;
        }
        // When lookup gives no base_code, a code is derived from the name.
        const QString base = found.base_code.isEmpty() ? new_course_code(name) : found.base_code;
        new_course = course_saving::NewCourse{base, tee, w->departure->currentText(), name};
    }
    course_saving::CourseEntry entry{w->text[1]->text(),
                                     w->text[2]->text(),
                                     w->text[0]->text(),
                                     {w->text[3]->text(), w->text[4]->text(), w->text[5]->text()},
                                     {}};
    for (int i = 0; i < 18; ++i)
        entry.holes[size_t(i)] = {w->txt_verge[i]->text(), w->txt_hnd[i]->text(),
                                  w->txt_normal[i]->text()};
    // A failure is reported and the window stays open with its changes.
    bool found_again = false;
    try {
        // The connection is opened again for writing before the store when it was lost.
        DataEnvironment1().connect_again_if_lost(data::Access::Write);
        found_again = course_saving::store_course(course_rows(), entry, new_course);
    } catch (const std::exception& e) {
        ui::message_box(error_description(e, course_editor_terms()), ui::Buttons::Ok,
                        ui::Icon::Critical);
        return;
    }
    // A false result from store_course only adds a message; the course is still marked saved
    // below.
    if (!found_again)
        ui::message_box("Fatal Error : 101");
    w->needtosave = false;
    ui::message_box(language::pick(w->french(), "Les modifications sont enregistrées.",
                                   "Changes have been saved"),
                    ui::Buttons::Ok, ui::Icon::Information);
    w->saveSucceed = true;
}

void course_text_keypress(int index, int& key_ascii) {
    const int key = key_ascii;
    // For slope (0) and rating (2), '.' and backspace always pass. A digit passes while the
    // trimmed text is shorter than 6 characters, so a 7th digit after "123456" becomes a bell. Any
    // other key becomes a bell as well.
    if (index == 0 || index == 2) {
        CourseEditorForm* w = editor();
        const bool digit = key >= '0' && key <= '9';
        if (key == '.' || key == ui::key_backspace)
            return;
        if (digit && w && w->text[index]->text().trimmed().size() < 6)
            return;
        key_ascii = ui::key_bell;
    } else if (index == 1) {
        // The name (1) takes only ASCII letters, space and backspace.
        const bool letter = (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
        if (!letter && key != ' ' && key != ui::key_backspace)
            key_ascii = ui::key_bell;
    }
}

bool validate_hole_yards(int index) {
    CourseEditorForm* w = editor();
    if (!w)
        return false;
    QLineEdit* box = w->txt_verge[index];
    if (refused(box, course_rules::check_hole_yards(box->text(), w->french())))
        return true;
    // Only an accepted yard value marks the course unsaved and recomputes the three totals.
    w->needtosave = true;
    refresh_yard_totals();
    return false;
}

bool validate_hole_handicap(int index) {
    CourseEditorForm* w = editor();
    if (!w)
        return false;
    QLineEdit* box = w->txt_hnd[index];
    return refused(box, course_rules::check_hole_handicap(box->text(), other_handicaps(*w, index),
                                                          w->french()));
}

bool validate_hole_par(int index) {
    CourseEditorForm* w = editor();
    if (!w)
        return false;
    QLineEdit* box = w->txt_normal[index];
    return refused(box, course_rules::check_hole_par(box->text(), w->french()));
}

void close_course_form() {
    CourseEditorForm* w = editor();
    if (!w)
        return;
    // Without unsaved changes, the window closes with no question asked.
    if (!w->needtosave) {
        cancel_pending_changes();
        w->unload();
        teeBook_tools::unlock_main_menu();
        return;
    }
    const ui::Answer answer = ui::message_box(
        language::pick(w->french(), "Voulez vous enregistrer les modifications avant de sortir ?  ",
                       "Do you want to save the modification made ?  "),
        ui::Buttons::YesNoCancel, ui::Icon::None, "Fermer ronde");
    if (answer == ui::Answer::Yes) {
        // The window closes only when the save worked; after a failure or a refusal it stays open
        // with its changes.
        save_course();
        if (w->saveSucceed)
            w->unload();
    } else if (answer == ui::Answer::No) {
        cancel_pending_changes();
        // needtosave is cleared before unload, so unload_course_form does not drop the changes a
        // second time. A Cancel answer does nothing.
        w->needtosave = false;
        w->unload();
    }
}

} // namespace f_courses_func
