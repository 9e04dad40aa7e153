/*
 * Carries out LoadedDialog's lifecycle. Every close, unload included, passes through done, which
 * asks Form_QueryUnload before unloading.
 */
#include "desktop/shell/loaded_dialog.h"

#include "desktop/shell/run_guarded.h"

void LoadedDialog::load() {
    if (loaded_)
        return;
    design_state();
    // loaded_ is set before Form_Load, so the unload after a failed load still runs
    // Form_QueryUnload and Form_Unload.
    loaded_ = true;
    try {
        Form_Load();
    } catch (...) {
        unload();
        throw;
    }
}

bool LoadedDialog::unload() {
    done(QDialog::Rejected);
    return !loaded_;
}

void LoadedDialog::done(int result) {
    if (loaded_) {
        bool cancel = false;
        run_guarded([&] { Form_QueryUnload(cancel); });
        if (cancel)
            return;
        loaded_ = false;
        run_guarded([this] { Form_Unload(); });
    }
    QDialog::done(result);
}
