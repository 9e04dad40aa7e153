#include "desktop/app/MainForm.h"
#include "desktop/shell/Main_module.h"
#include "desktop/statistics/f_date_range.h"
#include "platform/ui/dialogs.h"

// Statistics selection (the main window has checked that a round exists):
// the twin of the interface language becomes cur_date_range and is loaded;
// unless its load closed it again, only the statistic's launch button stays
// visible, the caption names the statistic, and it is shown modally.
void MainForm::open_statistics(Statistic which) {
    DateRangeForm& form = Main_module::lang_fr ? f_date_range() : f_date_range_en();
    Main_module::cur_date_range = &form;
    form.load();
    if (!form.is_loaded())
        return;
    prepare_date_range(&form, which);
    ui::show_modal(&form);
}
