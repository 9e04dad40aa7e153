#include "desktop/shell/run_guarded.h"

#include "platform/data/data_error.h"
#include "platform/text/conversion_error.h"
#include "platform/ui/dialogs.h"

QString error_description(const std::exception& e) {
    if (auto* d = dynamic_cast<const data::DataError*>(&e))
        return d->description();
    if (auto* c = dynamic_cast<const text::ConversionError*>(&e))
        return c->description();
    return QString::fromLocal8Bit(e.what());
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
