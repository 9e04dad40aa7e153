#include "desktop/shell/core/database_checks.h"

#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/core/language.h"
#include "platform/data/connection.h"
#include "platform/data/transaction.h"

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

QString set_aside_table(const QString& table) {
    return table + "_set_aside";
}

namespace {

// What orders the rows of a table by when they were stored: SQLite's rowid,
// the key row_key of the server schema; "" when the table has neither.
QString storage_order(data::Connection& connection, const QString& table) {
    if (connection.server().is_sqlite())
        return "rowid";
    try {
        connection.query("select row_key from " + connection.server().quote_identifier(table) +
                         " where 1 = 0");
        return "row_key";
    } catch (const data::DataError&) {
        return {};
    }
}

QStringList doubled_keys(data::Connection& connection, const QString& table) {
    QStringList keys;
    const auto rows =
        connection.query("select date from " + connection.server().quote_identifier(table) +
                         " where date is not null group by date having count(*) > "
                         "1 order by date");
    for (const QVariantList& row : rows)
        keys << row.value(0).toString().trimmed();
    return keys;
}

void create_unique_index(data::Connection& connection, const QString& table) {
    connection.execute("create unique index if not exists " +
                       connection.server().quote_identifier(table + "_round_key") + " on " +
                       connection.server().quote_identifier(table) + " (date)");
}

// Moves every copy of a round but the first stored into the table's
// set-aside table and makes the key unique, all or nothing.
void set_aside_later_copies(data::Connection& connection, const QString& table,
                            const QString& order) {
    const QString source = connection.server().quote_identifier(table);
    const QString aside = connection.server().quote_identifier(set_aside_table(table));
    const QString later = " where date is not null and " + order + " not in (select min(" + order +
                          ") from " + source + " where date is not null group by date)";
    data::Transaction transaction(connection);
    connection.execute("create table if not exists " + aside + " as select * from " + source +
                       " where 1 = 0");
    connection.execute("insert into " + aside + " select * from " + source + later);
    connection.execute("delete from " + source + later);
    create_unique_index(connection, table);
    transaction.commit();
}

void add_keys(QStringList& to, const QStringList& keys) {
    for (const QString& key : keys)
        if (!to.contains(key))
            to << key;
}

} // namespace

DoubledRounds make_round_keys_unique(data::Connection& connection) {
    DoubledRounds doubled;
    for (const char* name : {"games", "games2", "cost"}) {
        const QString table = QString::fromLatin1(name);
        try {
            create_unique_index(connection, table);
            continue;
        } catch (const data::DataError& e) {
            if (!data_failure::is_duplicate_key(e.sql_state(), e.description()))
                continue;
        }
        const QStringList keys = doubled_keys(connection, table);
        const QString order = storage_order(connection, table);
        try {
            if (order.isEmpty())
                throw data::DataError("no row order");
            set_aside_later_copies(connection, table, order);
            add_keys(doubled.set_aside, keys);
        } catch (const data::DataError&) {
            add_keys(doubled.left, keys);
        }
    }
    doubled.set_aside.sort();
    doubled.left.sort();
    return doubled;
}

QString doubled_keys_message(const DoubledRounds& doubled, bool french) {
    QStringList parts;
    if (!doubled.set_aside.isEmpty())
        parts << language::pick(
                     french,
                     "Ces rondes étaient enregistrées plus d'une fois sous la même date et heure : "
                     "%1.\nTeebook_International garde la première copie enregistrée de chacune ; "
                     "les autres copies ont été mises de côté, telles quelles, dans les tables "
                     "%2, %3 et %4 de la base de données (rien n'a été effacé).",
                     "These rounds were stored more than once under one date and time: %1.\n"
                     "Teebook_International keeps the first copy stored of each; the other copies "
                     "were set aside, unchanged, in the tables %2, %3 and %4 of the database "
                     "(nothing was deleted).")
                     .arg(doubled.set_aside.join(", "), set_aside_table("games"),
                          set_aside_table("games2"), set_aside_table("cost"));
    if (!doubled.left.isEmpty())
        parts << language::pick(
                     french,
                     "Ces rondes sont enregistrées plus d'une fois sous la même date et heure : "
                     "%1.\nTeebook_International continue, mais la base de données ne pourra "
                     "refuser une copie de plus d'une ronde que lorsque chacune de celles-ci n'y "
                     "sera plus qu'une fois. Retirez les copies en trop avec les outils de la "
                     "base de données en gardant une copie de chaque ronde (retirer une ronde de "
                     "la liste des rondes en retire toutes les copies).",
                     "These rounds are stored more than once under one date and time: %1.\n"
                     "Teebook_International goes on, but the database can refuse another copy of "
                     "a round only once each of these is stored once. Remove the extra copies "
                     "with the database's own tools, keeping one copy of each round (removing a "
                     "round in the round list removes all its copies).")
                     .arg(doubled.left.join(", "));
    return parts.join("\n\n");
}

} // namespace database_checks
