#pragma once
#include "desktop/shell/child_form.h"
#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/loaded_dialog.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
namespace report {
class ReportViewer;
}

// The statistics selection window, French (f_date_range) or English
// (f_date_range_en) by construction: the first and last round of a range, a
// course, a partner and a weather condition, and one of four launch buttons
// (Command1 clubs, Command2 rounds, Command3 costs, OKButton putts). It lends
// the statistics its progress bar Status and its report viewers cr1 (clubs),
// cr2 (rounds and costs) and cr3 (putts). Its procedures live in
// f_date_range_func and reach it through Main_module::cur_date_range.
class DateRangeForm : public LoadedDialog, public ChildForm {
    Q_OBJECT
public:
    explicit DateRangeForm(bool french, QWidget* parent = nullptr);

    bool french() const { return french_; }

    // Label1 indices 0 "De...", 1 "À...", 2 weather, 3 course, 4 partner,
    // 5 "Nombre de parties jouées:", 6 the round count, 7 the "**" note.
    std::array<QLabel*, 8> Label1{};
    QGroupBox* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QListWidget* List2 = nullptr;
    QListWidget* cmb_courses = nullptr;
    QComboBox* pList = nullptr;
    QComboBox* conditions = nullptr;
    QProgressBar* Status = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    report::ReportViewer* cr1 = nullptr;
    report::ReportViewer* cr2 = nullptr;
    report::ReportViewer* cr3 = nullptr;

    // Child-window protocol: save does nothing; closeForm closes the window.
    void save() override {}
    void closeForm() override;

    void Form_Load() override;
    void Form_Unload() override;

protected:
    void design_state() override;

private:
    bool french_;
};

DateRangeForm& f_date_range();
DateRangeForm& f_date_range_en();
// The window in Main_module::cur_date_range, or nullptr.
DateRangeForm* current_date_range();

// How the statistics selection tells a failed access: what it could not read or did not
// store, whether it still holds what was typed, its way out.
const data_failure::WindowTerms& statistics_terms();
