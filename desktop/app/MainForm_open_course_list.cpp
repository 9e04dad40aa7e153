#include "desktop/app/MainForm.h"
#include "desktop/reference/f_c_list.h"

// Course list: cur_c_list := f_c_list or f_c_list_en by Main_module::lang_fr, load it,
// ui::show_modal.
void MainForm::open_course_list() {
    show_course_list();
}
