#include "desktop/shell/run_guarded.h"

#include "platform/system/app_error.h"
#include "platform/ui/dialogs.h"

QString error_description(const std::exception& e) {
    return sys::description_of(e);
}

bool run_guarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        ui::message_box(error_description(e), ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
}
