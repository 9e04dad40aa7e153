/*
 * Carries the costs window's work between its boxes and the current rscost row, leaving the
 * reading, checking, cleaning, totalling and storing of amounts to round_costs. Every procedure
 * finds the window through current_cost_form and does nothing when none is set.
 */
#include "desktop/rounds/f_cost_func.h"

#include "desktop/rounds/core/round_costs.h"
#include "desktop/rounds/f_cost.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/run_guarded.h"
#include "platform/ui/key_filter.h"

#include <QLineEdit>

namespace f_cost_func {
namespace {

round_costs::Amounts amounts_on_screen(const CostForm& form) {
    round_costs::Amounts amounts{};
    // Each box's text goes through amount_of_text, so the total and the stored row both use what
    // is on screen.
    for (int i = 0; i < round_costs::amount_count; ++i)
        amounts[i] = round_costs::amount_of_text(form.cost[i]->text());
    return amounts;
}

} // namespace

void load_costs() {
    CostForm* form = current_cost_form();
    if (!form)
        return;
    const round_costs::Amounts amounts = round_costs::read_amounts(DataEnvironment1().rscost);
    for (int i = 0; i < round_costs::amount_count; ++i)
        form->cost[i]->setText(QString::number(amounts[i]));
}

void cost_keypress(int index, int& key_ascii) {
    CostForm* form = current_cost_form();
    if (form && round_costs::key_refused(form->cost[index]->text(), key_ascii))
        key_ascii = ui::key_bell;
}

void cost_changed(int index) {
    CostForm* form = current_cost_form();
    if (!form)
        return;
    QLineEdit* box = form->cost[index];
    const QString cleaned = round_costs::cleaned_box_text(box->text());
    if (cleaned != box->text()) {
        // The nested call, seeing the cleaned text, sets the total, so this call stops here.
        box->setText(cleaned); // runs cost_changed again
        return;
    }
    form->Text1->setText(round_costs::total_text(round_costs::total(amounts_on_screen(*form))));
}

void save_costs() {
    CostForm* form = current_cost_form();
    if (!form)
        return;
    data::Recordset& rs = DataEnvironment1().rscost;
    // stored is false when the write failed under costs_terms.
    const bool stored = run_connected(costs_terms(), data::Access::Write, [&] {
        round_costs::store_amounts(rs, amounts_on_screen(*form));
    });
    // A row that could not be stored keeps the window open, its amounts on
    // screen.
    if (stored)
        form->unload();
}

void hand_back_total() {
    CostForm* form = current_cost_form();
    RoundEntryForm* round = current_round_form();
    // The round window's text[7] may be absent; then nothing is handed back.
    if (form && round && round->text[7])
        round->text[7]->setText(form->Text1->text());
}

} // namespace f_cost_func
