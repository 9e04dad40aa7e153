#include "desktop/shell/MainForm.h"

// Statistics selection (the main window has checked that a round exists):
// cur_date_range := f_date_range or f_date_range_en by Main_module::lang_fr,
// load it, prepare_date_range(cur_date_range, which), ui::show_modal.
// Filled by the statistics selection.
void MainForm::open_statistics(Statistic /*which*/) {}
