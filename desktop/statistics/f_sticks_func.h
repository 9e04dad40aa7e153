#pragma once

// The procedures of the clubs window, shared by its French and English twins;
// they reach the window through Main_module::cur_sticks.
namespace f_sticks_func {

// Load: names and averages from the tables, the notice, the criteria lists.
void load_sticks_form();
// Update Averages: the criteria panel.
void show_average_criteria();
// Update: the club statistics (table only) over the chosen rounds and
// filters; the new averages of slots 1 to 13 go into the boxes and the shot
// counts into the pending bag row. Nothing is stored.
void refresh_stick_averages();
// Save: names and averages into the rows, then the question; Yes stores both
// rows (and the club names in use), No cancels them. Raises when a write
// fails (the window then stays open).
void save_sticks();
// OK: save, then close (not after a failed write).
void sticks_ok();
// Cancel: the pending changes dropped, the window closed.
void sticks_cancel();
// Close: rssticks and rssticknames closed, menus enabled, window unloaded.
void close_sticks_form();

} // namespace f_sticks_func
