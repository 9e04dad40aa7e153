#pragma once
#include "desktop/shell/child_form.h"
#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/loaded_dialog.h"

#include <QDialog>
#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

// The course editor, French (f_courses) or English (f_courses_en) by
// construction: name, tee, rating, slope and address of one course and tee,
// and yards, handicap and par of its 18 holes. It edits the current rows of
// rsqix_fields and rsfield_info that the course list positioned (or started,
// for a new course); closing it unloads the course list too.
class CourseEditorForm : public LoadedDialog, public ChildForm {
    Q_OBJECT
public:
    explicit CourseEditorForm(bool french, QWidget* parent = nullptr);

    bool french() const { return french_; }

    QTabBar* TabStrip1 = nullptr; // tabs 1 to 3 (Qt index 0 to 2)
    std::array<QFrame*, 4> frm{}; // frm[1] general, frm[2] holes 1-9, frm[3] holes 10-18
    // text[1] name, text[2] rating, text[0] slope, text[3..5] address lines 1-3.
    std::array<QLineEdit*, 6> text{};
    std::array<QLabel*, 6> lbl_text{}; // the caption beside each text box
    QLabel* lbl_departure = nullptr;
    QComboBox* departure = nullptr;          // tee colour, position = tee digit
    std::array<QLineEdit*, 18> txt_verge{};  // yards of hole i + 1
    std::array<QLineEdit*, 18> txt_hnd{};    // handicap of hole i + 1
    std::array<QLineEdit*, 18> txt_normal{}; // par of hole i + 1
    QGroupBox* Frame1 = nullptr;
    QLabel* lbl_alle = nullptr;   // yards of holes 1-9
    QLabel* lbl_retour = nullptr; // yards of holes 10-18
    QLabel* lbl_total = nullptr;  // yards of the 18 holes
    QPushButton* smdsave = nullptr;
    QPushButton* cmdAn = nullptr;

    // Public members, kept between loads.
    bool isNew = false;      // set by the course list before loading
    bool needtosave = false; // unsaved changes
    bool saveSucceed = false;
    qint16 curFrame = 1;

    // Child-window protocol: closeForm closes with the save question. The
    // editor offers no save of its own (ChildForm's does nothing).
    void closeForm() override;

    // load() and unload() come from LoadedDialog; a load that fails unloads
    // the window (and the course list) and raises.

    // Event handlers. The *_Validate handlers return true to cancel the
    // focus move (the value was refused).
    void Form_Load() override;
    void Form_Activate();
    void Form_Unload() override;
    void TabStrip1_Click();
    void smdsave_Click();
    void cmdAn_Click();
    void text_Change(int index);
    void text_GotFocus(int index);
    void text_KeyPress(int index, int& key_ascii);
    void txt_verge_GotFocus(int index);
    bool txt_verge_Validate(int index);
    void txt_hnd_GotFocus(int index);
    bool txt_hnd_Validate(int index);
    void txt_normal_GotFocus(int index);
    void txt_normal_Change(int index);
    bool txt_normal_Validate(int index);

    // Runs the validation of the hole box that holds the focus, as leaving it
    // would; false when the value was refused (the box keeps the focus).
    bool validate_focused_box();

protected:
    void showEvent(QShowEvent* event) override;
    // Escape does nothing: only OK, Cancel and the close box close.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void design_state() override;
    // The kind (0 yards, 1 handicap, 2 par) and index of a hole box, or -1.
    std::pair<int, int> hole_box(const QObject* box) const;
    bool validate_hole_box(int kind, int index);

    bool french_;
    bool in_design_state_ = false;
};

CourseEditorForm& f_courses();
CourseEditorForm& f_courses_en();
// The editor in Main_module::cur_courses, or nullptr.
CourseEditorForm* current_course_editor();

// How the course editor tells a failed access: what it could not read or did not
// store, whether it still holds what was typed, its way out.
const data_failure::WindowTerms& course_editor_terms();
