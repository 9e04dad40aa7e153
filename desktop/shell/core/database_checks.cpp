#include "desktop/shell/core/database_checks.h"

#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/core/doubled_shots.h"
#include "desktop/shell/core/language.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "platform/data/connection.h"
#include "platform/data/transaction.h"
#include "platform/text/conversions.h"

#include <QHash>
#include <array>
#include <map>
#include <optional>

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

// A column's name in SQL, quoted as the schema made it ("before" and
// "after" are words of MariaDB's own).
QString column_sql(data::Connection& connection, const QString& column) {
    return connection.server().quote_identifier(column.toLower());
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

// The keys whose later copies an earlier start set aside, when it did: the
// counts of those copies tell their shots from the kept round's.
QStringList keys_set_aside_before(data::Connection& connection) {
    QStringList keys;
    // Only a set-aside table the catalogue knows is read: on a server across
    // a network, every question is a round trip.
    if (!connection.catalogue().contains(set_aside_table("games").toLower()))
        return keys;
    try {
        const auto rows = connection.query("select distinct date from " +
                                           table_sql(connection, set_aside_table("games")) +
                                           " where date is not null");
        for (const QVariantList& row : rows)
            keys << row.value(0).toString();
    } catch (const data::DataError&) {
        // No such table: nothing was set aside before.
    }
    return keys;
}

// The rounds of which a hole holds a shot number more than once.
QStringList rounds_with_repeated_shots(data::Connection& connection) {
    QStringList keys;
    try {
        const auto rows = connection.query(
            "select distinct date from (select date from " + table_sql(connection, "Stat_rounds") +
            " where date is not null and shot > 0 group by date, hole, shot having count(*) > 1) "
            "repeated order by date");
        for (const QVariantList& row : rows)
            keys << row.value(0).toString();
    } catch (const data::DataError&) {
        // Shots that cannot be read now are looked at by the next start.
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

constexpr int holes = 18;

// The rows stored under some keys, first stored first (order empty: in no
// particular order): the storage order value, the key, then the columns
// asked for. Keys go a block at a time, so the statements do not grow with
// the rounds.
QList<QVariantList> rows_of_keys(data::Connection& connection, const QString& table,
                                 const QString& order, const QStringList& columns,
                                 const QStringList& keys) {
    QStringList names;
    for (const QString& column : columns)
        names << column_sql(connection, column);
    const QString select = "select " + (order.isEmpty() ? QString("null") : order) + ", date" +
                           (names.isEmpty() ? QString() : ", " + names.join(", ")) + " from " +
                           table_sql(connection, table) + " where date in (";
    QList<QVariantList> rows;
    constexpr qsizetype block = 200;
    for (qsizetype from = 0; from < keys.size(); from += block) {
        const QStringList some = keys.mid(from, block);
        QStringList marks;
        QVariantList params;
        for (const QString& key : some) {
            marks << "?";
            params << key;
        }
        rows += connection.query(select + marks.join(", ") + ")" +
                                     (order.isEmpty() ? QString() : " order by " + order),
                                 params);
    }
    return rows;
}

// The long, approach and putt columns of the 18 holes of a games row.
QStringList count_columns() {
    QStringList columns;
    for (int hole = 1; hole <= holes; ++hole)
        for (const char* count :
             {"hole_long_count_%1", "hole_approach_count_%1", "hole_putt_count_%1"})
            columns << QString(count).arg(hole);
    return columns;
}

using HoleCounts = std::array<std::optional<doubled_shots::Counts>, holes>;

// The counts of the 18 holes from a row whose columns from `first` on are
// those of count_columns(); none for a hole whose count is no whole number
// (an empty count is 0).
HoleCounts hole_counts(const QVariantList& row, int first) {
    HoleCounts counts;
    for (int hole = 0; hole < holes; ++hole) {
        std::array<qint64, 3> c{};
        bool whole = true;
        for (int i = 0; i < 3; ++i) {
            const QVariant v = row.value(first + hole * 3 + i);
            const auto n = v.isNull() ? std::optional<qint64>(0) : text::exact_whole(v);
            whole = whole && n.has_value();
            c[size_t(i)] = n.value_or(0);
        }
        if (whole)
            counts[size_t(hole)] = doubled_shots::Counts{c[0], c[1], c[2]};
    }
    return counts;
}

// A round as stored: its copies in games, first stored first, and the
// copies of it an earlier start set aside.
struct StoredCopy {
    QVariant order;
    QString code;
    HoleCounts counts;
};
struct Round {
    QList<StoredCopy> games;
    QList<HoleCounts> set_aside_before;
    QList<std::pair<QVariant, QString>> weather; // games2: order, course code
    QVariantList cost;                           // cost: order
};

// games2: the copy of the kept round's course stays, the first stored of
// them; without one, the first stored. Returns the index of the copy kept,
// and whether the course told it.
std::pair<qsizetype, bool> kept_weather(const Round& round) {
    const QString code = round.games.isEmpty() ? QString() : round.games.first().code;
    for (qsizetype i = 0; i < round.weather.size(); ++i)
        if (!code.isEmpty() && round.weather[i].second == code)
            return {i, true};
    return {0, false};
}

// cost: a copy holds nothing that names its round. Where the course told
// which weather copy is the kept round's and cost holds as many copies, the
// cost copy stored in the same place stays (the copies were stored in one
// order); otherwise the first stored.
qsizetype kept_cost(const Round& round, bool weather_doubled) {
    const auto [weather, by_course] = kept_weather(round);
    if (weather_doubled && by_course && round.cost.size() == round.weather.size())
        return weather;
    return 0;
}

// The shots of a round, hole by hole, first stored first: each shot's
// storage order value and what the rule reads of it.
using RoundShots = std::map<int, std::pair<QVariantList, std::vector<doubled_shots::Shot>>>;

// The shots that go aside from a round's holes (storage order values).
QVariantList round_shots_aside(const Round& round, const RoundShots& shots) {
    QVariantList aside;
    for (const auto& [hole, rows] : shots) {
        doubled_shots::Hole h;
        h.shots = rows.second;
        if (hole >= 1 && hole <= holes) {
            if (!round.games.isEmpty())
                h.kept = round.games.first().counts[size_t(hole - 1)];
            for (qsizetype i = 1; i < round.games.size(); ++i)
                if (const auto& c = round.games[i].counts[size_t(hole - 1)])
                    h.others.push_back(*c);
            for (const HoleCounts& counts : round.set_aside_before)
                if (const auto& c = counts[size_t(hole - 1)])
                    h.others.push_back(*c);
        }
        for (size_t i : doubled_shots::shots_set_aside(h))
            aside << rows.first.value(qsizetype(i));
    }
    return aside;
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

void create_set_aside_tables(data::Connection& connection, const QList<TableMove>& moves) {
    for (const TableMove& move : moves)
        connection.execute(
            "create table if not exists " + table_sql(connection, set_aside_table(move.table)) +
            " as select * from " + table_sql(connection, move.table) + " where 1 = 0");
}

// What one pass over the rounds concerned finds to set aside.
struct Finding {
    QList<TableMove> moves;
    QStringList rounds_with_shots_aside;
};

Finding find_rows_aside(data::Connection& connection, const QStringList& unindexed,
                        const QStringList& doubled, const QStringList& earlier,
                        const QStringList& rounds) {
    Finding found;
    QHash<QString, Round> by_key;
    const QString games_order = storage_order(connection, "games");
    if (unindexed.contains("games") && games_order.isEmpty())
        throw data::DataError("no row order");
    for (const QVariantList& row : rows_of_keys(connection, "games", games_order,
                                                QStringList{"CODEF"} + count_columns(), rounds))
        by_key[row.value(1).toString()].games.append(
            {row.value(0), row.value(2).toString().trimmed(), hole_counts(row, 3)});
    if (!earlier.isEmpty())
        for (const QVariantList& row :
             rows_of_keys(connection, set_aside_table("games"), {}, count_columns(), earlier))
            by_key[row.value(1).toString()].set_aside_before.append(hole_counts(row, 2));
    for (const QString& table : unindexed) {
        TableMove move{table, storage_order(connection, table), {}};
        if (move.order.isEmpty())
            throw data::DataError("no row order");
        if (table == "games2")
            for (const QVariantList& row :
                 rows_of_keys(connection, table, move.order, {"FC"}, doubled))
                by_key[row.value(1).toString()].weather.append(
                    {row.value(0), row.value(2).toString().trimmed()});
        else if (table == "cost")
            for (const QVariantList& row : rows_of_keys(connection, table, move.order, {}, doubled))
                by_key[row.value(1).toString()].cost.append(row.value(0));
        found.moves.append(move);
    }
    for (TableMove& move : found.moves)
        for (const QString& key : doubled) {
            const Round& round = by_key[key];
            if (move.table == "games") {
                for (qsizetype i = 1; i < round.games.size(); ++i)
                    move.rows << round.games[i].order;
            } else if (move.table == "games2") {
                const qsizetype kept = kept_weather(round).first;
                for (qsizetype i = 0; i < round.weather.size(); ++i)
                    if (i != kept)
                        move.rows << round.weather[i].first;
            } else if (move.table == "cost") {
                const qsizetype kept = kept_cost(round, unindexed.contains("games2"));
                for (qsizetype i = 0; i < round.cost.size(); ++i)
                    if (i != kept)
                        move.rows << round.cost[i];
            }
        }

    // The shots: a table without a row order keeps them as they are.
    TableMove shots{"Stat_rounds", storage_order(connection, "Stat_rounds"), {}};
    if (shots.order.isEmpty())
        return found;
    QHash<QString, RoundShots> shots_by_key;
    for (const QVariantList& row :
         rows_of_keys(connection, "Stat_rounds", shots.order,
                      {"hole", "shot", "shot_type_value", "before", "after"}, rounds)) {
        const auto hole = text::exact_whole(row.value(2));
        auto& [orders, hole_shots] =
            shots_by_key[row.value(1).toString()]
                        [int(hole && *hole >= 1 && *hole <= holes ? *hole : 0)];
        orders << row.value(0);
        hole_shots.push_back({text::exact_whole(row.value(3)), text::exact_whole(row.value(4)),
                              text::exact_whole(row.value(5)), text::exact_whole(row.value(6))});
    }
    for (const QString& key : rounds) {
        const QVariantList aside = round_shots_aside(by_key.value(key), shots_by_key.value(key));
        if (aside.isEmpty())
            continue;
        shots.rows += aside;
        found.rounds_with_shots_aside << key;
    }
    if (!shots.rows.isEmpty())
        found.moves.append(shots);
    return found;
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
    // Rounds whose copies went aside at an earlier start (their shots may
    // still hold a copy's), and rounds whose holes hold a shot number twice.
    const QStringList earlier = keys_set_aside_before(connection);
    const QStringList repeated = rounds_with_repeated_shots(connection);
    DoubledRounds doubled;
    if (unindexed.isEmpty() && earlier.isEmpty() && repeated.isEmpty())
        return doubled;
    QStringList rounds = keys;
    add_keys(rounds, earlier);
    add_keys(rounds, repeated);
    QStringList shots_only; // rounds stored once whose shots repeat
    for (const QString& key : repeated)
        if (!keys.contains(key) && !earlier.contains(key))
            shots_only << key;

    try {
        const Finding found = find_rows_aside(connection, unindexed, keys, earlier, rounds);
        if (found.moves.isEmpty()) {
            doubled.shots_left = shots_only;
            return doubled;
        }
        // A server that commits around a table it makes (MariaDB) makes the
        // set-aside tables before any row moves; the others inside the
        // transaction, so that a failure leaves no trace.
        const bool tables_commit = connection.server().is_mariadb();
        if (tables_commit)
            create_set_aside_tables(connection, found.moves);
        data::Transaction transaction(connection);
        if (!tables_commit)
            create_set_aside_tables(connection, found.moves);
        for (const TableMove& move : found.moves)
            move_aside(connection, move);
        for (const QString& table : unindexed)
            create_unique_index(connection, table);
        transaction.commit();
        add_keys(doubled.set_aside, keys);
        for (const QString& key : found.rounds_with_shots_aside)
            if (shots_only.contains(key))
                doubled.shots_set_aside << key;
            else
                add_keys(doubled.set_aside, {key});
        for (const TableMove& move : found.moves)
            doubled.tables << set_aside_table(move.table);
        for (const QString& key : shots_only)
            if (!doubled.shots_set_aside.contains(key))
                doubled.shots_left << key;
    } catch (const data::DataError&) {
        add_keys(doubled.left, keys);
        doubled.shots_left = shots_only;
    }
    doubled.set_aside.sort();
    doubled.left.sort();
    doubled.shots_set_aside.sort();
    doubled.shots_left.sort();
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

// "the table a", "the tables a and b", "the tables a, b and c"; "" for none
// (nothing was set aside).
QString table_names(const QStringList& tables, bool french) {
    if (tables.isEmpty())
        return {};
    if (tables.size() == 1)
        return language::pick(french, "la table %1", "the table %1").arg(tables.first());
    return language::pick(french, "les tables %1 et %2", "the tables %1 and %2")
        .arg(tables.mid(0, tables.size() - 1).join(", "), tables.last());
}

// Adds the paragraph that names keys, when there are any: %1 the rounds,
// %2 the tables given.
void add_paragraph(QStringList& parts, const QStringList& keys, bool french,
                   const char* french_text, const char* english_text, const QString& tables = {}) {
    if (keys.isEmpty())
        return;
    const QString text = language::pick(french, french_text, english_text).arg(round_stamps(keys));
    parts << (tables.isEmpty() ? text : text.arg(tables));
}

} // namespace

QString doubled_keys_message(const DoubledRounds& doubled, bool french) {
    QStringList parts;
    add_paragraph(parts, doubled.set_aside, french,
                  "Ces rondes étaient enregistrées plus d'une fois sous la même date et heure : "
                  "%1.\nTeebook_International garde une copie de chacune ; les autres copies"
                  " ont été mises de côté, telles quelles, dans %2 de la "
                  "base de données (rien n'a été effacé).",
                  "These rounds were stored more than once under one date and time: %1.\n"
                  "Teebook_International keeps one copy of each; the other copies were set "
                  "aside, unchanged, in %2 of the database (nothing was deleted).",
                  table_names(doubled.tables, french));
    add_paragraph(parts, doubled.left, french,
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
                  "round in the round list removes all its copies).");
    add_paragraph(parts, doubled.shots_set_aside, french,
                  "Des coups de ces rondes étaient enregistrés plus d'une fois sous le même "
                  "numéro : %1.\nTeebook_International garde sur chacun de ces trous les coups "
                  "qui donnent les comptes du trou (sinon le premier enregistré de chaque "
                  "numéro) ; les autres coups ont été mis de côté, tels quels, dans la table "
                  "Stat_rounds_set_aside de la base de données (rien n'a été effacé).",
                  "Some shots of these rounds were stored more than once under one shot "
                  "number: %1.\nTeebook_International keeps on each of those holes the shots "
                  "that give the hole's counts (else the first stored of each number); the "
                  "other shots were set aside, unchanged, in the table Stat_rounds_set_aside "
                  "of the database (nothing was deleted).");
    add_paragraph(parts, doubled.shots_left, french,
                  "Des coups de ces rondes sont enregistrés plus d'une fois sous le même "
                  "numéro : %1.\nTeebook_International continue, mais compte ces coups autant "
                  "de fois qu'ils sont enregistrés. Retirez les coups en trop avec les outils "
                  "de la base de données en gardant sur chaque trou un coup de chaque numéro "
                  "(retirer une ronde de la liste des rondes en retire tous les coups).",
                  "Some shots of these rounds are stored more than once under one shot "
                  "number: %1.\nTeebook_International goes on, but counts those shots as "
                  "often as they are stored. Remove the extra shots with the database's own "
                  "tools, keeping on each hole one shot of each number (removing a round in "
                  "the round list removes all its shots).");
    return parts.join("\n\n");
}

} // namespace database_checks
