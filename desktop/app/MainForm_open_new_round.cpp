#include "desktop/app/MainForm.h"
#include "desktop/rounds/new_round.h"

// New Round: the round entry of a new round.
void MainForm::open_new_round() {
    teeBook_tools::new_round();
}
