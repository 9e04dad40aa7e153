/*
 * Puts the round-entry window's shot grid on screen over the shared rsStat_rounds recordset, then
 * shows what the rules in rounds/core return: check messages go to a message box, hole counts go
 * to the quick-entry boxes, and the grid is re-bound or its cursor moved. Every procedure finds
 * the window through current_round_form and describes the hole with a HoleView: the round key, the
 * hole combo's index plus one, two of the window's text boxes and the language. PUT_MODE and
 * isdetailed are kept on the window and written back from each command's result. connect_shot_grid
 * wires the menus, buttons and cell edits of a window, each through run_guarded.
 */
#include "desktop/rounds/f_new_round_shots.h"

#include "desktop/rounds/caption_fit.h"
#include "desktop/rounds/core/shot_commands.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/rounds/f_new_round_func.h"
#include "desktop/rounds/veto_tab_bar.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/child_form_protocol.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/main_window.h"
#include "desktop/shell/run_guarded.h"
#include "platform/data/data_error.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

// The shot grid of the round-entry window: loading a hole's shots, the way in
// and out of detailed entry, the pick menus, cell edits, Next Shot, removal
// and the scorecard refresh. The rules themselves live in rounds/core.
namespace f_new_round_func {
namespace {

using namespace shot_rules;

// The 1-based number of the quick-entry tab on TabStrip2; any other selected tab counts as
// detailed entry.
constexpr int quick_tab = 1;
// The data member the grid binds to for the shot rows.
const QString grid_command = QStringLiteral("Stat_rounds");

// Throws rather than returning null, so a procedure called with no round-entry window open stops
// before it touches any recordset.
RoundEntryForm& window() {
    RoundEntryForm* w = current_round_form();
    if (!w)
        throw std::logic_error("no round-entry window");
    return *w;
}

data::Recordset& shots() {
    return DataEnvironment1().rsStat_rounds;
}

// The hole is the combo's index plus one: index 4 gives hole 5.
HoleView hole_view(const RoundEntryForm& w) {
    return {w.date_value, w.cmb_holes->currentIndex() + 1, w.text[39]->text(), w.text[38]->text(),
            Main_module::lang_fr};
}

void show_error(const QString& message) {
    if (!message.isEmpty())
        ui::message_box(message, ui::Buttons::Ok, ui::Icon::Critical);
}

// Shows the recordset's rows again, on its first shot.
void rebind_grid(RoundEntryForm& w) {
    // The member is emptied first, so setting grid_command again binds afresh even when the grid
    // was already bound to it.
    w.details->set_data_member(QString());
    w.details->set_data_member(grid_command);
    if (shots().visible_count() > 0)
        shots().move_first();
}

// A summary that was not counted leaves every box as it was. Penalty kinds 1 to 4 go to text_s[8]
// to text_s[11], and shot types 1 to 3 go to text_qix[0] to text_qix[2].
void show_summary(RoundEntryForm& w, const hole_summary::HoleSummary& s) {
    if (!s.counted)
        return;
    const auto put = [](QLineEdit* box, int value) { box->setText(QString::number(value)); };
    for (int p = 1; p <= 4; ++p)
        put(w.text_s[size_t(7 + p)], s.penalties[size_t(p)]);
    put(w.text_p[3], s.fairway);
    put(w.text_p[4], s.sand_trap);
    put(w.text_p[5], s.missed);
    put(w.text_p[6], s.distance_zero);
    for (int t = 1; t <= 3; ++t)
        put(w.text_qix[size_t(t - 1)], s.types[size_t(t)]);
    w.isdetailed = s.isdetailed;
}

// The commit of the hole's shots; returns whether the default shot was dropped.
bool commit_hole(RoundEntryForm& w, bool& ok) {
    // The check message is shown whether or not the default shot was dropped. ok takes the check's
    // verdict only when nothing was dropped; otherwise it keeps the caller's value.
    const auto r = shot_commands::commit_shots(shots(), hole_view(w));
    show_error(r.check.message);
    if (!r.dropped)
        ok = r.check.ok;
    return r.dropped;
}

// Only the remaining distance is typed, digits only and short enough that
// tripled into feet it still fits a 16-bit whole number; menus set the rest
// and the check numbers the shots. The four Yes/No columns show the
// window's Boolean texts.
void set_typing_rules(ui::BoundGrid& grid) {
    // Every shown column except 3, the remaining distance, is locked; columns 0 and 12 are hidden
    // by set_detailed_columns.
    for (int column : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11})
        grid.set_column_locked(column, true);
    for (int column : {6, 7, 8, 9}) // beyond the hole, missed, sand trap, distance zero
        grid.bound_model()->column(column).boolean = true;
    grid.set_column_key_filter(3, ui::digits_only);
    grid.set_column_max_length(3, max_typed_distance_digits);
}

void set_detailed_columns(ui::BoundGrid& grid) {
    // Column 11 is shown, 12 and 0 are hidden, and widths are in twips: column 3 gets 2000, about
    // 1.4 inches.
    grid.set_column_visible(11, true);
    grid.set_column_visible(12, false);
    grid.set_column_visible(0, false);
    const std::pair<int, double> widths[] = {{1, 700},  {2, 700},   {3, 2000}, {4, 700},
                                             {5, 1740}, {6, 1740},  {7, 700},  {8, 1300},
                                             {9, 1200}, {10, 1500}, {11, 1200}};
    for (const auto& [column, width] : widths)
        grid.set_column_width_twips(column, width);
    // Headings are fitted after the widths are set. The typing rules are applied again because
    // this runs after the grid has been re-bound.
    caption_fit::fit_header_captions(grid);
    set_typing_rules(grid);
}

// Each column picked from a menu is as wide as its longest item, in the
// window's language, beside the cell's button, and every heading shows whole;
// the columns then share the grid's width so that none needs scrolling.
void fit_menu_columns(RoundEntryForm& w) {
    const auto captions = [](QMenu* menu) {
        QStringList texts;
        for (const QAction* a : menu->actions())
            texts << a->text();
        return texts;
    };
    const bool fr = w.french();
    ui::BoundGrid& grid = *w.details;
    // Columns 1 and 3 are sized by sample texts of two and four digits. Column 4 is sized by the
    // two unit words, and the others by the captions of their menus.
    QMap<int, QStringList> items{
        {1, {QStringLiteral("99")}},   {2, captions(w.mSticks)},
        {3, {QStringLiteral("9999")}}, {4, {feet_word(fr), yards_word(fr)}},
        {5, captions(w.mshot)},        {10, captions(w.mAlle)},
        {11, captions(w.mpen)}};
    // The four Yes/No columns 6 to 9 share the mon menu.
    for (int column = 6; column <= 9; ++column)
        items[column] = captions(w.mon);
    QMap<int, int> need;
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        // A column needs the larger of its heading's width and its widest item: a heading of 900
        // beside items of 700 gives 900.
        need[it.key()] = std::max(caption_fit::heading_width(grid, it.key()),
                                  grid.needed_width(it.key(), it.value()));
        grid.fit_column(it.key(), it.value());
    }
    caption_fit::share_grid_width(grid, need);
}

