/*
 * Runs the steps of the clubs window: load, the criteria panel, Update, save, OK, Cancel and
 * close. Each step first looks up the window with current_sticks and does nothing when there is
 * none. Load fills the name boxes from Main_module::club_names and the average boxes from
 * rssticks, and it leaves rssticks and rssticknames open. Update replaces the averages in the
 * boxes with the output of the club statistics. Save stores the boxes only if the golfer answers
 * Yes. OK and Cancel both end in close_sticks_form, which closes the two recordsets, unlocks the
 * main menu and unloads the window.
 */
#include "desktop/statistics/f_sticks_func.h"

#include "desktop/reference/core/club_saving.h"
#include "desktop/reference/core/club_slots.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/child_form_protocol.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "desktop/statistics/f_sticks.h"
#include "desktop/statistics/selection_lists.h"
#include "desktop/statistics/show_stat_sticks.h"
#include "desktop/statistics/statistic_run.h"
#include "platform/text/conversions.h"
#include "platform/text/number_text.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace f_sticks_func {
namespace {

using Main_module::lang_fr;

using Main_module::in_language;

// A stored average as its box shows it: numbers in their plain form, Null
// as an empty box.
QString box_text(const QVariant& v) {
    // Null is tested first, so an average that was never set leaves the box empty. A numeric value
    // is rewritten through to_double and number_text; anything else shows as its own text.
    if (v.isNull())
        return {};
    if (text::is_numeric(v))
        return text::number_text(text::to_double(v));
    return v.toString();
}

// Bundles the connection with the two club recordsets, in the form that club_saving takes both for
// storing and for dropping pending changes.
club_saving::BagRows bag_rows() {
    auto& de = DataEnvironment1();
    return {de.Connection1, de.rssticks, de.rssticknames};
}

} // namespace

void load_sticks_form() {
    SticksForm* form = current_sticks();
    if (!form)
        return;
    Main_module::active_form = form;
    // The 7000-twip height goes with the hidden criteria panel. show_average_criteria grows the
    // window to 10605 twips when it shows Frame1.
    ui::resize_twips(form, ui::width_twips(form), 7000);
    form->Frame1->hide();
    auto& de = DataEnvironment1();
    club_slots::open_bag_row(de.rssticks);
    de.rssticknames.open();
    de.rssticknames.move_first();
    // Box i, counted from 0, shows average column i + 1, so box 0 holds the average of slot 1.
    for (int i = 0; i < club_slots::slot_count; ++i) {
        form->sn[i]->setText(Main_module::club_names.value(i));
        form->Text1[i]->setText(box_text(de.rssticks.field(club_slots::average_column(i + 1))));
    }
    form->head->setText(
        lang_fr ? QString::fromUtf8("Les moyennes des bâtons affichés ci dessous seront utilisées "
                                    "pour les suggestions donner par votre ordinateur de poche "
                                    "et votre carte de pointage Teebook")
                : QStringLiteral("The club averages shown below will be used by your Palm when "
                                 "making suggestions on your handheld computer and on your "
                                 "Teebook score card"));
    selection_lists::fill_weather(form->conditions);
    const QStringList rounds = selection_lists::round_items(false);
    // With no round the two round lists stay empty, and read_choices later reads an empty text as
    // the first and last round.
    if (rounds.isEmpty()) {
        ui::message_box(in_language("Attention : TeeBook n'a trouvé aucune ronde enregistrée",
                                    "Attention : Teebook did not find any round"),
                        ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("TEEBOOK"));
    } else {
        form->List1->addItems(rounds);
        form->List1->setCurrentRow(0);
        form->List2->addItems(rounds);
        form->List2->setCurrentRow(0);
    }
    selection_lists::fill_partners(form->pList);
    selection_lists::fill_courses(form->cmb_courses);
}

void show_average_criteria() {
    SticksForm* form = current_sticks();
    if (!form)
        return;
    ui::resize_twips(form, ui::width_twips(form), 10605);
    form->Frame1->show();
    // The window moves to 5 twips from the top, keeping its left edge, along with its growth to
    // the taller size.
    ui::move_twips(form, ui::left_twips(form), 5);
}

void refresh_stick_averages() {
    SticksForm* form = current_sticks();
    if (!form)
        return;
    const auto f = statistic_filter::build(
        selection_lists::read_choices(form->List1, form->List2, form->conditions, form->pList,
                                      form->cmb_courses),
        statistic_filter::Use::ClubsWindow, lang_fr);
    auto& de = DataEnvironment1();
    // rssticknames is closed while the statistic runs. It is reopened both on return and on an
    // exception; the catch reopens it and then rethrows.
    de.rssticknames.close();
    try {
        // tableOnly is true, so there is no progress bar and no report. forClubsForm is true, so
        // the shot counts go into the pending rssticks row.
        Statistics::show_stat_sticks(f, true, true);
    } catch (...) {
        de.rssticknames.open();
        throw;
    }
    de.rssticknames.open();
    de.rssticknames.move_first();
    // The rows are read back in stat_sticks' own row order. Only the first 13 fill boxes 0 to 12,
    // so the box of slot 14 keeps its value. With fewer rows, the later boxes also stay unchanged.
    const auto averages =
        de.Connection1.query(QStringLiteral("select c3 from stat_sticks order by ") +
                             de.Connection1.row_order(QStringLiteral("stat_sticks")));
    // The boxes show the averages as the statistic stored them ("26.70").
    for (int i = 0; i < 13 && i < averages.size(); ++i)
        form->Text1[i]->setText(averages.at(i).at(0).toString());
}

void save_sticks() {
    SticksForm* form = current_sticks();
    if (!form)
        return;
    club_saving::Bag bag;
    for (int i = 0; i < club_slots::slot_count; ++i) {
        bag.names[size_t(i)] = form->sn[i]->text();
        bag.averages[size_t(i)] = text::val(form->Text1[i]->text());
    }
    const ui::Answer answer =
        ui::message_box(in_language("Désirez vous conservés ces moyennes ?",
                                    "Do you want to keep these averages ?"),
                        ui::Buttons::YesNo, ui::Icon::None, QStringLiteral("TEEBOOK"));
    // Any answer but Yes drops the pending changes. Main_module::club_names is left as it was.
    if (answer != ui::Answer::Yes) {
        club_saving::drop_pending_changes(bag_rows());
        return;
    }
    DataEnvironment1().connect_again_if_lost(data::Access::Write);
    club_saving::store_bag(bag_rows(), bag);
    // The club names in use change only after store_bag has returned. A store that throws leaves
    // them as they were.
    for (int i = 0; i < club_slots::slot_count; ++i)
        Main_module::club_names[i] = bag.names[size_t(i)];
}

void sticks_ok() {
    save_sticks(); // a failed write raises: the window stays open
    close_sticks_form();
}

void sticks_cancel() {
    club_saving::drop_pending_changes(bag_rows());
    close_sticks_form();
}

void close_sticks_form() {
    auto& de = DataEnvironment1();
    teeBook_tools::close_quietly(de.rssticks);
    teeBook_tools::close_quietly(de.rssticknames);
    teeBook_tools::unlock_main_menu();
    // The form is unloaded only while it is loaded, so a second call only closes the recordsets
    // again and unlocks the menu.
    if (SticksForm* form = current_sticks())
        if (form->is_loaded())
            form->unload();
}

} // namespace f_sticks_func
