#pragma once
#include "desktop/shell/child_form.h"
#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/loaded_dialog.h"

#include <array>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
namespace report {
class ReportViewer;
}

// The scorecard window, French (f_carte) or English (f_carte_en) by
// construction: a list of the courses and tees; OK prints the chosen one's
// card (r_card and the report r_card2 in cr2), Cancel closes. Its procedures
// live in f_carte_func and reach it through Main_module::cur_carte. While it
// is loaded it holds rsqix_fields and rsfield_info open.
class ScorecardForm : public LoadedDialog, public ChildForm {
    Q_OBJECT
public:
    explicit ScorecardForm(bool french, QWidget* parent = nullptr);

    bool french() const { return french_; }

    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    std::array<QPushButton*, 2> Command1{}; // 0 OK, 1 Cancel
    report::ReportViewer* cr2 = nullptr;

    // Child-window protocol: save does nothing; closeForm closes.
    void save() override {}
    void closeForm() override;

    void Form_Load() override;
    void Form_Unload() override;

protected:
    void design_state() override;

private:
    bool french_;
};

ScorecardForm& f_carte();
ScorecardForm& f_carte_en();
// The window in Main_module::cur_carte, or nullptr.
ScorecardForm* current_scorecard();

// How the score card print tells a failed access: what it could not read or did not
// store, whether it still holds what was typed, its way out.
const data_failure::WindowTerms& scorecard_terms();
