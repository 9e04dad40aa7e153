/*
 * Carries out the scorecard window's load, unload and commands. Loading opens rsfield_info and
 * rsqix_fields and lists each course row with its tee colour, and unloading closes both. OK finds
 * the chosen row by its list position, fills r_card from it and shows r_card2 in the window's cr2.
 * The procedures that need the window find it through current_scorecard and do nothing when none
 * is set.
 */
#include "desktop/statistics/f_carte_func.h"

#include "desktop/reference/core/course_tables.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/child_form_protocol.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "desktop/statistics/core/scorecard.h"
#include "desktop/statistics/f_carte.h"
#include "desktop/statistics/statistic_run.h"

#include <QListWidget>

namespace f_carte_func {

void load_scorecard_form() {
    ScorecardForm* form = current_scorecard();
    if (!form)
        return;
    Main_module::active_form = form;
    teeBook_tools::place_child_form(form);
    auto& de = DataEnvironment1();
    de.rsfield_info.open();
    de.rsqix_fields.open();
    data::Recordset& rs = de.rsqix_fields;
    // With no course the list stays empty and has no current row, so OK later does nothing.
    if (rs.bof() && rs.eof())
        return;
    for (rs.move_first(); !rs.eof(); rs.move_next()) {
        using course_tables::text_of;
        QString name = text_of(rs.field(course_tables::qix_course_name));
        const QString code = text_of(rs.field(course_tables::qix_code)).trimmed();
        // The name is padded to 50 characters, and the tee colour is named from the last character
        // of the trimmed code, in the language given by Main_module::lang_fr.
        form->List1->addItem(teeBook_tools::pad_spaces(name, 50) + QStringLiteral(", ") +
                             teeBook_tools::tee_color_name(code.right(1), Main_module::lang_fr));
    }
    form->List1->setCurrentRow(0);
}

void unload_scorecard_form() {
    auto& de = DataEnvironment1();
    teeBook_tools::close_quietly(de.rsqix_fields);
    teeBook_tools::close_quietly(de.rsfield_info);
    teeBook_tools::unlock_main_menu();
}

void scorecard_command(int index) {
    ScorecardForm* form = current_scorecard();
    if (!form)
        return;
    if (index == 1) {
        // The menus are enabled before closing; unloading enables them as well.
        teeBook_tools::unlock_main_menu();
        close_scorecard_form();
        return;
    }
    // Only OK with a chosen item goes on.
    if (index != 0 || form->List1->currentRow() < 0)
        return;
    data::Recordset& rs = DataEnvironment1().rsqix_fields;
    rs.move_first();
    // The list was filled one item per row in recordset order, so moving currentRow rows from the
    // first lands on the chosen course; the third item, for example, is two moves past the first.
    rs.move(form->List1->currentRow());
    QVariantList course;
    // Every field of that row is passed, in column order, as the course for fill_r_card.
    for (int i = 0; i < rs.field_count(); ++i)
        course << rs.field(i);
    scorecard::fill_r_card(DataEnvironment1().Connection1, course);
    statistic_run::show_report(*form->cr2, QStringLiteral("r_card2"));
}

void close_scorecard_form() {
    if (ScorecardForm* form = current_scorecard())
        if (form->is_loaded())
            form->unload();
}

} // namespace f_carte_func