void quick_entry_road(RoundEntryForm& w) {
    // Only when the recordset is narrowed to this hole are its shots committed. The quick-entry
    // counts are recomputed unless that commit dropped the default shot, and the commit's ok flag
    // is not used.
    if (is_narrowed(shots(), hole_view(w))) {
        bool ok = true;
        if (!commit_hole(w, ok))
            summarise_hole_shots();
    }
    w.Frame5[0]->show();
    w.Frame1->show();
    w.Framedet->hide();
    // TabStrip1's tab number is 1-based and the combo is 0-based: tab 3 selects index 2, hole 3.
    w.cmb_holes->setCurrentIndex(w.TabStrip1->selected_tab() - 1);
}

void detailed_entry_road(RoundEntryForm& w) {
    data::Recordset& rs = shots();
    // A pending cell edit is ended before the frames change.
    end_shot_edit(rs);
    w.Frame5[0]->hide();
    w.Frame1->hide();
    w.Framedet->show();
    // The detailed frame is already shown when an empty round key stops the loading here, so the
    // grid is left as it was.
    if (w.date_value.isEmpty()) {
        ui::message_box(
            QStringLiteral("Il faut choisir la date du ronde avant d'entrer les détails"),
            ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    // The grid is unbound while load_hole narrows the recordset to the hole.
    w.details->set_data_member(QString());
    load_hole(rs, hole_view(w));
    rebind_grid(w);
    // Main-window buttons 4 and 5 are disabled while detailed entry is open.
    if (MainWindow* m = MainWindow::current()) {
        m->Button(4)->setEnabled(false);
        m->Button(5)->setEnabled(false);
    }
    // Club menu items ms1[1] to ms1[14] take club_names[0] to [13]; a missing name gives an empty
    // text through value().
    for (int i = 1; i <= 14; ++i)
        w.ms1[size_t(i)]->setText(Main_module::club_names.value(i - 1));
    set_detailed_columns(*w.details);
    // Runs after the club names are set, so the mSticks captions it measures are the current ones.
    fit_menu_columns(w);
    teeBook_tools::lock_main_menu();
    // The cursor starts in column 2, the club column.
    w.details->set_current_column(2);
    w.details->setFocus();
}

// The grid's cursor one column on.
void next_column(RoundEntryForm& w) {
    w.details->set_current_column(w.details->current_column() + 1);
}

} // namespace

bool validate_shots() {
    RoundEntryForm& w = window();
    // The check's message is shown and its verdict returned.
    const auto check = shot_validation::validate_shots(shots(), hole_view(w));
    show_error(check.message);
    return check.ok;
}

void summarise_hole_shots() {
    RoundEntryForm& w = window();
    show_summary(
        w, hole_summary::summarise_hole_shots(shots(), DataEnvironment1().rsgames2, hole_view(w)));
}

// The drop mode is ignored; only ok is passed through.
void commit_shots(int, bool& ok) {
    commit_hole(window(), ok);
}

void switch_entry_tab() {
    RoundEntryForm& w = window();
    // A close in progress (closingoK) takes the quick-entry road whichever tab is selected.
    if (w.TabStrip2->selected_tab() == quick_tab || w.closingoK)
        quick_entry_road(w);
    else
        detailed_entry_road(w);
}

void load_shot_grid() {
    RoundEntryForm& w = window();
    if (w.date_value.isEmpty()) {
        ui::message_box(Main_module::lang_fr
                            ? QStringLiteral("Veuillez d'abord choisir la date de la ronde.")
                            : QStringLiteral("Please enter the round's date."),
                        ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    data::Recordset& rs = shots();
    // The grid is hidden and bound to a member naming no rows while the hole is reloaded, then
    // shown again at the end.
    w.details->hide();
    w.details->set_data_member(QStringLiteral(" "));
    try {
        end_shot_edit(rs);
    } catch (const data::DataError&) {
        // The reload goes on; the hole's rows are read again below.
    }
    load_hole(rs, hole_view(w));
    rebind_grid(w);
    w.details->show();
}

void refresh_scorecard() {
    RoundEntryForm& w = window();
    const auto r =
        shot_commands::refresh_scorecard(shots(), DataEnvironment1().rsgames2, hole_view(w));
    show_error(r.commit.check.message);
    show_summary(w, r.summary);
    // The grid is re-bound only when the command added a default shot. Otherwise the rows it shows
    // are unchanged.
    if (r.default_added)
        rebind_grid(w);
}

void next_shot() {
    RoundEntryForm& w = window();
    // refresh_scorecard is passed as the callback the command may run. PUT_MODE is written back
    // before the outcome is acted on.
    const auto r = shot_commands::next_shot(shots(), hole_view(w), w.PUT_MODE, refresh_scorecard);
    w.PUT_MODE = r.put_mode;
    switch (r.outcome) {
    case shot_commands::NextShot::Outcome::DefaultAdded:
        rebind_grid(w);
        break;
    case shot_commands::NextShot::Outcome::Refused:
        show_error(r.message);
        break;
    case shot_commands::NextShot::Outcome::Added:
        w.details->set_current_column(r.cursor_column);
        w.details->setFocus();
        // A putt's distance is typed straight away, replacing the cell's text.
        if (w.PUT_MODE)
            w.details->edit_current_cell();
        // Returns here because the cursor and focus are already placed; the other outcomes fall
        // through to the final setFocus.
        return;
    }
    w.details->setFocus();
}

void delete_shot() {
    RoundEntryForm& w = window();
    const auto r = shot_commands::delete_shot(shots(), hole_view(w), w.PUT_MODE);
    w.PUT_MODE = r.put_mode;
    show_error(r.message);
}

void pick_shot_type(int index) {
    RoundEntryForm& w = window();
    data::Recordset& rs = shots();
    if (!on_shot(rs))
        return;
    shot_commands::pick_shot_type(rs, index, Main_module::lang_fr);
    // Any shot type other than a putt moves the cursor to column 5.
    if (index != putt_type) {
        w.details->set_current_column(5);
        return;
    }
    // A putt adds the next shot, then makes a putt with the putter's club name of whichever row is
    // current, and sends the cursor to the distance column.
    next_shot();
    if (!on_shot(rs))
        return;
    shot_commands::make_putt(rs, w.ms1[putter_slot]->text(), Main_module::lang_fr);
    w.details->set_current_column(3);
}

void pick_club(int slot) {
    RoundEntryForm& w = window();
    if (!on_shot(shots()))
        return;
    shot_commands::pick_club(shots(), slot, w.ms1[size_t(slot)]->text(), Main_module::lang_fr);
    // After a club comes the distance, column 3.
    w.details->set_current_column(3);
}

void pick_penalty(int index) {
    RoundEntryForm& w = window();
    if (!on_shot(shots()))
        return;
    shot_commands::pick_penalty(shots(), index, Main_module::lang_fr);
    // After a penalty, focus moves to the Next Shot button.
    w.CommandSuiv->setFocus();
}

void pick_yes_no(int index) {
    RoundEntryForm& w = window();
    const int column = w.details->current_column();
    // Acts only on the four Yes/No columns 6 to 9. Item 0 writes the yes text and any other writes
    // no, in the window's language from w.french() rather than Main_module::lang_fr.
    if (!on_shot(shots()) || column < 6 || column > 9)
        return;
    w.details->set_cell_text(column,
                             ui::boolean_texts(w.french()).*
                                 (index == 0 ? &ui::BooleanTexts::yes : &ui::BooleanTexts::no));
    next_column(w);
}

void pick_fairway(int index) {
    RoundEntryForm& w = window();
    if (!on_shot(shots()))
        return;
    shot_commands::pick_fairway(shots(), index, Main_module::lang_fr);
    next_column(w);
}

void grid_cell_edited(int column) {
    RoundEntryForm& w = window();
    data::Recordset& rs = shots();
    const HoleView view = hole_view(w);
    // The par is stored on every edit made on a shot.
    if (on_shot(rs)) {
        shot_commands::store_par(rs, view);
        if (column == 3) {
            // The club is read before typed_distance handles the typed text.
            const bool putter = whole(rs.field(col::stickval)) == putter_slot;
            shot_commands::typed_distance(rs, view.french);
            if (putter) {
                try {
                    // Moving next and back again leaves the same row current. When it is the last
                    // row (absolute_position 3 of a visible_count of 4), a putter's distance adds
                    // the next shot.
                    rs.move_next();
                    rs.move_previous();
                    if (rs.absolute_position() == rs.visible_count() - 1)
                        next_shot();
                } catch (const std::exception&) {
                    // The cursor is placed all the same.
                }
            }
        }
    }
    // The cursor goes to the club column in put mode and to column 4, the unit, otherwise.
    w.details->set_current_column(w.PUT_MODE ? 2 : 4);
}

bool shots_let_the_window_close() {
    RoundEntryForm& w = window();
    if (w.TabStrip2->selected_tab() != quick_tab)
        return validate_shots();
    // On the quick-entry tab the check still runs for its numbering and repair, but its verdict is
    // ignored.
    shot_validation::validate_shots(shots(), hole_view(w));
    return true;
}

void entry_tab_before(bool& cancel) {
    RoundEntryForm& w = window();
    data::Recordset& rs = shots();
    // Nothing to check on the quick-entry tab, during a close, when the recordset is not narrowed
    // to this hole, or when it holds only the untouched default shot.
    if (w.TabStrip2->selected_tab() == quick_tab || w.closingoK || !is_narrowed(rs, hole_view(w)) ||
        holds_only_untouched_default(rs))
        return;
    // Validation stops on the refused shot: the grid shows it current.
    cancel = !validate_shots();
    if (cancel)
        w.details->setFocus();
}

void closing_cancelled() {
    RoundEntryForm* w = current_round_form();
    // Does nothing unless the window is still loaded and a close was under way.
    if (!w || !w->is_loaded() || !w->closingoK)
        return; // closed after all
    w->closingoK = false;
    // reset_to blocks the tab bar's signals, so neither the before-hook nor tab_clicked runs.
    w->TabStrip2->reset_to(quick_tab);
}

void narrow_shots_on_first_hole() {
    // Only the round key and hole 1 are set; the other HoleView fields keep their defaults.
    HoleView first_hole;
    first_hole.round_key = window().date_value;
    first_hole.hole = 1;
    if (!is_narrowed(shots(), first_hole)) // the round list opens it so already
        narrow_to_hole(shots(), first_hole);
}

void show_stored_shots(int hole) {
    RoundEntryForm& w = window();
    data::Recordset& rs = shots();
    // Unsaved shot changes are given up before the hole is read again, so the grid shows the
    // stored rows.
    give_up_unsaved_shots(rs);
    HoleView view = hole_view(w);
    view.hole = hole; // a change of hole has not moved the boxes yet
    load_hole(rs, view);
    show_summary(w, hole_summary::summarise_hole_shots(rs, DataEnvironment1().rsgames2, view));
    rebind_grid(w);
}

void connect_shot_grid(RoundEntryForm& w) {
    // Each connection captures its procedure and item index by value, so every menu item calls the
    // procedure with its own index.
    const auto guarded_index = [](void (*procedure)(int), int index) {
        return [procedure, index] { run_guarded(round_window_terms(), [=] { procedure(index); }); };
    };
    // The ranges follow the menu arrays: ms1 1 to 14, mshots and ma 1 to 3, mb 0 to 1, mp 1 to 5.
    for (int i = 1; i <= 14; ++i)
        QObject::connect(w.ms1[size_t(i)], &QAction::triggered, &w, guarded_index(pick_club, i));
    for (int i = 1; i <= 3; ++i) {
        QObject::connect(w.mshots[size_t(i)], &QAction::triggered, &w,
                         guarded_index(pick_shot_type, i));
        QObject::connect(w.ma[size_t(i)], &QAction::triggered, &w, guarded_index(pick_fairway, i));
    }
    for (int i = 0; i <= 1; ++i)
        QObject::connect(w.mb[size_t(i)], &QAction::triggered, &w, guarded_index(pick_yes_no, i));
    for (int i = 1; i <= 5; ++i)
        QObject::connect(w.mp[size_t(i)], &QAction::triggered, &w, guarded_index(pick_penalty, i));
    QObject::connect(w.CommandSuiv, &QPushButton::clicked, &w,
                     [] { run_guarded(round_window_terms(), next_shot); });
    QObject::connect(w.CommandSup, &QPushButton::clicked, &w,
                     [] { run_guarded(round_window_terms(), delete_shot); });
    QObject::connect(w.b_carte, &QPushButton::clicked, &w,
                     [] { run_guarded(round_window_terms(), refresh_scorecard); });
    QObject::connect(w.details, &ui::BoundGrid::cell_edited, &w, [](int column) {
        run_guarded(round_window_terms(), [column] { grid_cell_edited(column); });
    });
    // The typing rules are set once at connection as well as each time detailed entry opens.
    set_typing_rules(*w.details);
}

} // namespace f_new_round_func
