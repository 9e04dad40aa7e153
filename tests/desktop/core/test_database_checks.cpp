// The round key made unique at start-up on every server the data layer
// speaks to, each with its own identifier quote.
#include "desktop/shell/core/database_checks.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "tests/support/server_database.h"

#include <QtTest>
#include <algorithm>
#include <array>
#include <memory>
#include <tuple>

using testsupport::ServerDatabase;

namespace {

// The column that gives each row its place on a server (SQLite has rowid).
QString key_column(const QString& server) {
    return server == "postgresql" ? ", row_key serial primary key"
           : server == "mariadb"  ? ", row_key integer auto_increment primary key"
                                  : "";
}

// The round tables with what the start-up check reads of them: games with
// its long, approach and putt counts, games2 with its course, cost with one
// amount, and the shots.
QStringList round_tables(const QString& server) {
    QString counts;
    for (int hole = 1; hole <= 18; ++hole)
        counts += QString(", hole_long_count_%1 integer, hole_approach_count_%1 integer, "
                          "hole_putt_count_%1 integer")
                      .arg(hole);
    const QString key = key_column(server);
    return {"create table games (date varchar(14), CODEF varchar(40)" + counts + key + ")",
            "create table games2 (date varchar(14), FC varchar(40)" + key + ")",
            "create table cost (date varchar(14), fg integer" + key + ")",
            "create table stat_rounds (date varchar(14), hole integer, shot integer, "
            "shot_type_value integer, " +
                QString(server == "mariadb" ? "`before` integer, `after` double"
                                            : "before integer, after double precision") +
                ", stick varchar(10)" + key + ")"};
}

// A database of one server holding the round tables, and a connection to
// it (none when the server is not running).
struct RoundTablesDb {
    ServerDatabase db;
    std::unique_ptr<data::Connection> connection;
    explicit RoundTablesDb(const QString& server) : db(server) {
        if (!db.available())
            return;
        db.run_sql(round_tables(server));
        connection = std::make_unique<data::Connection>(db.connection_string());
        connection->open();
    }
};

} // namespace

