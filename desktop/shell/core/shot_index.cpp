#include "desktop/shell/core/shot_index.h"

namespace shot_index {

void ensure(data::Connection& connection) {
    try {
        connection.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS Stat_rounds_date_hole_shot "
                                          "ON Stat_rounds (date, hole, shot)"));
        // The index an earlier schema made on the round key and hole alone:
        // the new one serves every read it served, and SQLite's quick check
        // reads every page of the file at each start.
        if (connection.server().is_sqlite())
            connection.execute(QStringLiteral("DROP INDEX IF EXISTS Stat_rounds_date_hole"));
    } catch (const data::DataError&) {
        // Slower reads of the shots, nothing worse.
    }
}

} // namespace shot_index
