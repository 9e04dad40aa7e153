#pragma once

// What the main window's Save and Close reach through
// Main_module::active_form. A child window that records itself as the
// active child window derives from ChildForm beside its Qt base class
// (class f_c_list_form : public QDialog, public ChildForm). A window that
// offers only closeForm keeps the default save, which does nothing.
class ChildForm {
public:
    virtual ~ChildForm() = default;
    virtual void save() {}
    virtual void closeForm() = 0;
};
