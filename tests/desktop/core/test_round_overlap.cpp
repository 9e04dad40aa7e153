// Two programs' saves of one stored round that overlap: the first is held
// between its check of the hole's shots and its writes while the second
// runs, on a connection of its own and in a thread of its own. The round's
// saves follow each other: the second waits for the first, then finds the
// hole's shots changed and is refused; the hole keeps one shot 1, the first
// program's. On SQLite, PostgreSQL and MariaDB.
#include "desktop/rounds/core/round_saving.h"
#include "desktop/rounds/core/shot_commands.h"
#include "desktop/rounds/core/shot_rules.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "tests/support/schema_file.h"
#include "tests/support/server_database.h"
#include "tests/support/wait_limit.h"

#include <QtTest>
#include <chrono>
#include <future>
#include <memory>

using data::CursorLocation;
using data::CursorType;
using data::LockType;
namespace col = shot_rules::col;

namespace {

const QString round_key = "20240615083000";
constexpr int hole = 3;

// One program with the round open: its rows and the hole's shots as read,
// on a connection of its own.
struct Program {
    data::Connection connection;
    data::Recordset games{connection, "games",
                          "select * from games where date = '" + round_key + "'",
                          CursorType::Dynamic};
    data::Recordset games2{connection, "games2",
                           "select * from games2 where date = '" + round_key + "'"};
    data::Recordset cost{connection, "cost", "select * from cost where date = '" + round_key + "'"};
    data::Recordset shots{connection,
                          "Stat_rounds",
                          shot_rules::hole_query(round_key, hole),
                          CursorType::Static,
                          LockType::BatchOptimistic,
                          CursorLocation::Server};

    explicit Program(const QString& connection_text) : connection(connection_text) {
        connection.open();
        read_round();
    }
    // The round's rows and the hole's shots read (again) as stored now.
    void read_round() {
        for (data::Recordset* rs : {&games, &games2, &cost, &shots}) {
            if (rs->is_open())
                rs->close();
            rs->forget_set_aside();
            rs->open();
        }
        for (data::Recordset* rs : {&games, &games2, &cost})
            rs->move_first();
    }
    // The golfer's work on the shot numbered number: removed, or given
    // the type Approach.
    void work_on_shot(const QString& work, int number) {
        shot_rules::HoleView view{round_key, hole, "400", "4", false};
        shots.move_first();
        shots.move(number - 1);
        if (work == "remove") {
            QVERIFY(shot_commands::delete_shot(shots, view, false).deleted);
        } else {
            shot_commands::pick_shot_type(shots, 2, false);
            shots.update();
        }
    }
    // The golfer records shot 1 of the hole, a long shot with club 1.
    void record_first_shot(int remaining) {
        shots.add_new();
        shots.set_field(col::date, round_key);
        shots.set_field(col::hole, hole);
        shots.set_field(col::shot, 1);
        shots.set_field(col::stickval, 1);
        shots.set_field(col::shot_type_value, 1);
        shots.set_field(col::after, remaining);
        shots.update();
    }
    void save() {
        round_saving::RoundHeader header;
        header.course_code = "PINE-1";
        header.course_name = "Pine";
        round_saving::store_header({connection, games, games2, cost}, header, &shots);
    }
};

// What became of a save: "stored", "shots changed" or the failure's text.
QString outcome_of(Program& program) {
    try {
        program.save();
        return "stored";
    } catch (const round_saving::ShotsChanged&) {
        return "shots changed";
    } catch (const data::DataError& e) {
        return e.description();
    }
}

// A database of the server's with the round stored (no shot yet), and the
// connection text of its programs.
struct RoundDatabase {
    testsupport::ServerDatabase db;
    explicit RoundDatabase(const QString& server)
        : db(server == "mariadb" ? QString("mariadb-teesync") : server) {}
    void make() const {
        const QString server = db.server();
        db.run_sql(testsupport::schema_statements(server == "sqlite" ? SCHEMA_SQL
                                                  : db.is_mariadb()  ? MARIADB_SCHEMA_SQL
                                                                     : POSTGRESQL_SCHEMA_SQL));
        db.run_sql({"insert into games (date, course_name, CODEF) values ('" + round_key +
                        "', 'Pine', 'PINE-1')",
                    "insert into games2 (date, FC) values ('" + round_key + "', 'PINE-1')",
                    "insert into cost (date, fg, cm, vt, ft, ba, tee, tex, nrt, lg, bs, ln, au) "
                    "values ('" +
                        round_key + "', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"});
    }
    // SQLite waits for another program's lock as long as the data source
    // says: long enough for the other save to end.
    QString connection_text() const {
        return db.connection_string() +
               (db.server() == "sqlite" ? QString("Timeout=%1;").arg(testsupport::wait_limit_ms / 4)
                                        : QString());
    }
};

// The hole's shots as stored: each "number:type" in shot order.
QString stored_shots(data::Connection& c) {
    QStringList shots;
    for (const QVariantList& r :
         c.query("select shot, shot_type_value from Stat_rounds where date = ? and hole = ? "
                 "order by shot",
                 {round_key, hole}))
        shots << QString("%1:%2").arg(r[0].toInt()).arg(r[1].toInt());
    return shots.join(' ');
}

} // namespace

