#pragma once
#include <QDialog>

// A child window with the load / unload lifecycle: load puts the controls
// back to their design state and runs Form_Load (a load that fails unloads
// the window again and raises); every way of closing runs Form_Unload once.
class LoadedDialog : public QDialog {
public:
    using QDialog::QDialog;

    void load();
    void unload();
    bool is_loaded() const { return loaded_; }

    virtual void Form_Load() = 0;
    virtual void Form_Unload() = 0;

    void done(int result) override;

protected:
    virtual void design_state() {}

private:
    bool loaded_ = false;
};
