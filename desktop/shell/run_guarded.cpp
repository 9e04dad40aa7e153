/*
 * Runs event-handler work under a catch for std::exception and shows any error in a critical
 * message box. error_description picks the text by error type. run_connected first restores a lost
 * connection, and run_command chooses between the guarded and connected forms.
 */
#include "desktop/shell/run_guarded.h"

#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/stored_value_error.h"
#include "platform/data/data_error.h"
#include "platform/system/app_error.h"
#include "platform/ui/dialogs.h"

QString error_description(const std::exception& e, const data_failure::WindowTerms& terms) {
    // A data-access error is tested first, then StoredValueError; both speak the interface
    // language. Any other exception falls back to sys::description_of.
    if (auto* failure = dynamic_cast<const data::DataError*>(&e))
        return data_failure::message(*failure, Main_module::lang_fr, terms);
    if (auto* stored = dynamic_cast<const StoredValueError*>(&e))
        return stored->message(Main_module::lang_fr);
    return sys::description_of(e);
}

bool run_guarded(const data_failure::WindowTerms& terms, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        ui::message_box(error_description(e, terms), ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
}

bool run_guarded(const std::function<void()>& work) {
    return run_guarded(data_failure::general_terms(), work);
}

bool run_connected(const data_failure::WindowTerms& terms, data::Access access,
                   const std::function<void()>& work) {
    // Reconnecting inside the guarded work means a failed reconnection is shown like any other
    // error, and work is then skipped.
    return run_guarded(terms, [&] {
        DataEnvironment1().connect_again_if_lost(access);
        work();
    });
}

bool run_command(const data_failure::WindowTerms& terms, std::optional<data::Access> access,
                 const std::function<void()>& work) {
    // No access means the command runs without reconnecting first.
    return access ? run_connected(terms, *access, work) : run_guarded(terms, work);
}
