#include "desktop/rounds/core/round_removal.h"

#include "platform/data/connection.h"

namespace round_removal {

void remove_round(data::Connection& connection, const QString& key) {
    static const char* const tables[] = {"games", "games2", "Stat_rounds", "cost"};
    connection.begin_transaction();
    try {
        for (const char* table : tables)
            connection.execute(QString("delete from %1 where date = ?")
                                   .arg(data::quote_identifier(QString::fromLatin1(table))),
                               {key});
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
}

} // namespace round_removal
