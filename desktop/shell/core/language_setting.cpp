/*
 * Stores the chosen language in the settings row; a failed store cancels the pending edit, and
 * switch_language closes the recordset on every path.
 */
#include "desktop/shell/core/language_setting.h"

#include "platform/data/recordset.h"

namespace language_setting {

void store_language(data::Recordset& encryp, bool french) {
    encryp.set_field(language_column, french ? 1 : 2);
    try {
        encryp.update();
    } catch (...) {
        // Cancelling drops the edit so the row stays as stored, and a failing cancel is swallowed
        // so the rethrow carries the store's own error.
        try {
            encryp.cancel_update();
        } catch (...) {
            // The failure of the store is the one told.
        }
        throw;
    }
}

void switch_language(data::Recordset& encryp, bool french) {
    encryp.open();
    try {
        store_language(encryp, french);
    } catch (...) {
        encryp.close();
        throw;
    }
    encryp.close();
}

} // namespace language_setting
