#pragma once
#include <QString>

// The procedures behind both round lists; they reach the window through
// Main_module::cur_games.
namespace f_games_func {

// Records the list as the active child window, places it, fills List1 oldest
// round first, the first item selected, and opens rsgames (on the selected
// round's row) and rsfield_info. Without a stored round: the message, and the
// window unloaded (it is then not shown) with both recordsets closed.
void load_round_list();
// Command1(index): 0 Open, 1 Add, 2 OK, 3 Remove.
void round_list_command(int index);
// Every unload: the main window's menus enabled again, and the lines let go
// of, unless the round-entry window is loading over the list (Open, Add):
// its round is then shown without waiting for the lines of every round to be
// freed, and they go when it closes (release_round_lines).
void unload_round_list();
// The lines of the round list let go of, when it is not loaded.
void release_round_lines();
// OK and closeForm: rsgames and rsfield_info closed (rsgames with its
// designed text again), the list unloaded; nothing when the list is not
// loaded.
void close_round_list();

// The round key kept beside the selected item; "" when nothing is selected.
QString selected_key();

// What Open reads for the round-entry window, rsfield_info being open:
// rsgames, rsgames2 and rscost opened on the round's rows only (their texts
// go back to the designed ones when the round-entry window closes), rsgames
// and rsqix_fields positioned on the round and its course (rscost a new row
// with twelve zero amounts when the round has none), rsStat_rounds on the
// shots of hole 1. A failure closes again what was opened here, rsgames
// apart (the list closes it).
void position_round_rows(const QString& key);

} // namespace f_games_func
