#pragma once

// The procedures behind both costs windows; they reach the window through
// Main_module::cur_cost and work on the current row of rscost.
namespace f_cost_func {

// Fills the twelve boxes from the current rscost row (an empty amount
// shows 0); the total follows.
void load_costs();
// The key filter of cost(index): a refused key becomes the bell (7).
void cost_keypress(int index, int& key_ascii);
// A box changed: an empty box becomes "0", a box holding anything but a
// number of up to four digits (pasted text) is put back to the number it
// reads; Text1 shows the total.
void cost_changed(int index);
// OK: the twelve amounts into the current rscost row, the row stored, the
// window unloaded. When the row cannot be stored the error is shown and
// the window stays open.
void save_costs();
// The round-entry window's cost total box gets the total shown here.
void hand_back_total();

} // namespace f_cost_func
