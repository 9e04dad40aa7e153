#include "desktop/shell/MainForm.h"

// Clubs: cur_sticks := f_sticks or f_sticks_en by Main_module::lang_fr, load it, ui::show_modal.
// Filled by the clubs window.
void MainForm::open_clubs() {}
