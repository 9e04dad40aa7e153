#include "desktop/shell/MainForm.h"

// Partners: cur_partners := f_partners or f_partners_en by Main_module::lang_fr, load it,
// ui::show_modal. Filled by the partners window.
void MainForm::open_partners() {}
