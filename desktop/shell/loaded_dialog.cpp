#include "desktop/shell/loaded_dialog.h"

#include "desktop/shell/run_guarded.h"

void LoadedDialog::load() {
    if (loaded_)
        return;
    design_state();
    loaded_ = true;
    try {
        Form_Load();
    } catch (...) {
        unload();
        throw;
    }
}

void LoadedDialog::unload() {
    done(QDialog::Rejected);
}

void LoadedDialog::done(int result) {
    if (loaded_) {
        loaded_ = false;
        run_guarded([this] { Form_Unload(); });
    }
    QDialog::done(result);
}
