#pragma once
#include "desktop/shell/child_form.h"
#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/loaded_dialog.h"

class QGroupBox;
class QPushButton;
namespace ui {
class BoundGrid;
}

// The partners window, French (f_partners) or English (f_partners_en) by
// construction: a grid bound to the named command "partners", with buttons
// to add and remove a partner. It has no control box; OK, the main window's
// Close and the window manager's close box all run the closing check.
class PartnersForm : public LoadedDialog, public ChildForm {
    Q_OBJECT
public:
    explicit PartnersForm(bool french, QWidget* parent = nullptr);

    bool french() const { return french_; }

    QGroupBox* Frame1 = nullptr;
    ui::BoundGrid* pgrid = nullptr;
    QPushButton* add = nullptr;
    QPushButton* Del = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdAn = nullptr; // hidden

    // Child-window protocol.
    void save() override {} // does nothing
    void closeForm() override;

    // load() binds the grid (which opens rspartners) and runs Form_Load;
    // unload() stores the pending changes first (Form_QueryUnload), and a
    // write that fails asks whether to discard them or stay for a retry.
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload() override;
    void add_Click();
    void Del_Click();
    void cmdSave_Click();
    void cmdAn_Click();
    void pgrid_BeforeUpdate(bool& cancel);

protected:
    void design_state() override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Escape does not leave

private:
    void build();

    bool french_;
};

PartnersForm& f_partners();
PartnersForm& f_partners_en();
// The window in Main_module::cur_partners, or nullptr.
PartnersForm* current_partners_form();

// How Partner Management tells a failed access: what it could not read or did not
// store, whether it still holds what was typed, its way out.
const data_failure::WindowTerms& partners_terms();
