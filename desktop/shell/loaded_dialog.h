#pragma once
#include <QDialog>

// A child window with the load / unload lifecycle: load puts the controls
// back to their design state and runs Form_Load (a load that fails unloads
// the window again and raises); every way of closing asks Form_QueryUnload,
// which may keep the window loaded and open, and then runs Form_Unload once.
class LoadedDialog : public QDialog {
public:
    using QDialog::QDialog;

    void load();
    // Closes the window; false when Form_QueryUnload kept it loaded.
    bool unload();
    bool is_loaded() const { return loaded_; }

    virtual void Form_Load() = 0;
    // Setting cancel keeps the window loaded and open.
    virtual void Form_QueryUnload(bool& cancel) { cancel = false; }
    virtual void Form_Unload() = 0;

    void done(int result) override;

protected:
    virtual void design_state() {}

private:
    bool loaded_ = false;
};
