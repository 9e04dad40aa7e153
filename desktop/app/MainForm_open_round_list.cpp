#include "desktop/app/MainForm.h"
#include "desktop/rounds/f_games.h"

// Round management (the main window has checked that a round exists):
// cur_games := f_games or f_games_en by Main_module::lang_fr, loaded and
// shown modally.
void MainForm::open_round_list() {
    show_round_list();
}
