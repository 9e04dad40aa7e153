/*
 * Tests the shared DataEnvironment1 instance against a fresh TeeSync test database. Each of its 19
 * named commands must map to its own Recordset with the designed SQL text, cursor type, lock,
 * location and cache size. Each recordset must open and read exactly the rows a fresh database
 * holds, and the connection must fail cleanly on a wrong data source. The test database is made
 * once per run and restored before every test. The shared instance is reset before and after each
 * test, so no open recordset or changed command text carries from one test to the next.
 */
#include "desktop/shell/core/DataEnvironment1.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>
#include <memory>

using data::CursorLocation;
using data::CursorType;
using data::LockType;
using RecordsetMember = data::Recordset DataEnvironment::*;

// These four types travel through QtTest data columns, which needs them registered with Qt's
// meta-type system.
Q_DECLARE_METATYPE(CursorType)
Q_DECLARE_METATYPE(LockType)
Q_DECLARE_METATYPE(CursorLocation)
Q_DECLARE_METATYPE(RecordsetMember)

class TestDataEnvironment : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TeeSyncDatabase> db;

private slots:
    // The database is built once for the whole run and released after the last test.
    void initTestCase() { db = std::make_unique<testsupport::TeeSyncDatabase>(); }
    void cleanupTestCase() { db.reset(); }
    // The reset comes first so no recordset of the shared instance is open while the database is
    // restored to its fresh rows.
    void init() {
        reset_DataEnvironment1();
        db->restore_fresh();
    }
    // Closes whatever a test left open, so a failing test cannot leave the shared connection open
    // for the next.
    void cleanup() { reset_DataEnvironment1(); }

    void commands_have_their_designed_settings_data() {
        QTest::addColumn<QString>("command");
        // A pointer to a DataEnvironment Recordset member lets each data row name the exact field
        // it describes.
        QTest::addColumn<RecordsetMember>("member");
        QTest::addColumn<QString>("text");
        QTest::addColumn<CursorType>("cursor");
        QTest::addColumn<LockType>("lock");
        QTest::addColumn<CursorLocation>("location");
        QTest::addColumn<int>("cache");
        QTest::addColumn<int>("rows"); // rows of a fresh database

        // Short local names keep each table row on one or two lines.
        const auto Dynamic = CursorType::Dynamic, Static = CursorType::Static;
        const auto Optimistic = LockType::Optimistic, Batch = LockType::BatchOptimistic;
        const auto Server = CursorLocation::Server, Client = CursorLocation::Client;
        // Adds one data row named after the command; the argument order must match the addColumn
        // calls above.
        auto row = [&](const char* command, RecordsetMember member, const char* text,
                       CursorType cursor, LockType lock, CursorLocation location, int cache,
                       int rows) {
            QTest::newRow(command) << QString(command) << member << QString(text) << cursor << lock
                                   << location << cache << rows;
        };
        using E = DataEnvironment;
        row("games", &E::rsgames, "select *  from games order by date", Dynamic, Optimistic, Server,
            100, 0);
        row("qix_fields", &E::rsqix_fields, "select * from qix_fields", Dynamic, Optimistic, Server,
            100, 0);
        row("field_info", &E::rsfield_info, "select * from field_info", Dynamic, Optimistic, Server,
            100, 0);
        row("games2", &E::rsgames2, "select * from games2 order by date", Static, Optimistic,
            Server, 100, 0);
        row("partners", &E::rspartners, "select * from partners order by name", Static, Batch,
            Client, 100, 0);
        row("sticks", &E::rssticks, "select * from sticks", Static, Optimistic, Client, 400, 1);
        row("s_put1", &E::rss_put1, "select * from s_put1", Static, Batch, Client, 400, 5);
        row("s_put2", &E::rss_put2, "select * from s_put2", Static, Batch, Client, 400, 7);
        row("r_card", &E::rsr_card, "select * from r_card", Static, Optimistic, Client, 400, 2);
        // A hole's shot changes are stored with the round's save.
        row("Stat_rounds", &E::rsStat_rounds, "select * from Stat_rounds", Static, Batch, Server,
            100, 0);
        row("sticknames", &E::rssticknames, "select * from sticknames", Static, Optimistic, Server,
            100, 1);
        row("stat_sticks", &E::rsstat_sticks, "select * from stat_sticks", Static, Optimistic,
            Client, 400, 14);
        // The buffer command reads stat_rounds, the same table as Stat_rounds, so a command's name
        // need not match its table.
        row("buffer", &E::rsbuffer, "select * from stat_rounds", Static, Optimistic, Server, 100,
            0);
        row("stats", &E::rsstats, "select * from stats", Static, Optimistic, Client, 400, 34);
        row("encryp", &E::rsencryp, "select * from encryp", Static, Optimistic, Server, 100, 1);
        // The trailing space is part of the designed text and is compared exactly.
        row("hand", &E::rshand, "select hnd from HAND ", Static, Batch, Client, 100, 0);
        row("cryst_hand", &E::rscryst_hand, "select * from Cryst_hand", Static, Optimistic, Server,
            100, 0);
        // r_cost is the only command with a cache of 10.
        row("r_cost", &E::rsr_cost, "select * from r_cost", Dynamic, Optimistic, Server, 10, 0);
        row("cost", &E::rscost, "select * from cost", Static, Optimistic, Client, 400, 0);
    }

    void commands_have_their_designed_settings() {
        QFETCH(QString, command);
        QFETCH(RecordsetMember, member);
        QFETCH(QString, text);
        QFETCH(CursorType, cursor);
        QFETCH(LockType, lock);
        QFETCH(CursorLocation, location);
        QFETCH(int, cache);

        DataEnvironment& env = DataEnvironment1();
        // Applying the member pointer gives the very recordset that by_command must return, which
        // is checked by address.
        data::Recordset& rs = env.*member;
        QCOMPARE(env.by_command(command), &rs);
        QCOMPARE(DataEnvironment::designed_text(command), text);
        QCOMPARE(rs.command_text(), text);
        QCOMPARE(rs.cursor_type(), cursor);
        QCOMPARE(rs.lock_type(), lock);
        QCOMPARE(rs.cursor_location(), location);
        QCOMPARE(rs.cache_size(), cache);
        // Every recordset uses Connection1 rather than a connection of its own.
        QCOMPARE(&rs.connection(), &env.Connection1);
        // No recordset is opened by building or resetting the environment.
        QVERIFY(!rs.is_open());
    }

    void each_recordset_opens_and_reads_its_rows_data() {
        // Reuses the settings table, so both tests cover the same 19 recordsets; this test fetches
        // only member and rows.
        commands_have_their_designed_settings_data();
    }

    void each_recordset_opens_and_reads_its_rows() {
        QFETCH(RecordsetMember, member);
        QFETCH(int, rows);
        DataEnvironment& env = DataEnvironment1();
        // The shared connection is opened before the recordset, which runs its command through it.
        env.Connection1.open();
        data::Recordset& rs = env.*member;
        rs.open();
        QCOMPARE(rs.record_count(), rows);
        // An empty result sits at both BOF and EOF; a result with rows does not.
        QCOMPARE(rs.bof() && rs.eof(), rows == 0);
        int walked = 0;
        // move_first is called only when rows exist; the walk counts each row once until EOF.
        if (rows > 0) {
            for (rs.move_first(); !rs.eof(); rs.move_next())
                ++walked;
        }
        QCOMPARE(walked, rows);
        rs.close();
    }

    void commands_are_listed_in_their_designed_order() {
        const QStringList names = DataEnvironment::command_names();
        // 19 matches the rows of the settings table, which run in the same order from games to
        // cost.
        QCOMPARE(names.size(), 19);
        QCOMPARE(names.first(), QString("games"));
        QCOMPARE(names.last(), QString("cost"));
        for (const QString& name : names)
            QVERIFY(DataEnvironment1().by_command(name) != nullptr);
    }

    void unknown_command_has_no_recordset() {
        QCOMPARE(DataEnvironment1().by_command("rounds"), nullptr);
        QCOMPARE(DataEnvironment1().by_command(""), nullptr);
        QCOMPARE(DataEnvironment::designed_text("rounds"), QString());
        // Lookup ignores case: "stat_rounds" finds the command named Stat_rounds.
        QCOMPARE(DataEnvironment1().by_command("stat_rounds"), &DataEnvironment1().rsStat_rounds);
    }

    void connection_opens_the_tee_sync_data_source() {
        DataEnvironment& env = DataEnvironment1();
        QCOMPARE(env.Connection1.connection_string(),
                 QString("Provider=MSDASQL.1;Persist Security Info=False;Data Source=TeeSync;"
                         "Mode=ReadWrite;"));
        env.Connection1.open();
        QVERIFY(env.Connection1.is_open());
        env.rsencryp.open();
        // The single encryp row of a fresh database holds 0 in its seventh field.
        QCOMPARE(env.rsencryp.field(6).toInt(), 0);
        env.rsencryp.close();
    }

    void missing_data_source_is_a_data_access_error() {
        DataEnvironment& env = DataEnvironment1();
        try {
            // An explicit connection string naming a data source that is not configured must
            // throw.
            env.Connection1.open("Provider=MSDASQL.1;Persist Security Info=False;"
                                 "Data Source=NoTeeSync;Mode=ReadWrite;");
            QFAIL("opened a data source that does not exist");
        } catch (const data::DataError& e) {
            QVERIFY(!e.description().isEmpty());
        }
        // A failed open leaves the connection closed.
        QVERIFY(!env.Connection1.is_open());
    }

    // One user leaves a command text; the next opens without setting one and
    // gets that text's rows.
    void command_text_set_by_one_user_is_seen_by_the_next() {
        // Two cost rows are inserted with the later key first, so table order and date order give
        // different first rows.
        testsupport::TempOdbc::run_sql(
            db->database(),
            "INSERT INTO cost (date) VALUES ('20240502090000'), ('20240501083000');");
        DataEnvironment1().Connection1.open();

        // Sets a sorted text, then opens and closes, leaving that text on the shared recordset.
        auto first_user = [] {
            data::Recordset& rs = DataEnvironment1().rscost;
            rs.set_command_text("select * from cost order by date");
            rs.open();
            rs.close();
        };
        auto second_user = [] {
            // Finds the recordset by name and sets no text, so it runs whatever text the recordset
            // currently holds.
            data::Recordset* rs = DataEnvironment1().by_command("cost");
            rs->open();
            rs->move_first();
            const QString key = rs->field(0).toString();
            rs->close();
            return key;
        };
        QCOMPARE(second_user(), QString("20240502090000")); // designed text: table order
        first_user();
        QCOMPARE(DataEnvironment1().rscost.command_text(),
                 QString("select * from cost order by date"));
        // The text left by the first user sorts by date, so the earlier key now comes first.
        QCOMPARE(second_user(), QString("20240501083000"));

        reset_DataEnvironment1(); // a new run starts from the designed texts
        QCOMPARE(DataEnvironment1().rscost.command_text(), QString("select * from cost"));
    }

    void shared_instance_is_one_object() {
        // Every call returns the same object, so all users share its connection and recordsets.
        QCOMPARE(&DataEnvironment1(), &DataEnvironment1());
        DataEnvironment1().Connection1.open();
        DataEnvironment1().rsgames.open();
        reset_DataEnvironment1(); // closes everything without complaint
        QVERIFY(!DataEnvironment1().rsgames.is_open());
        QVERIFY(!DataEnvironment1().Connection1.is_open());
    }
};

QTEST_MAIN(TestDataEnvironment)
#include "test_data_environment.moc"
