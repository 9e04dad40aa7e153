#include "desktop/shell/MainForm.h"

// Scorecard print (the main window has checked that a course exists): cur_carte := f_carte or
// f_carte_en by Main_module::lang_fr, load it, ui::show_modal. Filled by the scorecard print.
void MainForm::open_scorecard() {}
