#include "desktop/app/MainForm.h"
#include "desktop/shell/Main_module.h"
#include "desktop/statistics/f_carte.h"
#include "platform/ui/dialogs.h"

// Scorecard print (the main window has checked that a course exists): the
// twin of the interface language becomes cur_carte, is loaded and shown
// modally.
void MainForm::open_scorecard() {
    ScorecardForm& form = Main_module::lang_fr ? f_carte() : f_carte_en();
    Main_module::cur_carte = &form;
    form.load();
    ui::show_modal(&form);
}
