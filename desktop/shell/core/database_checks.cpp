#include "desktop/shell/core/database_checks.h"

#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/core/language.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "platform/data/connection.h"
#include "platform/data/transaction.h"

#include <QHash>
#include <QSet>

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

// A table's name in SQL: quoted, in lower case, which every server reads as
// the table the schema made (PostgreSQL folds the unquoted names of its
// schema to lower case).
QString table_sql(data::Connection& connection, const QString& table) {
    return connection.server().quote_identifier(table.toLower());
}

// What orders the rows of a table by when they were stored: SQLite's rowid,
// the key row_key of the server schema; "" when the table has neither (or is
// missing).
QString storage_order(data::Connection& connection, const QString& table) {
    const QString order = connection.server().is_sqlite() ? "rowid" : "row_key";
    try {
        connection.query("select " + order + " from " + table_sql(connection, table) +
                         " where 1 = 0");
        return order;
    } catch (const data::DataError&) {
        return {};
    }
}

// The keys a table holds more than once, as stored.
QStringList doubled_keys(data::Connection& connection, const QString& table) {
    QStringList keys;
    const auto rows = connection.query("select date from " + table_sql(connection, table) +
                                       " where date is not null group by date having count(*) > "
                                       "1 order by date");
    for (const QVariantList& row : rows)
        keys << row.value(0).toString();
    return keys;
}

// The keys of the copies set aside at an earlier start, when the set-aside
// table is there: their shots may still hold both copies.
QStringList keys_set_aside_before(data::Connection& connection, const QString& table) {
    QStringList keys;
    // Only a set-aside table the catalogue knows is read: on a server across
    // a network, every question is a round trip.
    if (!connection.catalogue().contains(set_aside_table(table).toLower()))
        return keys;
    try {
        const auto rows = connection.query("select distinct date from " +
                                           table_sql(connection, set_aside_table(table)) +
                                           " where date is not null");
        for (const QVariantList& row : rows)
            keys << row.value(0).toString();
    } catch (const data::DataError&) {
        // No such table: nothing was set aside before.
    }
    return keys;
}

void create_unique_index(data::Connection& connection, const QString& table) {
    connection.execute("create unique index if not exists " +
                       connection.server().quote_identifier(table + "_round_key") + " on " +
                       table_sql(connection, table) + " (date)");
}

void add_keys(QStringList& to, const QStringList& keys) {
    for (const QString& key : keys)
        if (!to.contains(key))
            to << key;
}

// The rows of one table that go aside, by their storage order values.
struct TableMove {
    QString table;
    QString order;
    QVariantList rows;
};

// The storage order values and a column of the rows stored under key, first
// stored first.
QList<QVariantList> rows_of_key(data::Connection& connection, const TableMove& move,
                                const QString& columns, const QString& key) {
    return connection.query("select " + move.order + ", " + columns + " from " +
                                table_sql(connection, move.table) + " where date = ? order by " +
                                move.order,
                            {key});
}

// The course code of the round stored under key in games, when it holds
// the key once.
QString course_code(data::Connection& connection, const QString& key) {
    const auto rows = connection.query("select CODEF from games where date = ?", {key});
    return rows.size() == 1 ? rows.first().value(0).toString().trimmed() : QString();
}

// games: every copy but the first stored. code receives the kept copy's
// course code (empty when games does not hold the key).
void later_rounds(data::Connection& connection, TableMove& move, const QString& key,
                  QString& code) {
    const auto rows = rows_of_key(connection, move, "CODEF", key);
    if (!rows.isEmpty())
        code = rows.first().value(1).toString().trimmed();
    for (qsizetype i = 1; i < rows.size(); ++i)
        move.rows << rows[i].value(0);
}

// games2: the copy whose course code is the kept games row's stays, the
// first stored of them; without one, the first stored.
void later_weather_rows(data::Connection& connection, TableMove& move, const QString& key,
                        const QString& code) {
    const auto rows = rows_of_key(connection, move, "FC", key);
    qsizetype kept = 0;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (!code.isEmpty() && rows[i].value(1).toString().trimmed() == code) {
            kept = i;
            break;
        }
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (i != kept)
            move.rows << rows[i].value(0);
}

// cost: every copy but the first stored.
void later_cost_rows(data::Connection& connection, TableMove& move, const QString& key) {
    const auto rows = rows_of_key(connection, move, "date", key);
    for (qsizetype i = 1; i < rows.size(); ++i)
        move.rows << rows[i].value(0);
}

// Stat_rounds: on a hole that holds a shot number twice, the shots stored
// from the first repeated number on are a later copy's; the hole keeps the
// shots stored before it. Holes whose numbers are each held once stay.
void later_shots(data::Connection& connection, TableMove& move, const QString& key) {
    const auto rows = rows_of_key(connection, move, "hole, shot", key);
    QHash<QString, QSet<QString>> numbers; // by hole, the shot numbers kept
    QSet<QString> repeated;                // holes whose later shots go
    for (const QVariantList& row : rows) {
        const QString hole = row.value(1).toString();
        if (!repeated.contains(hole)) {
            QSet<QString>& kept = numbers[hole];
            const QString shot = row.value(2).toString();
            if (!kept.contains(shot)) {
                kept.insert(shot);
                continue;
            }
            repeated.insert(hole);
        }
        move.rows << row.value(0);
    }
}

