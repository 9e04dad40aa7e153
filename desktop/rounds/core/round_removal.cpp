#include "desktop/rounds/core/round_removal.h"

#include "platform/data/connection.h"
#include "platform/data/transaction.h"

#include <QStringList>
#include <algorithm>

namespace round_removal {

void remove_round(data::Connection& connection, const QString& key) {
    // Our own table names, left bare: a server that folds unquoted names
    // (PostgreSQL keeps Stat_rounds as stat_rounds) finds them only so.
    static const QStringList names = {"games", "games2", "Stat_rounds", "cost"};
    // Looked at before any transaction: on SQLite even one that only reads
    // fails on a file that cannot be written.
    const bool stored = std::any_of(names.cbegin(), names.cend(), [&](const QString& table) {
        return !connection.query("select 1 from " + table + " where date = ? limit 1", {key})
                    .isEmpty();
    });
    if (!stored)
        return;
    data::Transaction transaction(connection);
    for (const QString& table : names)
        connection.execute("delete from " + table + " where date = ?", {key});
    transaction.commit();
}

} // namespace round_removal
