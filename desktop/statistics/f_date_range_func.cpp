/*
 * Runs the selection window's life cycle and reads its choices. Loading empties r_cost, places the
 * window and fills the partner, course, weather and round lists, then closes again when there is
 * no round. Closing and Cancel unload the window and enable the main menus. read_choices gathers
 * the controls through selection_lists, and read_filter turns them into a statistic_filter for one
 * receiver, in the language of Main_module::lang_fr.
 */
#include "desktop/statistics/f_date_range_func.h"

#include "desktop/shell/Main_module.h"
#include "desktop/shell/child_form_protocol.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "desktop/statistics/core/stat_cost.h"
#include "desktop/statistics/f_date_range.h"
#include "desktop/statistics/selection_lists.h"
#include "desktop/statistics/statistic_run.h"
#include "platform/text/number_text.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <algorithm>

namespace f_date_range_func {
namespace {

using Main_module::lang_fr;

} // namespace

void load_stats_form() {
    DateRangeForm* form = current_date_range();
    if (!form)
        return;
    // This runs before anything else, so even a load that finds no round leaves r_cost empty.
    stat_cost::empty_r_cost(DataEnvironment1().Connection1);
    Main_module::active_form = form;
    // At least the designed width; wider when the captions need it.
    ui::resize_twips(form, std::max(11265.0, ui::width_twips(form)), 6350);
    teeBook_tools::place_child_form(form);
    selection_lists::fill_partners(form->pList);
    selection_lists::fill_courses(form->cmb_courses);
    selection_lists::fill_weather(form->conditions);
    const QStringList rounds = selection_lists::round_items(true);
    // With no round the user is told so and the window closes before any round list is filled.
    if (rounds.isEmpty()) {
        ui::message_box(lang_fr ? QString::fromUtf8("Il n'y a pas de ronde enregistrée")
                                : QStringLiteral("Teebook did not find any round"),
                        ui::Buttons::Ok, ui::Icon::Information);
        close_stats_form();
        return;
    }
    // Both lists get the same rounds with the first chosen, so the range starts at a single round.
    // The count label shows how many rounds there are.
    form->List1->addItems(rounds);
    form->List1->setCurrentRow(0);
    form->List2->addItems(rounds);
    form->List2->setCurrentRow(0);
    form->Label1[6]->setText(text::signed_number_text(form->List1->count()));
}

void unload_stats_form() {
    teeBook_tools::unlock_main_menu();
}

void stats_cancel() {
    teeBook_tools::unlock_main_menu();
    close_stats_form();
}

void close_stats_form() {
    if (DateRangeForm* form = current_date_range())
        if (form->is_loaded())
            form->unload();
    // The menus are enabled even when no loaded window exists. For a loaded window, unloading has
    // already enabled them once.
    teeBook_tools::unlock_main_menu();
}

statistic_filter::Choices read_choices() {
    DateRangeForm* form = current_date_range();
    // With no window the default Choices have every index at 0, which means no filter.
    if (!form)
        return {};
    return selection_lists::read_choices(form->List1, form->List2, form->conditions, form->pList,
                                         form->cmb_courses);
}

statistic_filter::Filter read_filter(statistic_filter::Use use) {
    return statistic_filter::build(read_choices(), use, lang_fr);
}

} // namespace f_date_range_func
