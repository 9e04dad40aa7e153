#pragma once
#include "desktop/shell/child_form.h"

#include <QDialog>

class QGroupBox;
class QPushButton;
namespace ui {
class BoundGrid;
}

// The partners window: a grid bound to the named command "partners", with
// buttons to add and remove a partner. One class, two program-wide
// instances: f_partners() in French and f_partners_en() in English. Every
// load rebuilds the controls in their design state.
class f_partners_form : public QDialog, public ChildForm {
    Q_OBJECT
public:
    explicit f_partners_form(bool french, QWidget* parent = nullptr);
    ~f_partners_form() override;

    bool french() const { return french_; }

    // Controls (rebuilt at each load).
    QGroupBox* Frame1 = nullptr;
    ui::BoundGrid* pgrid = nullptr;
    QPushButton* add = nullptr;
    QPushButton* Del = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdAn = nullptr;

    // Loads the window: design state, grid bound (which opens rspartners),
    // then Form_Load. Show it afterwards (modally).
    void load();
    // Unloads the window: Form_Unload, then hides it. Returns false when the
    // unload was refused (a failed write keeps the window open).
    bool unload();
    bool loaded() const { return loaded_; }

    // Child-window protocol.
    void save() override;      // does nothing
    void closeForm() override; // the closing check

    // Event handlers.
    void Form_Load();
    bool Form_Unload();
    void add_Click();
    void Del_Click();
    void cmdSave_Click();
    void cmdAn_Click();
    void pgrid_BeforeUpdate(bool& cancel);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // no control box: Escape does not leave

private:
    void build();

    bool french_;
    bool loaded_ = false;
    QWidget* design_ = nullptr; // parent of every control
};

f_partners_form& f_partners();
f_partners_form& f_partners_en();
