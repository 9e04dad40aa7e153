/*
 * Tests round_saving without a window, through the shared DataEnvironment1 connection and its
 * games, games2 and cost recordsets on a fresh database. Each slot opens that database in init. It
 * starts a round or plants rows, calls round_saving functions, and then checks the stored rows
 * with queries keyed by one fixed round key. Writes reach the database through store_header, or
 * through store_missing_cost_row, so the checks follow those calls. cleanup resets the environment
 * and clears the dialog seam, so each slot starts with closed recordsets and no planted answers.
 */
#include "desktop/rounds/core/round_columns.h"
#include "desktop/rounds/core/round_saving.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/data/data_error.h"
#include "platform/ui/dialogs.h"
#include "tests/desktop/core/fresh_teesync.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>
#include <memory>

namespace {

// Every round a test creates or queries uses this key, and row() and count() filter on it.
const QString key = "20240315083000";

// Eleven different counts, so that a count written to another's column shows.
round_saving::HoleEntry distinct_entry() {
    // The expected mapping is: long, approach, putts, penalties and missed (10) go to games;
    // fairway (8), sand trap (9) and recovery (11) go to games2.
    round_saving::HoleEntry e;
    e.counts.long_shots = 1;
    e.counts.approach = 2;
    e.counts.putts = 3;
    e.counts.penalty_rules = 4;
    e.counts.penalty_water = 5;
    e.counts.penalty_out_of_bounds = 6;
    e.counts.penalty_lost_ball = 7;
    e.position.fairway = 8;
    e.position.sand_trap = 9;
    e.position.missed = 10;
    e.position.recovery = 11;
    return e;
}

// The partner codes {12, 5} are expected to be written as " 12- 5-", in chosen order. Conditions 2
// and temperature -5 appear in games2.
round_saving::RoundHeader header() {
    round_saving::RoundHeader h;
    h.course_code = "PV-3";
    h.course_name = "Pine Valley";
    h.conditions = 2;
    h.temperature = -5;
    h.partner_codes = {12, 5};
    return h;
}

} // namespace

// Saving a round without a window: the rounds core writes each count into
// its own column, stores the round's rows together or not at all, and starts
// the rows a stored round lacks.
class TestRoundSaving : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TeeSyncDatabase> db;

    // The one shared environment, reset in cleanup.
    static DataEnvironment& env() { return DataEnvironment1(); }
    // Bundles the connection and the three recordsets in the order RoundRows takes them.
    static round_saving::RoundRows rows() {
        return {env().Connection1, env().rsgames, env().rsgames2, env().rscost};
    }
    // Returns the first result row. QList::value gives an empty list when nothing matches.
    static QVariantList row(const QString& sql) {
        return env().Connection1.query(sql, {key}).value(0);
    }
    // value(0).value(0) yields an invalid QVariant, which reads 0, when the query returns no row.
    static int count(const QString& table) {
        return env()
            .Connection1.query("select count(*) from " + table + " where date = ?", {key})
            .value(0)
            .value(0)
            .toInt();
    }
    // A new round with its key, as the round-entry window starts it.
    static void start_new_round() {
        // rsgames is opened before round_saving works on it. The key is stamped after the new
        // round is started.
        env().rsgames.open();
        round_saving::start_new_round(rows());
        round_saving::stamp_round_key(rows(), key);
    }

