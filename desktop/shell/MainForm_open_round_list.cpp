#include "desktop/shell/MainForm.h"

// Round list (the main window has checked that a round exists): cur_games := f_games or f_games_en
// by Main_module::lang_fr, load it, ui::show_modal. Filled by the round list.
void MainForm::open_round_list() {}
