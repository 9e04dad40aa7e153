#include "desktop/app/MainForm.h"
#include "desktop/reference/f_partners.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/twins.h"
#include "platform/ui/dialogs.h"

// Partners: the twin of the interface language becomes cur_partners, is
// loaded and shown modally.
void MainForm::open_partners() {
    PartnersForm& form = twin_in_use<PartnersForm>();
    Main_module::cur_partners = &form;
    form.load();
    ui::show_modal(&form);
}
