/*
 * Runs the round-entry window: loading and activating it, closing it with or without a save
 * prompt, saving the round and the hole on screen, switching holes and courses, and refreshing the
 * hole's statistics panel. Every procedure reaches the window through current_round() and its data
 * through the DataEnvironment1() recordsets. Two file-level values link the save to the hole
 * changes. shown_hole records the hole last loaded and its values, so an unchanged hole is not
 * written back. last_save_refused records why the last save stored nothing, and select_hole reads
 * it to decide whether the golfer stays on the hole being left.
 */
#include "desktop/rounds/f_new_round_func.h"
#include "desktop/rounds/f_new_round_shots.h"

#include "desktop/rounds/Round_functions.h"
#include "desktop/rounds/core/round_columns.h"
#include "desktop/rounds/core/round_key.h"
#include "desktop/rounds/core/round_removal.h"
#include "desktop/rounds/core/shot_rules.h"
#include "desktop/rounds/f_games.h"
#include "desktop/rounds/f_games_func.h"
#include "desktop/rounds/f_get_date.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/rounds/veto_tab_bar.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/child_form_protocol.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/run_guarded.h"
#include "platform/data/connection_loss.h"
#include "platform/data/data_error.h"
#include "platform/data/transaction.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace f_new_round_func {

using namespace round_columns;

