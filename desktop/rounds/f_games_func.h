#pragma once
#include <QString>

// The procedures behind both round lists; they reach the window through
// Main_module::cur_games.
namespace f_games_func {

// Records the list as the active child window, places it, opens rsgames and
// rsfield_info and fills List1 oldest round first, the first item selected.
// Without a stored round: the message, both recordsets closed again and the
// window unloaded (it is then not shown).
void load_round_list();
// Command1(index): 0 Open, 1 Add, 2 OK, 3 Remove.
void round_list_command(int index);
// Every unload: the main window's menus enabled again.
void unload_round_list();
// OK and closeForm: rsgames and rsfield_info closed, the list unloaded;
// nothing when the list is not loaded.
void close_round_list();

// The round key kept beside the selected item; "" when nothing is selected.
QString selected_key();

// What Open reads for the round-entry window, rsgames and rsfield_info being
// open: rsgames2 and rscost opened on the round's rows only, rsgames and
// rsqix_fields positioned on the round and its course (rscost a new row with
// twelve zero amounts when the round has none), rsStat_rounds on the shots of
// hole 1. A failure closes again what was opened here. games_row is the
// round's row in rsgames when the caller knows it (the list's row), else -1.
void position_round_rows(const QString& key, int games_row = -1);

} // namespace f_games_func
