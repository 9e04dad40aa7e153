#include "desktop/rounds/new_round.h"
#include "desktop/shell/MainForm.h"

// New Round: the round entry of a new round.
void MainForm::open_new_round() {
    teeBook_tools::new_round();
}