namespace {

// Entry-mode tab number of detailed (shot grid) entry; tab 1 is quick entry.
constexpr int detailed_tab = 2;

// The panel box of each statistic (index = statistic number).
int panel_box(int stat) {
    // Valid for stat 0 to 28 only, with no bounds check; the nonzero entries name each box of
    // text(12..35) exactly once.
    static const int boxes[29] = {0,  20, 0,  0,  0,  0,  15, 14, 13, 12, 23, 22, 21, 32, 31,
                                  30, 29, 28, 27, 26, 25, 24, 35, 34, 33, 19, 18, 17, 16};
    return boxes[stat];
}

// Leaving a round that was never saved: any row that another window stored
// under its key (costs, shots) goes too. Without the server nothing can be
// removed, and what was never stored needs no word: before its first save a
// round can have stored only its costs (the costs window's OK).
void remove_unsaved_round_rows(const QString& key) {
    // Only a round whose key is not blank and is not yet among the saved round dates is removed; a
    // saved round keeps its rows.
    if (key.trimmed().isEmpty() || !Round_functions::date_is_free(key))
        return;
    DataEnvironment& de = DataEnvironment1();
    try {
        // Reconnecting first lets the removal go through a fresh connection when the old one was
        // lost.
        de.connect_again_if_lost(data::Access::Write);
        round_removal::remove_round(de.Connection1, key);
    } catch (const data::DataError& e) {
        // A lost connection is passed over only when rscost holds no row under the key; any other
        // failure goes up as a write failure, which close_round_form reports.
        const bool costs_stored =
            de.rscost.is_open() && round_saving::position_on_key(de.rscost, key);
        if (data::is_connection_lost(e) && !costs_stored)
            return;
        data::rethrow_as(e, data::Access::Write);
    }
}

// The hole last shown and its values as shown then: a hole the golfer left
// as it was shown is not written back (another program may have stored it
// since).
struct ShownHole {
    // Holes are numbered from 1; 0 stands for no hole, so the next save always writes the counts.
    int hole = 0;
    round_saving::HoleEntry entry;
};
// Set by select_hole and hole_tab_click after loading a hole, compared by save_round, and zeroed
// when stored shots replace the typed ones.
ShownHole shown_hole;

// Two entries are equal when all seven counts and the four position fields match; save_round then
// treats the hole as untouched.
bool same_entry(const round_saving::HoleEntry& a, const round_saving::HoleEntry& b) {
    const HoleCounts& x = a.counts;
    const HoleCounts& y = b.counts;
    const stored_round::HolePosition& p = a.position;
    const stored_round::HolePosition& q = b.position;
    return x.long_shots == y.long_shots && x.approach == y.approach && x.putts == y.putts &&
           x.penalty_rules == y.penalty_rules && x.penalty_water == y.penalty_water &&
           x.penalty_out_of_bounds == y.penalty_out_of_bounds &&
           x.penalty_lost_ball == y.penalty_lost_ball && p.sand_trap == q.sand_trap &&
           p.missed == q.missed && p.fairway == q.fairway && p.recovery == q.recovery;
}

// Any std::exception is swallowed; used for steps whose failure must not stop the window from
// closing or unloading.
void ignore_failure(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

void close_if_open(data::Recordset& rs) {
    if (rs.is_open())
        rs.close();
}

// The round list of the language (it opened the round, or may): cleared of
// its closing flag and unloaded when it is loaded.
void unload_round_list(bool pick_twin) {
    // At load (true) the list of the current language is chosen into cur_games; at unload (false)
    // whichever list cur_games already holds is used.
    if (pick_twin)
        Main_module::cur_games = Main_module::lang_fr ? &f_games() : &f_games_en();
    // qobject_cast gives nullptr when cur_games is empty or holds another kind of window, and
    // nothing is done.
    auto* list = qobject_cast<RoundListForm*>(Main_module::cur_games.data());
    if (!list)
        return;
    // The closing flag is cleared even when the list is not loaded.
    list->closeGames = false;
    if (list->is_loaded())
        list->unload();
}

// What the golfer is told when another program's change refused a save of
// the hole.
QString refusal_message(Refusal refusal, int hole) {
    // Only the removal message has no hole number; the other messages put the hole into %1.
    // Changed and any other value use the default text.
    switch (refusal) {
    case Refusal::Removed:
        return Main_module::in_language(
            "Un autre programme a supprimé cette ronde depuis que vous l'avez ouverte : rien n'a "
            "été enregistré. Quittez la fenêtre avec Annuler, puis Non.",
            "Another program removed this round after you opened it: nothing was stored. Leave "
            "the window with Cancel, then No.");
    case Refusal::ShotsChanged:
        return Main_module::in_language(
                   "Un autre programme a modifié les coups du trou %1 de cette ronde depuis que "
                   "vous l'avez ouverte : rien n'a été enregistré. Le trou montre maintenant les "
                   "coups enregistrés et leurs totaux ; OK les enregistre avec la ronde.",
                   "Another program changed the shots of hole %1 of this round after you opened "
                   "it: nothing was stored. The hole now shows the stored shots and their counts; "
                   "OK stores them with the round.")
            .arg(hole);
    default:
        return Main_module::in_language(
                   "Un autre programme a modifié le trou %1 de cette ronde depuis que vous l'avez "
                   "ouverte : vos valeurs n'ont pas été enregistrées. Elles restent affichées ; OK "
                   "les enregistre.",
                   "Another program changed hole %1 of this round after you opened it: your values "
                   "were not stored. They are still shown; OK stores them.")
            .arg(hole);
    }
}

} // namespace

// Reset to None by each save_round past its date and course checks; read by select_hole after a
// failed save.
Refusal last_save_refused = Refusal::None;

void round_form_load() {
    RoundEntryForm& w = current_round();
    DataEnvironment& de = DataEnvironment1();
    w.get_date_canceled = false;
    w.closingoK = false;
    // first_entry makes the first hole selection after the load skip the save of the hole left.
    w.first_entry = true;
    w.last_hole = 0;
    // Clears the record of the hole shown, so the first save writes its counts.
    Round_functions::forget_shown_hole();
    w.Frame7->hide();
    w.Label[4]->setText(QStringLiteral("1"));
    w.needSave = true;
    ui::resize_twips(&w, 15360, 10020);
    Main_module::active_form = &w;
    teeBook_tools::lock_main_menu();

    {
        // The holes are added and the index set to -1 with signals blocked; the move to index 0
        // below happens outside the blocker, so the index change is signalled once, for hole 1.
        const QSignalBlocker block(w.cmb_holes);
        for (int h = 1; h <= hole_count; ++h)
            w.cmb_holes->addItem(QStringLiteral(" ") + QString::number(h));
        w.cmb_holes->setCurrentIndex(-1);
    }
    w.cmb_holes->setCurrentIndex(0);

    {
        const QSignalBlocker block(w.conditions);
        if (Main_module::lang_fr)
            w.conditions->addItems({QStringLiteral("Ensoleillé"), QStringLiteral("Ciel variable"),
                                    QStringLiteral("Pluie"), QStringLiteral("Vent")});
        else
            w.conditions->addItems({QStringLiteral("Sunny"), QStringLiteral("Variable cloudiness"),
                                    QStringLiteral("Rainy"), QStringLiteral("Windy")});
        w.conditions->setCurrentIndex(-1);
        w.conditions->setEditText(QStringLiteral("Combo1"));
    }

    data::Recordset& partners = de.rspartners;
    partners.open();
    // An empty partner set (bof and eof both true) adds no item.
    if (!(partners.bof() && partners.eof())) {
        partners.move_first();
        int i = 0;
        while (!partners.eof()) {
            const QVariant surname = partners.field(1);
            const QVariant name = partners.field(0);
            // A null surname or first name gives the item " , ".
            const QString item = surname.isNull() || name.isNull()
                                     ? QStringLiteral(" , ")
                                     : surname.toString() + QStringLiteral(", ") + name.toString();
            auto* it = new QListWidgetItem(item, w.pList);
            const QVariant code = partners.field(6);
            // The partner code rides in Qt::UserRole; the item starts selected when
            // partner_in_round counts the code at least once.
            it->setData(Qt::UserRole, code);
            if (!code.isNull() && Round_functions::partner_in_round(code.toString()) >= 1)
                it->setSelected(true);
            partners.move_next();
            ++i;
        }
    }
    if (!(de.rsqix_fields.bof() && de.rsqix_fields.eof()))
        de.rsqix_fields.move_first();
    // A round whose cost row is still to be found or made shows no costs yet.
    const bool cost_row = !de.rscost.bof() && !de.rscost.eof();
    // Example: with rscost on no row the box shows "0" instead of reading cost_total.
    w.text[7]->setText(QString::number(cost_row ? stored_round::cost_total(de.rscost) : 0));
    // Sets the hole index to 0 again, the conditions to their first item and clears the date box
    // text(2).
    reset_round_entry();
    w.Text1->setText(QStringLiteral("  "));
    unload_round_list(true);
}

void reset_round_entry() {
    RoundEntryForm& w = current_round();
    w.cmb_holes->setCurrentIndex(0);
    w.conditions->setCurrentIndex(0);
    w.text[2]->setText(QString());
}

void ask_tee_off_date() {
    TeeOffDateForm& dialog = f_get_date();
    // Shown modally; still loaded afterwards, it is unloaded here.
    dialog.load();
    ui::show_modal(&dialog);
    if (dialog.is_loaded())
        dialog.unload();
}

void round_form_activate() {
    RoundEntryForm& w = current_round();
    DataEnvironment& de = DataEnvironment1();
    // A key that is null or only blanks counts as blank.
    const auto key_blank = [&de] {
        const QVariant key = de.rsgames2.field(games2_date);
        return key.isNull() || key.toString().trimmed().isEmpty();
    };
    if (key_blank()) {
        ask_tee_off_date();
        // Still blank after the dialog, the window closes with skip_prompt set, which takes the No
        // path: pending edits are dropped and rows under an unsaved key removed.
        if (key_blank()) {
            close_round_form(true);
            return;
        }
        // Once a date is chosen, the shot recordset is closed, opened and requeried.
        data::Recordset& shots = de.rsStat_rounds;
        close_if_open(shots);
        shots.open();
        shots.requery();
    }
    if (w.TabStrip2->selected_tab() != detailed_tab)
        w.text_qix[0]->setFocus();
}

void close_round_form(bool skip_prompt) {
    RoundEntryForm& w = current_round();
    // With needSave false and no unsaved shots there is nothing to lose, and the window unloads at
    // once.
    if (!w.needSave && !shot_rules::holds_unsaved_shots(DataEnvironment1().rsStat_rounds)) {
        w.unload();
        return;
    }
    // A skipped prompt counts as No.
    ui::Answer answer = ui::Answer::No;
    if (!skip_prompt)
        answer = ui::message_box(
            Main_module::lang_fr
                ? QStringLiteral("Voulez vous enregistrer les modifications avant de sortir ? ")
                : QStringLiteral("Do you want to save your changes prior to exit?"),
            ui::Buttons::YesNoCancel, ui::Icon::None, ui::no_title());
    if (answer == ui::Answer::Yes) {
        w.needSave = true;
        // save_round(false) shows its saved message; the window unloads only when the save cleared
        // needSave, otherwise it stays open with the typed values.
        save_round(false);
        if (!w.needSave)
            w.unload();
        return;
    }
    // Cancel keeps the window open.
    if (answer != ui::Answer::No)
        return;
    DataEnvironment& de = DataEnvironment1();
    // No drops the pending edits of the header, round and cost rows before the rows already stored
    // under an unsaved key are removed.
    de.rsgames.cancel_update();
    de.rsgames2.cancel_update();
    de.rscost.cancel_update();
    // The shots added, changed or removed since the last save are given up
    // with its counts.
    ignore_failure([&de] { shot_rules::give_up_unsaved_shots(de.rsStat_rounds); });
    try {
        remove_unsaved_round_rows(w.date_value);
    } catch (const std::exception& e) {
        // The window closes all the same: what stays behind is said.
        ui::message_box(Main_module::in_language(
                            "La ronde n'est pas enregistrée, mais les coups et les coûts déjà "
                            "enregistrés pour elle n'ont pas pu être supprimés :",
                            "The round is not saved, but the shots and costs already stored "
                            "for it could not be removed:") +
                            "\n\n" + error_description(e, round_window_terms()),
                        ui::Buttons::Ok, ui::Icon::Critical);
    }
    w.unload();
}

// Index 4 is OK; any other button goes the Cancel way through close_round_form(false).
void command1_click_body(int index) {
    RoundEntryForm& w = current_round();
    const bool detailed = w.TabStrip2->selected_tab() == detailed_tab;
    if (!shots_let_the_window_close())
        return;
    // Detailed entry is switched back to quick entry first, with closingoK set.
    if (detailed) {
        w.closingoK = true;
        switch_entry_tab();
    }
    if (index != 4) {
        teeBook_tools::unlock_main_menu();
        close_round_form(false);
        closing_cancelled();
        return;
    }
    // by_hole_change saves hole last_hole + 1, the hole on screen: with hole 5 shown, last_hole is
    // 4.
    if (!save_round(true)) {
        closing_cancelled();
        return;
    }
    // The hole as the save stored it: the hole's shots, summed up below,
    // are stored by a second save only where they change it (on a server
    // every save is a handful of round trips).
    const round_saving::HoleEntry stored = Round_functions::hole_entry_on_screen();
    // ok is filled by commit_shots but not read here; hole_tab_before also commits the shots.
    bool ok = true;
    if (detailed)
        commit_shots(0, ok);
    bool cancel = false;
    hole_tab_before(cancel);
    teeBook_tools::unlock_main_menu();
    const bool left_to_store = shot_rules::holds_unsaved_shots(DataEnvironment1().rsStat_rounds) ||
                               !same_entry(Round_functions::hole_entry_on_screen(), stored);
    // A second save happens only for a detailed round and only when shots are pending or the
    // summed counts differ from what the first save stored.
    if (w.isdetailed && left_to_store && !save_round(true)) {
        closing_cancelled();
        return;
    }
    w.unload();
}

// Returns true when the putt data left in rsgames2 was stored; reconnecting is tried only when
// rsgames2 has pending changes.
bool store_before_unload() {
    DataEnvironment& de = DataEnvironment1();
    if (run_guarded(round_window_terms(), [&de] {
            if (de.rsgames2.has_pending_changes())
                de.connect_again_if_lost(data::Access::Write);
            round_saving::store_putt_data_left(de.rsgames2);
        }))
        return true;
    // A failed store keeps needSave set and returns false, which the unload request uses to keep
    // the window open.
    current_round().needSave = true;
    return false;
}

void round_form_unload() {
    DataEnvironment& de = DataEnvironment1();
    // Each close is done by itself, so one failure does not leave the others open.
    for (data::Recordset* rs : {&de.rsgames2, &de.rsqix_fields, &de.rscost, &de.rspartners,
                                &de.rsgames, &de.rsfield_info})
        ignore_failure([rs] { close_if_open(*rs); });
    data::Recordset& shots = de.rsStat_rounds;
    ignore_failure([&shots] { close_if_open(shots); });
    // The shot recordset is put back on the whole stat_rounds table, set-aside rows forgotten.
    shots.forget_set_aside();
    shots.set_command_text(QStringLiteral("select * from stat_rounds"));
    // Opened on one round's rows from the round list.
    for (data::Recordset* rs : {&de.rsgames, &de.rsgames2, &de.rscost})
        if (!rs->is_open())
            rs->set_command_text(DataEnvironment::designed_text(rs->name()));
    teeBook_tools::unlock_main_menu();
    unload_round_list(false);
    // The list closed by this window's load kept its lines until now.
    f_games_func::release_round_lines();
}

void open_round() {
    RoundEntryForm& w = current_round();
    DataEnvironment& de = DataEnvironment1();
    // Open has put rsgames on the round already: no scan then.
    round_saving::position_on_key(de.rsgames, w.date_value);
    // The round's course code, used to place rsfield_info and rsqix_fields.
    const QString code = de.rsgames.field(games_codef).toString();
    de.rsfield_info.move_first();
    de.rsfield_info.find(round_key::key_criterion(QStringLiteral("FIELD_CODE"), code));
    data::Recordset& qix = de.rsqix_fields;
    qix.move_first();
    int remembered = 0;
    // Every course row is listed; remembered is the index of the last row whose trimmed code
    // matches, or 0 when none does.
    for (int i = 0; !qix.eof(); ++i, qix.move_next()) {
        const QString row_code = qix.field(qix_code).toString().trimmed();
        if (row_code == code.trimmed())
            remembered = i;
        w.cmb_courses->addItem(Round_functions::course_list_item(qix));
    }
    qix.move_first();
    qix.find(round_key::key_criterion(QStringLiteral("CODE"), code));
    w.cmb_holes->setCurrentIndex(0);
    w.cmb_courses->setCurrentRow(remembered);
    if (de.rsgames2.eof())
        ui::message_box(QStringLiteral("Error : games2 record not found"));
    // text(40) holds the hole number shown, hole 1 after opening.
    w.text[40]->setText(QStringLiteral("1"));
    narrow_shots_on_first_hole();
}

bool save_round(bool by_hole_change) {
    RoundEntryForm& w = current_round();
    DataEnvironment& de = DataEnvironment1();
    // A round without a date in text(2) is not saved and last_save_refused is left as it was.
    if (w.text[2]->text().isEmpty()) {
        ui::message_box(Main_module::lang_fr
                            ? QStringLiteral("Veuillez d'abord choisir la date de la ronde.")
                            : QStringLiteral("Please select a round's date first."),
                        ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    if (Round_functions::refuse_course_without_holes())
        return false;
    // Example: leaving hole 3 for hole 4, last_hole is still 2, so hole 3 is saved; otherwise
    // text(40) gives the hole.
    const int hole =
        by_hole_change ? w.last_hole + 1 : int(box_count(w.text[40]->text().trimmed()));
    bool key_taken = false;
    last_save_refused = Refusal::None;
    const bool stored = run_guarded(round_window_terms(), [&] {
        // A connection lost since the last save is made again first: what the
        // golfer typed meanwhile is stored through it.
        de.connect_again_if_lost(data::Access::Write);
        const round_saving::HoleEntry entry = Round_functions::hole_entry_on_screen();
        // A new round (AddNew) always writes the counts; otherwise they are skipped when the same
        // hole still shows the values it was loaded with.
        const bool untouched = de.rsgames.edit_mode() != data::EditMode::AddNew &&
                               shown_hole.hole == hole && same_entry(entry, shown_hole.entry);
        if (!untouched)
            round_saving::store_hole_counts(Round_functions::round_rows(), hole, entry);
        try {
            // The rows of the round are stored together: all or none.
            round_saving::store_header(Round_functions::round_rows(),
                                       Round_functions::header_on_screen(), &de.rsStat_rounds);
        } catch (const round_saving::ShotsChanged&) {
            last_save_refused = Refusal::ShotsChanged;
        } catch (const data::DataError& e) {
            // A header row changed or removed by another program ends the step as a refusal;
            // run_guarded then reports success, so last_save_refused is checked before stored.
            if (e.row_changed() || e.row_removed()) {
                last_save_refused = e.row_removed() ? Refusal::Removed : Refusal::Changed;
                return;
            }
            // A duplicate key sets key_taken; any other failure goes to run_guarded, which makes
            // stored false.
            if (!data_failure::is_duplicate_key(e.sql_state(), e.description()))
                throw;
            key_taken = true;
        }
    });
    if (last_save_refused != Refusal::None) {
        // The recordsets hold the round as stored now; the boxes keep what
        // the golfer typed, and the next save writes it.
        if (last_save_refused == Refusal::ShotsChanged) {
            // Refused shots: the stored shots are shown, and zeroing shown_hole.hole forces their
            // counts into the next save.
            run_guarded(round_window_terms(), [hole] { show_stored_shots(hole); });
            // The counts made from the stored shots go with the next save.
            shown_hole.hole = 0;
        }
        ui::message_box(refusal_message(last_save_refused, hole), ui::Buttons::Ok,
                        ui::Icon::Exclamation);
        return false;
    }
    if (key_taken) {
        // Another program stored a round under this key meanwhile: it is
        // theirs, and leaving this one unsaved must not remove its rows.
        if (Round_functions::date_is_free(w.date_value))
            Main_module::add_round_date(w.date_value.trimmed());
        ui::message_box(round_key::already_exists_message(Main_module::lang_fr));
        return false;
    }
    if (!stored) {
        // Failed tells select_hole to keep the golfer on the hole being left.
        last_save_refused = Refusal::Failed;
        return false;
    }
    const QString key = de.rsgames.field(games_date).toString();
    // Recording the key among the saved dates keeps remove_unsaved_round_rows from removing this
    // round's rows later.
    if (Round_functions::date_is_free(key))
        Main_module::add_round_date(key.trimmed());
    // A failure while placing the recordsets again is reported by run_guarded but does not undo
    // the true result.
    run_guarded(round_window_terms(), [&] {
        round_saving::position_on_key(de.rsgames, w.date_value);
        const QString code = de.rsgames.field(games_codef).toString().trimmed();
        de.rsqix_fields.move_first();
        de.rsqix_fields.find(round_key::key_criterion(QStringLiteral("CODE"), code));
        round_saving::start_missing_rows(Round_functions::round_rows(), w.date_value);
    });
    w.needSave = false;
    // Only a save asked for outright shows the saved message; hole changes save silently.
    if (!by_hole_change)
        ui::message_box(Main_module::lang_fr ? QStringLiteral("Les modifications sont enregistrée")
                                             : QStringLiteral("Changes have been saved"));
    return true;
}

void select_course() {
    RoundEntryForm& w = current_round();
    DataEnvironment& de = DataEnvironment1();
    // The code of the course picked in cmb_courses places rsfield_info; the hole shown then gets
    // the new course's data and the panel is refreshed.
    const QString code = Round_functions::course_code_at(w.cmb_courses->currentRow());
    de.rsfield_info.move_first();
    de.rsfield_info.find(round_key::key_criterion(QStringLiteral("FIELD_CODE"), code));
    Round_functions::refuse_course_without_holes();
    Round_functions::show_hole_course_data(w.cmb_holes->currentIndex() + 1);
    refresh_hole_stats(0);
}

void select_hole() {
    RoundEntryForm& w = current_round();
    // After the first entry the hole left is saved; when another program changed it, its shots
    // were changed or the save failed, the list goes back to last_hole with signals blocked and
    // the typed values stay on screen.
    if (!w.first_entry && !save_round(true) &&
        (last_save_refused == Refusal::Changed || last_save_refused == Refusal::ShotsChanged ||
         last_save_refused == Refusal::Failed)) {
        // What the golfer typed for the hole, counts and shots, stays on
        // screen for the next save.
        const QSignalBlocker block(w.cmb_holes);
        w.cmb_holes->setCurrentIndex(w.last_hole);
        return;
    }
    // A removed round, a taken key or a refused date or course lets the hole change go on.
    w.first_entry = false;
    const int index = w.cmb_holes->currentIndex();
    Round_functions::load_hole(index + 1);
    shown_hole = {index + 1, Round_functions::hole_entry_on_screen()};
    w.last_hole = index;
    // Only the last hole (index hole_count - 1) shows the round totals frame and the card button.
    w.Frame7->setVisible(index == hole_count - 1);
    w.b_carte->setVisible(index == hole_count - 1);
}

void hole_tab_before(bool& cancel) {
    RoundEntryForm& w = current_round();
    bool ok = true;
    // In detailed entry the shots are checked, summed into the hole's counts and committed; a
    // failed commit sets cancel.
    if (w.TabStrip2->selected_tab() == detailed_tab) {
        validate_shots();
        summarise_hole_shots();
        commit_shots(0, ok);
    } else {
        w.text_qix[0]->setFocus();
    }
    cancel = !ok;
}

void hole_tab_click() {
    RoundEntryForm& w = current_round();
    const int tab = w.TabStrip1->selected_tab();
    // Example: tab 7 asks for index 6; when the hole left cannot be saved the index stays put and
    // the tab strip goes back to the hole shown.
    w.cmb_holes->setCurrentIndex(tab - 1);
    if (w.cmb_holes->currentIndex() != tab - 1) { // the hole left could not be saved
        w.TabStrip1->reset_to(w.cmb_holes->currentIndex() + 1);
        return;
    }
    w.Label[4]->setText(QString::number(w.cmb_holes->currentIndex() + 1));
    Round_functions::load_hole(tab);
    shown_hole = {tab, Round_functions::hole_entry_on_screen()};
    if (w.TabStrip2->selected_tab() == detailed_tab)
        load_shot_grid();
    else
        w.text_qix[0]->setFocus();
    Round_functions::calc_round_score(false, nullptr, 0);
    // Selects the first four characters of the first quick-entry box for overtyping.
    w.text_qix[0]->setSelection(0, 4);
}

void refresh_hole_stats(int source) {
    RoundEntryForm& w = current_round();
    // Any refresh marks the round as needing a save.
    w.needSave = true;
    for (int stat : hole_stats::panel_stats) {
        const int hole = w.cmb_holes->currentIndex() + 1;
        // Each panel statistic of the current hole is written into its box through panel_box.
        w.text[panel_box(stat)]->setText(Round_functions::hole_stat_cell(stat, hole, source));
    }
}

// A changed quick-entry count refreshes the panel, the shot total and the round score.
void qix_changed(int) {
    refresh_hole_stats(0);
    Round_functions::refresh_shot_total();
    Round_functions::calc_round_score(false, nullptr, 0);
}

// A changed penalty refreshes the panel, the penalty total and the round score.
void penalties_changed(int) {
    refresh_hole_stats(0);
    Round_functions::refresh_penalty_total();
    Round_functions::calc_round_score(false, nullptr, 0);
}

// A changed position only refreshes the panel.
void positions_changed(int) {
    refresh_hole_stats(0);
}

} // namespace f_new_round_func