private slots:
    // The seam is in place before the database is opened. open_fresh_teesync fills the db member.
    void init() {
        testsupport::use_test_seam();
        testsupport::open_fresh_teesync(db);
    }
    // Resetting the environment closes its recordsets, so the next slot starts from scratch.
    void cleanup() {
        reset_DataEnvironment1();
        ui::seam::clear();
    }

    void saves_a_new_round_data() {
        QTest::addColumn<int>("hole");
        QTest::newRow("hole 1") << 1;
        QTest::newRow("hole 9") << 9;
        QTest::newRow("hole 18") << 18;
    }
    void saves_a_new_round() {
        QFETCH(int, hole);
        start_new_round();
        // The counts are only placed on the recordsets; the queries below find them after
        // store_header.
        round_saving::store_hole_counts(rows(), hole, distinct_entry());
        round_saving::store_header(rows(), header());

        const QString h = QString::number(hole);
        // Missed shots (10) land in games beside the seven counts, between the penalties and the
        // course fields.
        QCOMPARE(row("select hole_long_count_" + h + ", hole_approach_count_" + h +
                     ", hole_putt_count_" + h + ", hole_rules_penalties_" + h +
                     ", hole_water_penalties_" + h + ", hole_out_of_bounds_penalties_" + h +
                     ", hole_lost_ball_penalties_" + h + ", hole_missed_shots_" + h +
                     ", CODEF, course_name from games where date = ?"),
                 (QVariantList{1, 2, 3, 4, 5, 6, 7, 10, "PV-3", "Pine Valley"}));
        QCOMPARE(row("select hole_fairway_shots_" + h + ", hole_sand_trap_shots_" + h +
                     ", hole_recovery_shots_" + h +
                     ", conditionM, temperature, FC, PARTNERS from games2 where date = ?"),
                 (QVariantList{8, 9, 11, 2, -5, "PV-3", " 12- 5-"}));
        // The new cost row is expected once, with its twelve amounts adding to 0.
        QCOMPARE(row("select fg + cm + vt + ft + ba + tee + tex + nrt + lg + bs + ln + au, "
                     "count(*) from cost where date = ?"),
                 (QVariantList{0, 1}));
        // The other holes are not written.
        const QString other = QString::number(hole == 18 ? 17 : hole + 1);
        // The neighbouring hole's columns must read NULL rather than 0, so store_hole_counts
        // writes only the hole it is given.
        const QVariantList games = row("select hole_long_count_" + other + ", hole_missed_shots_" +
                                       other + " from games where date = ?");
        QVERIFY(games.value(0).isNull() && games.value(1).isNull());
        QVERIFY(row("select hole_sand_trap_shots_" + other + " from games2 where date = ?")
                    .value(0)
                    .isNull());
    }

    // A later save of the same round changes its stored rows; it adds none.
    void saving_again_updates_the_rows() {
        // The first store_header stores the round. The second must update those rows rather than
        // add new ones.
        start_new_round();
        round_saving::store_header(rows(), header());
        round_saving::HoleEntry e = distinct_entry();
        // A sand trap count of 0 must be stored as 0, not left NULL. The missed count of 3 differs
        // from distinct_entry, so the update is visible.
        e.position.sand_trap = 0;
        e.position.missed = 3;
        round_saving::store_hole_counts(rows(), 4, e);
        round_saving::store_header(rows(), header());
        QCOMPARE(count("games"), 1);
        QCOMPARE(count("games2"), 1);
        QCOMPARE(count("cost"), 1);
        QCOMPARE(row("select hole_missed_shots_4 from games where date = ?"), (QVariantList{3}));
        QCOMPARE(row("select hole_sand_trap_shots_4 from games2 where date = ?"),
                 (QVariantList{0}));
    }

    // The partner list written: the stored list keeps its order (a code
    // whose partner the window no longer lists, removed since, keeps its
    // place), the partners newly chosen follow in list order, each code once.
    void writes_the_partner_list_data() {
        // chosen is the header's partner_codes, listed is listed_codes, stored is the PARTNERS
        // text already on the row, and written is what the save must leave. Codes absent from
        // listed, such as 780, are kept where they stood. Listed codes that are not chosen drop
        // out.
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::newRow("chosen only") << QList<int>{12, 5} << QList<int>{5, 12, 40} << " 40-"
                                     << " 12- 5-";
        QTest::newRow("removed partner kept") << QList<int>{12} << QList<int>{5, 12} << " 12- 780-"
                                              << " 12- 780-";
        QTest::newRow("stored order kept") << QList<int>{5, 12} << QList<int>{5, 12} << " 12- 5-"
                                           << " 12- 5-";
        QTest::newRow("newly chosen after the stored")
            << QList<int>{5, 12, 40} << QList<int>{5, 12, 40} << " 12- 5-"
            << " 12- 5- 40-";
        QTest::newRow("removed partner keeps its place")
            << QList<int>{12} << QList<int>{5, 12} << " 780- 12-"
            << " 780- 12-";
        // 5 is listed but not chosen, so it leaves. 780 is not listed and keeps its place before
        // 12.
        QTest::newRow("a code unchosen drops out")
            << QList<int>{12} << QList<int>{5, 12} << " 5- 780- 12-"
            << " 780- 12-";
        QTest::newRow("removed partner stored twice, kept once")
            << QList<int>{12} << QList<int>{5, 12} << " 780- 12- 780-"
            << " 780- 12-";
        // 780 is chosen though not listed. Its two stored copies and the choice collapse to one.
        QTest::newRow("removed partner stored twice and chosen")
            << QList<int>{780} << QList<int>{5} << " 780- 780-"
            << " 780-";
        QTest::newRow("a code chosen twice once") << QList<int>{780, 780} << QList<int>{780} << ""
                                                  << " 780-";
        // Nothing chosen: the listed 5 drops out, leaving empty text.
        QTest::newRow("none") << QList<int>{} << QList<int>{5} << " 5-"
                              << "";
    }
    void writes_the_partner_list() {
        QFETCH(QList<int>, chosen);
        QFETCH(QList<int>, listed);
        QFETCH(QString, stored);
        QFETCH(QString, written);
        start_new_round();
        round_saving::RoundHeader h = header();
        h.partner_codes = chosen;
        h.listed_codes = listed;
        // Planted only on the games2 recordset, as if read from the database, before the save.
        env().rsgames2.set_field(round_columns::games2_partners, stored);
        round_saving::store_header(rows(), h);
        QCOMPARE(row("select PARTNERS from games2 where date = ?").value(0).toString(), written);
    }

    // A refused write of one of the three rows stores none of them.
    void a_refused_row_stores_none_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("games2") << "games2";
        QTest::newRow("games") << "games";
        QTest::newRow("cost") << "cost";
    }
    void a_refused_row_stores_none() {
        QFETCH(QString, table);
        // The SQLite trigger aborts every insert into the chosen table, so the new round's row for
        // that table is refused.
        env().Connection1.execute("create trigger refuse before insert on " + table +
                                  " begin select raise(abort, 'refused'); end");
        start_new_round();
        round_saving::store_hole_counts(rows(), 1, distinct_entry());
        // After the DataError, all three counts are 0. The inserts into the other two tables are
        // not kept either.
        QVERIFY_THROWS_EXCEPTION(data::DataError, round_saving::store_header(rows(), header()));
        QCOMPARE(count("games"), 0);
        QCOMPARE(count("games2"), 0);
        QCOMPARE(count("cost"), 0);
    }

    // Opening a stored round: a missing games2 or cost row is started with
    // the key (the cost row with its twelve amounts 0) and stored with the
    // next save; rows that exist are found, whatever round comes first.
    void starts_the_missing_rows_data() {
        QTest::addColumn<bool>("games2_stored");
        QTest::addColumn<bool>("cost_stored");
        QTest::newRow("both stored") << true << true;
        QTest::newRow("no games2 row") << false << true;
        QTest::newRow("no cost row") << true << false;
        QTest::newRow("neither") << false << false;
    }
    void starts_the_missing_rows() {
        QFETCH(bool, games2_stored);
        QFETCH(bool, cost_stored);
        auto& c = env().Connection1;
        // An earlier round with its own games2 and cost rows comes before the key. A lookup that
        // took the first row would pick up that round's values.
        c.execute("insert into games (date) values ('20230101080000'), (?)", {key});
        c.execute("insert into games2 (date) values ('20230101080000')");
        c.execute("insert into cost (date, fg) values ('20230101080000', 40)");
        // conditionM 3 and fg 25 mark rows that already exist, so the checks below can tell a
        // found row from a started one.
        if (games2_stored)
            c.execute("insert into games2 (date, conditionM) values (?, 3)", {key});
        if (cost_stored)
            c.execute("insert into cost (date, fg) values (?, 25)", {key});
        env().rsgames.open();
        env().rsgames2.open();
        env().rscost.open();
        // rsgames is placed on the round before the missing rows are looked for.
        round_saving::position_on_key(env().rsgames, key);

        const auto started = round_saving::start_missing_rows(rows(), key);
        QCOMPARE(started.games2, !games2_stored);
        QCOMPARE(started.cost, !cost_stored);
        QCOMPARE(env().rsgames2.field(0).toString(), key);
        QCOMPARE(env().rscost.field(0).toString(), key);
        // A found cost row keeps its 25. A started one has amounts of 0.
        QCOMPARE(env().rscost.field(1).toInt(), cost_stored ? 25 : 0);
        // The header's conditions of 2 overwrite the stored 3, and any started rows are inserted
        // by this save.
        round_saving::store_header(rows(), header());
        QCOMPARE(count("games2"), 1);
        QCOMPARE(row("select conditionM from games2 where date = ?"), (QVariantList{2}));
        QCOMPARE(row("select fg, cm, au from cost where date = ?"),
                 (QVariantList{cost_stored ? 25 : 0, 0, 0}));
        // The earlier round's cost row is untouched.
        QCOMPARE(c.query("select fg from cost where date = '20230101080000'").value(0),
                 (QVariantList{40}));
    }

    // Open passes the list's row of the round: the round is found there, and
    // found by its key when the row holds another round or is out of range.
    void finds_a_round_from_a_likely_row_data() {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<int>("likely_row");
        QTest::addColumn<bool>("found");
        // likely_row is the row the list gives. Here 1 names the key's own row, 2 another round's
        // row, 7 a row past the three that exist, and -1 no row.
        QTest::newRow("on its row") << key << 1 << true;
        QTest::newRow("another round's row") << key << 2 << true;
        QTest::newRow("past the end") << key << 7 << true;
        QTest::newRow("no row given") << key << -1 << true;
        QTest::newRow("no such round") << QString("20250101000000") << 1 << false;
    }
    void finds_a_round_from_a_likely_row() {
        QFETCH(QString, wanted);
        QFETCH(int, likely_row);
        QFETCH(bool, found);
        env().Connection1.execute("insert into games (date) values ('20230101080000'), (?), "
                                  "('20240401090000')",
                                  {key});
        env().rsgames.open();
        // Moving to the last row, which is another round, leaves the recordset away from the
        // wanted one before the search.
        env().rsgames.move_last();
        QCOMPARE(round_saving::position_on_key(env().rsgames, wanted, likely_row), found);
        // A round that is not found leaves rsgames at eof.
        if (found)
            QCOMPARE(env().rsgames.field(0).toString(), wanted);
        else
            QVERIFY(env().rsgames.eof());
    }

    // The header loader's missing cost row is stored at once, cost on it.
    void stores_a_missing_cost_row_at_once() {
        env().rscost.open();
        // Stores at once, without store_header, as the checks straight after show.
        round_saving::store_missing_cost_row(env().rscost, key);
        QCOMPARE(row("select fg + cm + vt + ft + ba + tee + tex + nrt + lg + bs + ln + au, "
                     "count(*) from cost where date = ?"),
                 (QVariantList{0, 1}));
        // The recordset is left on the new row, which carries the key.
        QCOMPARE(env().rscost.field(0).toString(), key);
    }
};

QTEST_MAIN(TestRoundSaving)
#include "test_round_saving.moc"
