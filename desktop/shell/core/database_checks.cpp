#include "desktop/shell/core/database_checks.h"

#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/core/language.h"
#include "platform/data/connection.h"

namespace database_checks {

void quick_check(data::Connection& connection) {
    if (!connection.server().is_sqlite())
        return;
    QStringList findings;
    for (const QVariantList& row : connection.query("pragma quick_check(5)"))
        findings << row.value(0).toString();
    if (findings != QStringList{"ok"})
        throw data::DataError("The database file failed its quick check (database disk image "
                              "is malformed): " +
                              findings.join("; "));
}

QStringList make_round_keys_unique(data::Connection& connection) {
    QStringList doubled;
    const data::ServerInfo& server = connection.server();
    for (const char* table : {"games", "games2", "cost"}) {
        const QString name = QString::fromLatin1(table);
        try {
            connection.execute("create unique index if not exists " +
                               server.quote_identifier(name + "_round_key") + " on " +
                               server.quote_identifier(name) + " (date)");
        } catch (const data::DataError& e) {
            if (!data_failure::is_duplicate_key(e.sql_state(), e.description()))
                continue;
            const auto rows = connection.query("select date from " + server.quote_identifier(name) +
                                               " where date is not null group by date having "
                                               "count(*) > 1 order by date");
            for (const QVariantList& row : rows) {
                const QString key = row.value(0).toString().trimmed();
                if (!doubled.contains(key))
                    doubled << key;
            }
        }
    }
    doubled.sort();
    return doubled;
}

QString doubled_keys_message(const QStringList& keys, bool french) {
    return language::pick(
               french,
               "Ces rondes sont enregistrées plus d'une fois sous la même date et heure : %1.\n"
               "Teebook_International continue, mais la base de données ne pourra refuser une "
               "copie de plus d'une ronde que lorsque chacune de celles-ci n'y sera plus qu'une "
               "fois (retirer une ronde de la liste des rondes en retire toutes les copies).",
               "These rounds are stored more than once under one date and time: %1.\n"
               "Teebook_International goes on, but the database can refuse another copy of a "
               "round only once each of these is stored once (removing a round in the round "
               "list removes all its copies).")
        .arg(keys.join(", "));
}

} // namespace database_checks
