#pragma once
#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/loaded_dialog.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The costs of a round, French (f_cost) or English (f_cost_en) by
// construction: the twelve amounts of the current row of rscost, which the
// round-entry window keeps positioned on its round, and their total. OK
// stores the amounts; every way of closing hands the total shown back to
// the round-entry window.
class CostForm : public LoadedDialog {
    Q_OBJECT
public:
    explicit CostForm(bool french, QWidget* parent = nullptr);

    bool french() const { return french_; }

    QLabel* Label2 = nullptr; // rounding note above the frame
    QGroupBox* Frame1 = nullptr;
    std::array<QLineEdit*, 12> cost{}; // the amounts, design text "0"
    // Label1[0..11] name the amounts, Label1[12] the total.
    std::array<QLabel*, 13> Label1{};
    QLineEdit* Text1 = nullptr; // the total, design text "0"
    QPushButton* OKButton = nullptr;

    void Form_Load() override;
    void Form_Activate();
    void Form_Unload() override;
    void cost_GotFocus(int index);
    void cost_KeyPress(int index, int& key_ascii);
    void cost_Change(int index);
    void OKButton_Click();

protected:
    void design_state() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool french_;
    bool in_design_state_ = false;
};

CostForm& f_cost();
CostForm& f_cost_en();
// The costs window in Main_module::cur_cost, or nullptr.
CostForm* current_cost_form();
// The round-entry window's Details: picks the twin by Main_module::lang_fr,
// stores it in cur_cost, loads it and shows it modally; returns when it has
// closed.
void show_cost_window();

// How the costs window tells a failed access: what it could not read or did not
// store, whether it still holds what was typed, its way out.
const data_failure::WindowTerms& costs_terms();
