// The round key made unique at start-up on every server the data layer
// speaks to, each with its own identifier quote.
#include "desktop/shell/core/database_checks.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "tests/support/server_database.h"

#include <QtTest>

using testsupport::ServerDatabase;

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
    // order it was stored in; cost its first stored. The shots of a hole
    // that holds a shot number twice keep those stored before the first
    // number held again. A hole of one copy only keeps its shots.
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
        ServerDatabase db(server);
        SKIP_WITHOUT_SERVER(db);
        const QString key_column = server == "postgresql" ? ", row_key serial primary key"
                                   : server == "mariadb"
                                       ? ", row_key integer auto_increment primary key"
                                       : "";
        db.run_sql({"create table games (date varchar(14), CODEF varchar(40)" + key_column + ")",
                    "create table games2 (date varchar(14), FC varchar(40)" + key_column + ")",
                    "create table cost (date varchar(14), fg integer" + key_column + ")",
                    "create table stat_rounds (date varchar(14), hole integer, shot integer, "
                    "stick varchar(10)" +
                        key_column + ")"});
        data::Connection c(db.connection_string());
        c.open();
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
        const QString first_fee = same_order ? "1" : "2";
        QCOMPARE(texts("select fg from cost where date = ?"), QStringList{first_fee});
        QCOMPARE(texts("select fg from cost_set_aside where date = ?"),
                 QStringList{same_order ? "2" : "1"});
        const QString shot_columns = "select hole, shot, stick from ";
        const QString by_hole = " where date = ? order by hole, shot, stick";
        QCOMPARE(texts(shot_columns + "stat_rounds" + by_hole),
                 (QStringList{"1 1 A", "1 2 A", "1 3 A", "2 1 B", "3 1 A"}));
        QCOMPARE(texts(shot_columns + "stat_rounds_set_aside" + by_hole),
                 (QStringList{"1 1 B", "1 2 B", "2 1 A"}));
        QCOMPARE(c.query("select count(*) from stat_rounds where date = ?", {other})
                     .value(0)
                     .value(0)
                     .toInt(),
                 2);
        // Every key is unique now; a second start finds nothing to move.
        for (const char* table : {"games", "games2", "cost"})
            QVERIFY_THROWS_EXCEPTION(
                data::DataError,
                c.execute(QString("insert into %1 (date) values (?)").arg(table), {key}));
        const auto second = database_checks::make_round_keys_unique(c);
        QVERIFY(second.empty());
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
};

QTEST_MAIN(TestDatabaseChecks)
#include "test_database_checks.moc"