// Copies the rows into the table's set-aside table and removes them from it,
// a block of rows per statement.
void move_aside(data::Connection& connection, const TableMove& move) {
    const QString source = table_sql(connection, move.table);
    const QString aside = table_sql(connection, set_aside_table(move.table));
    constexpr qsizetype block = 100;
    for (qsizetype from = 0; from < move.rows.size(); from += block) {
        const QVariantList some = move.rows.mid(from, block);
        QStringList marks;
        for (qsizetype i = 0; i < some.size(); ++i)
            marks << "?";
        const QString which = " where " + move.order + " in (" + marks.join(", ") + ")";
        connection.execute("insert into " + aside + " select * from " + source + which, some);
        connection.execute("delete from " + source + which, some);
    }
}

} // namespace

DoubledRounds make_round_keys_unique(data::Connection& connection) {
    const QStringList round_tables{"games", "games2", "cost"};
    QStringList unindexed; // tables that hold a key twice
    QStringList keys;
    for (const QString& table : round_tables) {
        try {
            create_unique_index(connection, table);
            continue;
        } catch (const data::DataError& e) {
            if (!data_failure::is_duplicate_key(e.sql_state(), e.description()))
                continue;
        }
        unindexed << table;
        add_keys(keys, doubled_keys(connection, table));
    }
    // Shots of rounds whose copies went aside at an earlier start, before
    // their shots were set aside too.
    QStringList earlier;
    for (const QString& table : round_tables)
        add_keys(earlier, keys_set_aside_before(connection, table));
    DoubledRounds doubled;
    if (unindexed.isEmpty() && earlier.isEmpty())
        return doubled;

    QList<TableMove> moves;
    try {
        for (const QString& table : unindexed)
            moves.append({table, storage_order(connection, table), {}});
        TableMove shots{"Stat_rounds", storage_order(connection, "Stat_rounds"), {}};
        for (const TableMove& move : moves)
            if (move.order.isEmpty())
                throw data::DataError("no row order");
        for (const QString& key : keys) {
            QString code = course_code(connection, key);
            for (TableMove& move : moves)
                if (move.table == "games")
                    later_rounds(connection, move, key, code);
            for (TableMove& move : moves)
                if (move.table == "games2")
                    later_weather_rows(connection, move, key, code);
                else if (move.table == "cost")
                    later_cost_rows(connection, move, key);
        }
        QStringList with_shots_aside;
        QStringList with_shots = keys;
        add_keys(with_shots, earlier);
        for (const QString& key : shots.order.isEmpty() ? QStringList() : with_shots) {
            const qsizetype before = shots.rows.size();
            later_shots(connection, shots, key);
            if (shots.rows.size() > before)
                with_shots_aside << key;
        }
        if (!shots.rows.isEmpty())
            moves.append(shots);
        if (moves.isEmpty())
            return doubled;
        // The set-aside tables first: a server that commits around a table
        // it makes then does so before any row moves.
        for (const TableMove& move : moves)
            connection.execute(
                "create table if not exists " + table_sql(connection, set_aside_table(move.table)) +
                " as select * from " + table_sql(connection, move.table) + " where 1 = 0");
        data::Transaction transaction(connection);
        for (const TableMove& move : moves)
            move_aside(connection, move);
        for (const QString& table : unindexed)
            create_unique_index(connection, table);
        transaction.commit();
        add_keys(doubled.set_aside, keys + with_shots_aside);
        for (const TableMove& move : moves)
            doubled.tables << set_aside_table(move.table);
    } catch (const data::DataError&) {
        add_keys(doubled.left, keys);
    }
    doubled.set_aside.sort();
    doubled.left.sort();
    return doubled;
}

namespace {

// The rounds as every round list shows their keys: "2031-01-02 10:00:00".
QString round_stamps(const QStringList& keys) {
    QStringList stamps;
    for (const QString& key : keys)
        stamps << teeBook_tools::format_stamp(key.trimmed());
    return stamps.join(", ");
}

// "the table a", "the tables a and b", "the tables a, b and c".
QString table_names(const QStringList& tables, bool french) {
    if (tables.size() == 1)
        return language::pick(french, "la table %1", "the table %1").arg(tables.first());
    return language::pick(french, "les tables %1 et %2", "the tables %1 and %2")
        .arg(tables.mid(0, tables.size() - 1).join(", "), tables.last());
}

} // namespace

QString doubled_keys_message(const DoubledRounds& doubled, bool french) {
    QStringList parts;
    if (!doubled.set_aside.isEmpty())
        parts << language::pick(
                     french,
                     "Ces rondes étaient enregistrées plus d'une fois sous la même date et heure : "
                     "%1.\nTeebook_International garde une copie de chacune ; les autres copies"
                     " ont été mises de côté, telles quelles, dans %2 de la "
                     "base de données (rien n'a été effacé).",
                     "These rounds were stored more than once under one date and time: %1.\n"
                     "Teebook_International keeps one copy of each; the other copies were set "
                     "aside, unchanged, in %2 of the database (nothing was deleted).")
                     .arg(round_stamps(doubled.set_aside), table_names(doubled.tables, french));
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
                     .arg(round_stamps(doubled.left));
    return parts.join("\n\n");
}

} // namespace database_checks
