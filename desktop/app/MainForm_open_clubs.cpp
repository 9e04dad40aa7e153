#include "desktop/app/MainForm.h"
#include "desktop/shell/Main_module.h"
#include "desktop/statistics/f_sticks.h"
#include "platform/ui/dialogs.h"

// Clubs: the twin of the interface language becomes cur_sticks, is loaded
// and shown modally.
void MainForm::open_clubs() {
    SticksForm& form = Main_module::lang_fr ? f_sticks() : f_sticks_en();
    Main_module::cur_sticks = &form;
    form.load();
    ui::show_modal(&form);
}
