#include "desktop/shell/core/shot_index.h"

namespace shot_index {

void ensure(data::Connection& connection) {
    try {
        connection.execute(
            QStringLiteral("CREATE INDEX IF NOT EXISTS Stat_rounds_date_hole ON Stat_rounds "
                           "(date, hole)"));
    } catch (const data::DataError&) {
        // Slower reads of a round's shots, nothing worse.
    }
}

} // namespace shot_index
