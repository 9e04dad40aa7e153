#include "desktop/reference/f_partners.h"
#include "desktop/shell/MainForm.h"
#include "desktop/shell/Main_module.h"
#include "platform/ui/dialogs.h"

// Partners: the twin of the interface language becomes cur_partners, is
// loaded and shown modally.
void MainForm::open_partners() {
    f_partners_form& form = Main_module::lang_fr ? f_partners() : f_partners_en();
    Main_module::cur_partners = &form;
    form.load();
    ui::show_modal(&form);
}
