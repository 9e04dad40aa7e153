#include "desktop/shell/MainForm.h"

// New Round: runs new_round. Filled by the New Round command.
void MainForm::open_new_round() {}