class TestDatabaseChecks : public QObject {
    Q_OBJECT

private slots:
    void round_keys_made_unique_data() { testsupport::add_server_rows(); }
    // games holds one key twice. Where the rows tell which copy was stored
    // first (SQLite's rowid) the later copy is set aside and games gets its
    // index; elsewhere (these tables have no row_key) the key is named and
    // left as it is. games2 and cost get their index and refuse a key stored
    // twice from then on.
    void round_keys_made_unique() {
        QFETCH(QString, server);
        ServerDatabase db(server);
        SKIP_WITHOUT_SERVER(db);
        db.run_sql({"create table games (date varchar(14), codef varchar(40))",
                    "create table games2 (date varchar(14))",
                    "create table cost (date varchar(14))"});
        data::Connection c(db.connection_string());
        c.open();
        for (const char* key : {"20260601080000", "20260601080000", "20260602090000"})
            c.execute("insert into games (date) values (?)", {QString(key)});
        for (const char* table : {"games2", "cost"})
            c.execute(QString("insert into %1 (date) values ('20260601080000')").arg(table));

        const bool ordered = server == "sqlite";
        const QStringList doubled{"20260601080000"};
        const auto first = database_checks::make_round_keys_unique(c);
        QCOMPARE(first.set_aside, ordered ? doubled : QStringList());
        QCOMPARE(first.left, ordered ? QStringList() : doubled);

        for (const char* table : {"games2", "cost"})
            QVERIFY_THROWS_EXCEPTION(
                data::DataError,
                c.execute(QString("insert into %1 (date) values ('20260601080000')").arg(table)));
        if (ordered) {
            QCOMPARE(c.query("select count(*) from games_set_aside").value(0).value(0).toInt(), 1);
            QVERIFY_THROWS_EXCEPTION(
                data::DataError, c.execute("insert into games (date) values ('20260601080000')"));
        } else {
            c.execute("insert into games (date) values ('20260601080000')"); // still no index
        }
        // A second start finds every index in place, or the same key left.
        const auto second = database_checks::make_round_keys_unique(c);
        QVERIFY(second.set_aside.isEmpty());
        QCOMPARE(second.left, ordered ? QStringList() : doubled);
    }
    // A round stored twice, shots and all: one copy stays whole and the
    // other goes aside, unchanged, table by table. games keeps its first
    // stored copy; games2 the copy of the kept round's course, whatever
    // order it was stored in; cost the copy stored where that games2 copy
    // was. Shots without a type give every copy's counts (none): a hole that
    // holds a shot number twice keeps the first stored shot of each number.
    // A hole of one copy only keeps its shots.
    void round_copies_set_aside_whole_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("same_order"); // games2 and cost stored as games
        for (const char* server : {"sqlite", "postgresql", "mariadb"}) {
            QTest::addRow("%s, copies in one order", server) << QString(server) << true;
            QTest::addRow("%s, copies in other orders", server) << QString(server) << false;
        }
    }
    void round_copies_set_aside_whole() {
        QFETCH(QString, server);
        QFETCH(bool, same_order);
        RoundTablesDb tables(server);
        SKIP_WITHOUT_SERVER(tables.db);
        data::Connection& c = *tables.connection;
        const QString key = "20310102100000";
        const QString other = "20310103100000";
        // Copy A (course A-1, fee 1) then copy B (course B-1, fee 2); games2
        // and cost hold B first when the orders differ.
        for (const char* code : {"A-1", "B-1"})
            c.execute("insert into games (date, CODEF) values (?, ?)", {key, QString(code)});
        const QStringList weather_codes =
            same_order ? QStringList{"A-1", "B-1"} : QStringList{"B-1", "A-1"};
        for (const QString& code : weather_codes)
            c.execute("insert into games2 (date, FC) values (?, ?)", {key, code});
        const QList<int> fees = same_order ? QList<int>{1, 2} : QList<int>{2, 1};
        for (int fee : fees)
            c.execute("insert into cost (date, fg) values (?, ?)", {key, fee});
        c.execute("insert into games (date, CODEF) values (?, 'A-1')", {other});
        c.execute("insert into games2 (date, FC) values (?, 'A-1')", {other});
        // Hole 1: A's three shots, then B's two. Hole 2: B's shot, then A's
        // (stored the other way round). Hole 3: A's only. The other round
        // holds shot 1 twice on hole 1 but is stored once: left as it is.
        const QList<std::tuple<QString, int, int, QString>> shots{
            {key, 1, 1, "A"},   {key, 1, 2, "A"},  {key, 1, 3, "A"}, {key, 2, 1, "B"},
            {key, 1, 1, "B"},   {key, 1, 2, "B"},  {key, 2, 1, "A"}, {key, 3, 1, "A"},
            {other, 1, 1, "A"}, {other, 1, 1, "B"}};
        for (const auto& [date, hole, shot, stick] : shots)
            c.execute("insert into stat_rounds (date, hole, shot, stick) values (?, ?, ?, ?)",
                      {date, hole, shot, stick});

        const auto doubled = database_checks::make_round_keys_unique(c);
        QCOMPARE(doubled.set_aside, QStringList{key});
        QCOMPARE(doubled.shots_set_aside, QStringList{other});
        QCOMPARE(doubled.left, QStringList());
        QCOMPARE(doubled.tables, (QStringList{"games_set_aside", "games2_set_aside",
                                              "cost_set_aside", "Stat_rounds_set_aside"}));

        const auto texts = [&](const QString& sql) {
            QStringList out;
            for (const QVariantList& row : c.query(sql, {key})) {
                QStringList values;
                for (const QVariant& value : row)
                    values << value.toString().trimmed();
                out << values.join(' ');
            }
            return out;
        };
        QCOMPARE(texts("select CODEF from games where date = ?"), QStringList{"A-1"});
        QCOMPARE(texts("select CODEF from games_set_aside where date = ?"), QStringList{"B-1"});
        QCOMPARE(texts("select FC from games2 where date = ?"), QStringList{"A-1"});
        QCOMPARE(texts("select FC from games2_set_aside where date = ?"), QStringList{"B-1"});
        QCOMPARE(texts("select fg from cost where date = ?"), QStringList{"1"});
        QCOMPARE(texts("select fg from cost_set_aside where date = ?"), QStringList{"2"});
        const QString shot_columns = "select hole, shot, stick from ";
        const QString by_hole = " where date = ? order by hole, shot, stick";
        QCOMPARE(texts(shot_columns + "stat_rounds" + by_hole),
                 (QStringList{"1 1 A", "1 2 A", "1 3 A", "2 1 B", "3 1 A"}));
        QCOMPARE(texts(shot_columns + "stat_rounds_set_aside" + by_hole),
                 (QStringList{"1 1 B", "1 2 B", "2 1 A"}));
        QCOMPARE(c.query("select stick from stat_rounds where date = ?", {other}),
                 QList<QVariantList>{{"A"}});
        // Every key is unique now; a second start finds nothing to move.
        for (const char* table : {"games", "games2", "cost"})
            QVERIFY_THROWS_EXCEPTION(
                data::DataError,
                c.execute(QString("insert into %1 (date) values (?)").arg(table), {key}));
        const auto second = database_checks::make_round_keys_unique(c);
        QVERIFY(second.empty());
    }

    // One rule for every hole of every round: where a shot number repeats,
    // the hole keeps the set of shots that gives the kept round's counts
    // (else the first stored shot of each number), and a hole that only a
    // later copy of the round entered shot by shot goes aside with that copy.
    // Copy A and copy B of a round, their shots by type (L long, A approach,
    // P putt), each copy's counts in its games row:
    //   hole 1: A "LAP", B "LLAPP"   hole 2: A "LAPP", B "LP"
    //   hole 3: A none (typed 4 1 2), B "LAAP"   hole 4: A and B "LAP"
    // Each row stores them in another order; the kept round's shots give its
    // counts on every hole, nothing is lost, and the message names the round.
    void shots_set_aside_by_one_rule_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("games");  // copies in games, first stored first
        QTest::addColumn<QString>("counts"); // the copy whose counts a single games row holds
        QTest::addColumn<QString>("stored"); // the shots: "copies" A's then B's,
                                             // "shot by shot" A1 B1 A2 B2 ...
        QTest::addColumn<bool>("distances");
        QTest::addColumn<QString>("kept"); // the copy kept
        const QList<
            std::tuple<const char*, const char*, const char*, const char*, bool, const char*>>
            rows{{"one key, two programs on its holes", "A", "A", "copies", true, "A"},
                 {"one key, the counts of the later shots", "A", "B", "copies", true, "B"},
                 {"copies in one order", "AB", "", "copies", true, "A"},
                 {"games copies reversed", "BA", "", "copies", true, "B"},
                 {"shots shot by shot", "AB", "", "shot by shot", true, "A"},
                 {"shot by shot, no distances", "AB", "", "shot by shot", false, "A"},
                 {"reversed, shot by shot, no distances", "BA", "", "shot by shot", false, "B"}};
        for (const char* server : {"sqlite", "postgresql", "mariadb"})
            for (const auto& [name, games, counts, stored, distances, kept] : rows)
                QTest::addRow("%s, %s", server, name)
                    << QString(server) << QString(games) << QString(counts) << QString(stored)
                    << distances << QString(kept);
    }
    void shots_set_aside_by_one_rule() {
        QFETCH(QString, server);
        QFETCH(QString, games);
        QFETCH(QString, counts);
        QFETCH(QString, stored);
        QFETCH(bool, distances);
        QFETCH(QString, kept);
        RoundTablesDb tables(server);
        SKIP_WITHOUT_SERVER(tables.db);
        data::Connection& c = *tables.connection;
        const QString key = "20310102100000";
        const bool doubled_key = games.size() == 2;
        // Hole 4 gives both copies' counts: its first stored shot of each
        // number stays, A's in every order here. A round stored once cannot
        // tell a hole of the other program alone: hole 3 is left out there.
        const QMap<QString, QStringList> shots{{"A", {"LAP", "LAPP", "", "LAP"}},
                                               {"B", {"LLAPP", "LP", "LAAP", "LAP"}}};
        const QMap<QString, QList<int>> typed{{"A", {1, 1, 1, 1, 1, 2, 4, 1, 2, 1, 1, 1}},
                                              {"B", {2, 1, 2, 1, 0, 1, 1, 2, 1, 1, 1, 1}}};
        const int hole_count = doubled_key ? 4 : 3;
        const auto hole_of = [&](int i) { return i < 2 || doubled_key ? i + 1 : 4; };
        for (const QChar copy : games) {
            const QString which = counts.isEmpty() ? QString(copy) : counts;
            QString columns = "date, CODEF", marks = "?, ?";
            QVariantList params{key, QString(copy) + "-1"};
            for (int i = 0; i < hole_count; ++i) {
                const int hole = hole_of(i);
                int k = 0;
                for (const char* count : {"long", "approach", "putt"}) {
                    columns += QString(", hole_%1_count_%2").arg(count).arg(hole);
                    marks += ", ?";
                    params << typed[which][(hole - 1) * 3 + k++];
                }
            }
            c.execute("insert into games (" + columns + ") values (" + marks + ")", params);
        }
        for (const QString& copy : doubled_key ? QStringList{"A", "B"} : QStringList{"A"}) {
            c.execute("insert into games2 (date, FC) values (?, ?)", {key, copy + "-1"});
            c.execute("insert into cost (date, fg) values (?, ?)", {key, copy == "A" ? 1 : 2});
        }
        // Each copy's shots: distances chained from 400 yards, 130 a shot for
        // A and 90 for B, the last one holed.
        struct Planted {
            int hole, shot, type;
            QString copy;
            QVariant before, after;
        };
        QList<QList<Planted>> by_copy;
        for (const QString copy : {"A", "B"}) {
            QList<Planted> planted;
            for (int i = 0; i < hole_count; ++i) {
                const QString types = shots[copy][hole_of(i) - 1];
                const int step = copy == "A" ? 130 : 90;
                for (int n = 0; n < types.size(); ++n) {
                    const int before = 400 - n * step;
                    const int after = n + 1 == types.size() ? 0 : before - step;
                    planted.append({hole_of(i), n + 1, int(QString("LAP").indexOf(types[n])) + 1,
                                    copy, distances ? QVariant(before) : QVariant(),
                                    distances ? QVariant(after) : QVariant()});
                }
            }
            by_copy << planted;
        }
        QList<Planted> order;
        if (stored == "copies") {
            order = by_copy[0] + by_copy[1];
        } else {
            for (int hole = 1; hole <= 4; ++hole)
                for (int shot = 1; shot <= 5; ++shot)
                    for (const QList<Planted>& planted : by_copy)
                        for (const Planted& p : planted)
                            if (p.hole == hole && p.shot == shot)
                                order << p;
        }
        QStringList planted_texts;
        for (const Planted& p : order) {
            c.execute("insert into stat_rounds (date, hole, shot, shot_type_value, " +
                          QString(server == "mariadb" ? "`before`, `after`" : "before, after") +
                          ", stick) values (?, ?, ?, ?, ?, ?, ?)",
                      {key, p.hole, p.shot, p.type, p.before, p.after, p.copy});
            planted_texts << QString("%1 %2 %3 %4").arg(p.hole).arg(p.shot).arg(p.type).arg(p.copy);
        }

        const auto result = database_checks::make_round_keys_unique(c);
        const QString stamp = "2031-01-02 10:00:00";
        QCOMPARE(database_checks::doubled_keys_message(result, false),
                 doubled_key
                     ? "These rounds were stored more than once under one date and time: " + stamp +
                           ".\nTeebook_International keeps one copy of each; the other copies "
                           "were set aside, unchanged, in the tables games_set_aside, "
                           "games2_set_aside, cost_set_aside and Stat_rounds_set_aside of the "
                           "database (nothing was deleted)."
                     : "Some shots of these rounds were stored more than once under one shot "
                       "number: " +
                           stamp +
                           ".\nTeebook_International keeps on each of those holes the shots "
                           "that give the hole's counts (else the first stored of each number); "
                           "the other shots were set aside, unchanged, in the table "
                           "Stat_rounds_set_aside of the database (nothing was deleted).");

        const auto rows = [&](const QString& table) {
            QStringList out;
            for (const QVariantList& row :
                 c.query("select hole, shot, shot_type_value, stick from " + table +
                             " where date = ? order by hole, shot",
                         {key}))
                out << QString("%1 %2 %3 %4")
                           .arg(row[0].toInt())
                           .arg(row[1].toInt())
                           .arg(row[2].toInt())
                           .arg(row[3].toString().trimmed());
            return out;
        };
        const QStringList kept_rows = rows("stat_rounds");
        const QStringList aside_rows = rows("stat_rounds_set_aside");
        // The kept round's shots, hole by hole (hole 3 none when A was kept),
        // and hole 4 the first stored copy's, A's.
        QStringList expected;
        for (const QList<Planted>& planted : by_copy)
            for (const Planted& p : planted)
                if (p.hole == 4 ? p.copy == "A" : p.copy == kept)
                    expected
                        << QString("%1 %2 %3 %4").arg(p.hole).arg(p.shot).arg(p.type).arg(p.copy);
        QStringList sorted_expected = expected;
        std::sort(sorted_expected.begin(), sorted_expected.end());
        QStringList sorted_kept = kept_rows;
        std::sort(sorted_kept.begin(), sorted_kept.end());
        QCOMPARE(sorted_kept, sorted_expected);
        // The kept shots give the kept games row's counts on every hole with
        // shots.
        const auto games_row = c.query("select * from games where date = ?", {key});
        QCOMPARE(games_row.size(), 1);
        for (int hole = 1; hole <= 4; ++hole) {
            std::array<int, 3> given{};
            for (const QString& r : kept_rows)
                if (r.section(' ', 0, 0).toInt() == hole)
                    ++given[size_t(r.section(' ', 2, 2).toInt() - 1)];
            if (given == std::array<int, 3>{})
                continue;
            const int first = 2 + (hole - 1) * 3;
            QCOMPARE(
                (std::array<int, 3>{games_row[0][first].toInt(), games_row[0][first + 1].toInt(),
                                    games_row[0][first + 2].toInt()}),
                given);
        }
        // Kept and set aside together: every shot planted, once.
        QStringList all = kept_rows + aside_rows;
        std::sort(all.begin(), all.end());
        std::sort(planted_texts.begin(), planted_texts.end());
        QCOMPARE(all, planted_texts);
        if (doubled_key)
            QCOMPARE(c.query("select fg from cost where date = ?", {key}),
                     QList<QVariantList>{{kept == "A" ? 1 : 2}});
        // A second start finds each hole settled.
        QVERIFY(database_checks::make_round_keys_unique(c).empty());
    }

    // The rounds are named as the round list shows them, in the window's
    // language, with the set-aside tables that took their copies.
    void message_names_rounds_by_date_and_time_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QString>("says");
        QTest::newRow("English, one table")
            << false << QStringList{"games_set_aside"}
            << "These rounds were stored more than once under one date and time: 2031-01-02 "
               "10:00:00, 2031-01-03 09:05:07.\nTeebook_International keeps one copy of each; the "
               "other copies were set aside, unchanged, in the table games_set_aside of the "
               "database (nothing was deleted).";
        QTest::newRow("French, three tables")
            << true << QStringList{"games_set_aside", "cost_set_aside", "Stat_rounds_set_aside"}
            << "Ces rondes étaient enregistrées plus d'une fois sous la même date et heure : "
               "2031-01-02 10:00:00, 2031-01-03 09:05:07.\nTeebook_International garde une copie "
               "de chacune ; les autres copies ont été mises de côté, telles quelles, dans les "
               "tables games_set_aside, cost_set_aside et Stat_rounds_set_aside de la base de "
               "données (rien n'a été effacé).";
    }
    void message_names_rounds_by_date_and_time() {
        QFETCH(bool, french);
        QFETCH(QStringList, tables);
        QFETCH(QString, says);
        database_checks::DoubledRounds doubled;
        doubled.set_aside = QStringList{"20310102100000", "20310103090507"};
        doubled.tables = tables;
        QCOMPARE(database_checks::doubled_keys_message(doubled, french), says);
        doubled.set_aside.clear();
        doubled.left = QStringList{"20310102100000"};
        QVERIFY(database_checks::doubled_keys_message(doubled, french)
                    .contains(": 2031-01-02 10:00:00.\n"));
    }
    // Rounds stored once whose shots went aside, or could not, are named
    // too, each in a paragraph of its own after those of doubled keys.
    void message_names_rounds_of_doubled_shots() {
        database_checks::DoubledRounds doubled;
        doubled.set_aside = QStringList{"20310102100000"};
        doubled.tables = QStringList{"games_set_aside", "Stat_rounds_set_aside"};
        doubled.shots_set_aside = QStringList{"20310103090507"};
        doubled.shots_left = QStringList{"20310104080000"};
        const QStringList paragraphs =
            database_checks::doubled_keys_message(doubled, true).split("\n\n");
        QCOMPARE(paragraphs.size(), 3);
        QVERIFY2(paragraphs[0].contains(": 2031-01-02 10:00:00.\n"), qPrintable(paragraphs[0]));
        QCOMPARE(paragraphs[1],
                 "Des coups de ces rondes étaient enregistrés plus d'une fois sous le même numéro "
                 ": 2031-01-03 09:05:07.\nTeebook_International garde sur chacun de ces trous les "
                 "coups qui donnent les comptes du trou (sinon le premier enregistré de chaque "
                 "numéro) ; les autres coups ont été mis de côté, tels quels, dans la table "
                 "Stat_rounds_set_aside de la base de données (rien n'a été effacé).");
        QVERIFY2(paragraphs[2].startsWith("Des coups de ces rondes sont enregistrés plus d'une "
                                          "fois sous le même numéro : 2031-01-04 08:00:00.\n"),
                 qPrintable(paragraphs[2]));
        QVERIFY(!doubled.empty());
    }
};

QTEST_MAIN(TestDatabaseChecks)
#include "test_database_checks.moc"