class TestRoundOverlap : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { round_saving::between_check_and_write() = nullptr; }

    void the_later_save_waits_and_is_refused_data() { testsupport::add_server_rows(); }
    void the_later_save_waits_and_is_refused() {
        QFETCH(QString, server);
        RoundDatabase round(server);
        SKIP_WITHOUT_SERVER(round.db);
        round.make();
        Program first(round.connection_text());
        Program second(round.connection_text());
        first.record_first_shot(150);
        second.record_first_shot(200);

        // The second save runs while the first is held after its check; the
        // first goes on once the second has ended, or has waited a second.
        std::future<QString> second_outcome;
        round_saving::between_check_and_write() = [&] {
            round_saving::between_check_and_write() = nullptr;
            second_outcome = std::async(std::launch::async, [&] { return outcome_of(second); });
            second_outcome.wait_for(std::chrono::seconds(1));
        };
        QCOMPARE(outcome_of(first), QString("stored"));
        QVERIFY(second_outcome.valid());
        QVERIFY(second_outcome.wait_for(std::chrono::milliseconds(testsupport::wait_limit_ms)) ==
                std::future_status::ready);
        QCOMPARE(second_outcome.get(), QString("shots changed"));

        const auto stored = first.connection.query(
            "select shot, after from Stat_rounds where date = ? and hole = ?", {round_key, hole});
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0][0].toInt(), 1);
        QCOMPARE(stored[0][1].toInt(), 150);
    }

    // Two programs read the hole's six shots; the other removes one and
    // stores, then this one changes that shot (or the other way round) and
    // chooses OK: refused and told every time, whatever the timing, and the
    // hole keeps what the other stored. Fifty times on each server.
    void a_shot_gone_or_changed_is_found_every_time_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("other_work");
        QTest::addColumn<QString>("this_work");
        QTest::addColumn<QString>("kept");
        for (const char* server : {"sqlite", "postgresql", "mariadb"}) {
            QTest::addRow("%s, a removed shot changed", server) << QString(server) << "remove"
                                                                << "change"
                                                                << "1:1 2:1 3:1 4:1 5:3";
            QTest::addRow("%s, a changed shot removed", server) << QString(server) << "change"
                                                                << "remove"
                                                                << "1:1 2:1 3:2 4:1 5:1 6:3";
        }
    }
    void a_shot_gone_or_changed_is_found_every_time() {
        QFETCH(QString, server);
        QFETCH(QString, other_work);
        QFETCH(QString, this_work);
        QFETCH(QString, kept);
        RoundDatabase round(server);
        SKIP_WITHOUT_SERVER(round.db);
        round.make();
        Program other(round.connection_text());
        Program self(round.connection_text());
        QStringList insert_shots;
        for (int shot = 1; shot <= 6; ++shot)
            insert_shots << QString("insert into Stat_rounds (date, hole, shot, stickval, "
                                    "shot_type_value, after) values ('%1', %2, %3, %4, %5, %6)")
                                .arg(round_key)
                                .arg(hole)
                                .arg(shot)
                                .arg(shot == 6 ? 14 : 1)
                                .arg(shot == 6 ? 3 : 1)
                                .arg(300 - 50 * shot);
        for (int run = 1; run <= 50; ++run) {
            round.db.run_sql(QStringList{"delete from Stat_rounds"} + insert_shots);
            other.read_round();
            self.read_round();
            other.work_on_shot(other_work, 3);
            QCOMPARE(outcome_of(other), QString("stored"));
            self.work_on_shot(this_work, 3);
            const QString outcome = outcome_of(self);
            QVERIFY2(outcome == "shots changed",
                     qPrintable(QString("run %1: %2").arg(run).arg(outcome)));
            QCOMPARE(stored_shots(self.connection), kept);
        }
    }

    // The check of the hole's shots reads them as stored when it runs, not
    // as the save's transaction first saw the database: a plain read before
    // it in the same transaction (MariaDB's repeatable read then keeps that
    // snapshot) does not let another program's change to another shot of
    // the hole pass.
    void the_check_reads_the_shots_as_stored_now_data() {
        QTest::addColumn<QString>("server");
        QTest::newRow("postgresql") << "postgresql";
        QTest::newRow("mariadb") << "mariadb";
    }
    void the_check_reads_the_shots_as_stored_now() {
        QFETCH(QString, server);
        RoundDatabase round(server);
        SKIP_WITHOUT_SERVER(round.db);
        round.make();
        round.db.run_sql({"insert into Stat_rounds (date, hole, shot, stickval, shot_type_value) "
                          "values ('" +
                              round_key + "', 3, 1, 1, 1)",
                          "insert into Stat_rounds (date, hole, shot, stickval, shot_type_value) "
                          "values ('" +
                              round_key + "', 3, 2, 1, 1)"});
        Program self(round.connection_text());
        self.work_on_shot("change", 2);
        data::Transaction outer(self.connection);
        QCOMPARE(stored_shots(self.connection), QString("1:1 2:1")); // the snapshot
        // The other program changes shot 1 of the hole and stores it.
        round.db.run_sql({"update Stat_rounds set shot_type_value = 2 where shot = 1"});
        QCOMPARE(outcome_of(self), QString("shots changed"));
    }
};

QTEST_MAIN(TestRoundOverlap)
#include "test_round_overlap.moc"
