#pragma once
#include "desktop/shell/child_form.h"
#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/loaded_dialog.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QListWidget;
class QPushButton;

// The course list, French (f_c_list) or English (f_c_list_en) by
// construction. It lists every course and tee of qix_fields, opens one in
// the course editor, adds one, or removes one that no round uses. While it
// is loaded it holds rsqix_fields and rsfield_info open.
class CourseListForm : public LoadedDialog, public ChildForm {
    Q_OBJECT
public:
    explicit CourseListForm(bool french, QWidget* parent = nullptr);

    bool french() const { return french_; }

    QGroupBox* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    // 0 Open, 1 Add, 2 OK, 3 Delete.
    std::array<QPushButton*, 4> Command1{};

    // Child-window protocol: save does nothing; closeForm closes as OK does.
    void save() override {}
    void closeForm() override;

    // load() and unload() (OK, closeForm, the close box, or the course
    // editor's unload) come from LoadedDialog.
    void Form_Load() override;
    void Form_Unload() override;
    void Command1_Click(int index);

protected:
    void design_state() override;

private:
    bool french_;
};

CourseListForm& f_c_list();
CourseListForm& f_c_list_en();
// The main window's course command: picks the twin by Main_module::lang_fr,
// stores it in cur_c_list, loads it and shows it modally.
void show_course_list();
// The list in Main_module::cur_c_list, or nullptr.
CourseListForm* current_course_list();

// How Golf Course Management tells a failed access: what it could not read or did not
// store, whether it still holds what was typed, its way out.
const data_failure::WindowTerms& course_list_terms();
