#pragma once

// The procedures of the scorecard window, shared by its French and English
// twins; they reach the window through Main_module::cur_carte.
namespace f_carte_func {

// Load: records and places the window, lists the courses, the first chosen.
void load_scorecard_form();
// Every unload: rsqix_fields and rsfield_info closed, menus enabled again.
void unload_scorecard_form();
// Command1(index): 0 prints the chosen course's card, 1 closes.
void scorecard_command(int index);
// closeForm: the window unloaded.
void close_scorecard_form();

} // namespace f_carte_func
