#pragma once
#include "desktop/shell/child_form.h"
#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/loaded_dialog.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The clubs window, French (f_sticks) or English (f_sticks_en) by
// construction: the names and average distances of the 14 club slots, kept
// on OK after a confirmation. Update Averages opens a criteria panel whose
// Update recomputes the averages of slots 1 to 13 from the club statistics of
// a range of rounds. Its procedures live in f_sticks_func and reach it
// through Main_module::cur_sticks. While it is loaded it holds rssticks (on
// the bag's row) and rssticknames open.
class SticksForm : public LoadedDialog, public ChildForm {
    Q_OBJECT
public:
    explicit SticksForm(bool french, QWidget* parent = nullptr);

    bool french() const { return french_; }

    QLabel* head = nullptr;
    QLabel* Label2 = nullptr; // the renaming note, shown while a name box has the focus
    QGroupBox* Frame2 = nullptr;
    std::array<QLineEdit*, 14> sn{};    // names of slots 1 to 14
    std::array<QLineEdit*, 18> Text1{}; // averages of slots 1 to 14; 14-17 unused, hidden
    QPushButton* Command1 = nullptr;    // Update Averages
    QPushButton* enr = nullptr;         // OK
    QPushButton* Fer = nullptr;         // Cancel
    QGroupBox* Frame1 = nullptr;        // the criteria panel
    QGroupBox* Fr1 = nullptr;
    QListWidget* List1 = nullptr;
    QGroupBox* Fr2 = nullptr;
    QListWidget* List2 = nullptr;
    // Label1 0 "De...", 1 "À...", 2 unused (hidden), 3 course, 4 partner, 5 weather.
    std::array<QLabel*, 6> Label1{};
    QListWidget* cmb_courses = nullptr;
    QComboBox* pList = nullptr;
    QComboBox* conditions = nullptr;
    QPushButton* Actualiser = nullptr;

    // Child-window protocol: save asks and stores; closeForm closes.
    void save() override;
    void closeForm() override;

    void Form_Load() override;
    void Form_Unload() override;

protected:
    void design_state() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override; // no control box: Escape does not leave

private:
    bool french_;
};

SticksForm& f_sticks();
SticksForm& f_sticks_en();
// The window in Main_module::cur_sticks, or nullptr.
SticksForm* current_sticks();

// How My Golf Clubs tells a failed access: what it could not read or did not
// store, whether it still holds what was typed, its way out.
const data_failure::WindowTerms& clubs_terms();
