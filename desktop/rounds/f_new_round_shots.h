#pragma once

class RoundEntryForm;

// The shot grid's procedures of the round-entry window, beside those of
// f_new_round_func.h (validate_shots, summarise_hole_shots, commit_shots,
// switch_entry_tab, load_shot_grid). They reach the window through
// Round_functions::cur_round.
namespace f_new_round_func {

// The b_carte button: stores the grid and carries the shots into the counts.
void refresh_scorecard();
// CommandSuiv and CommandSup.
void next_shot();
void delete_shot();
// The pop-up menus of the grid's cell buttons, by item index.
void pick_shot_type(int index);
void pick_club(int slot);
void pick_penalty(int index);
void pick_yes_no(int index);
void pick_fairway(int index);
// After the golfer's edit of a grid column.
void grid_cell_edited(int column);
// OK and Cancel check the hole's shots first. On the detailed tab a refused
// shot keeps the window open, the grid on that shot; on the quick-entry tab
// the shots are not on screen: they are numbered and repaired without a word
// and never keep the window open.
bool shots_let_the_window_close();
// The before-click of the entry tabs: leaving detailed entry while a shot of
// the hole has no club or no shot type is refused (the golfer is told which
// shot), and the grid stays on that shot. The hole's untouched default shot
// is no reason to stay: leaving drops it.
void entry_tab_before(bool& cancel);
// A close that did not happen (the save question cancelled, a refused save):
// the window is back in quick entry on its first tab, and a later click on
// the detailed tab opens detailed entry again.
void closing_cancelled();
// A stored round shown in the window: the shot recordset holds the shots of
// its hole 1, as detailed entry would narrow it.
void narrow_shots_on_first_hole();
// A save refused because another program changed the shots of the hole:
// the golfer's unsaved shot changes are given up, the grid shows the hole's
// shots as stored and the hole's boxes their counts.
void show_stored_shots(int hole);
// Connects the grid, its menus and buttons of a freshly built window.
void connect_shot_grid(RoundEntryForm& w);

} // namespace f_new_round_func
