/*
 * Tests the club statistics of stat_sticks on a TeeSync ODBC database restored fresh before each
 * test. It covers the text helpers percent_text and average_text, and the shot_length rule applied
 * to rows laid out like the shot query. It also covers run, which tallies shots by club slot and
 * fills the stat_sticks table. Helpers insert games2 rounds and Stat_rounds shots, and row reads
 * stat_sticks back in rowid order. Row r holds club slot r + 1, while Tally.clubs is indexed by
 * the slot itself.
 */
#include "desktop/statistics/core/stat_sticks.h"
#include "platform/data/connection.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>
#include <memory>

// The club statistics without windows: the length rule, the text forms, and
// the stat_sticks table they fill.
class TestStatSticks : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TeeSyncDatabase> db_;
    std::unique_ptr<data::Connection> conn_;

    // One shot: slot, type (1 long, 2 approach, 3 putt), before, after, unit,
    // past the hole, missed, sand trap, zero distance, fairway, penalty.
    struct Shot {
        // Date key of the games2 round the shot belongs to.
        QString key;
        int slot, type;
        QVariant before, after;
        QString unit = "Verges";
        bool past = false, missed = false, trap = false, zero = false;
        int fairway = 0, penalty = 0;
    };
    // Each field goes to its Stat_rounds column: past to beyong_hole, trap to ts, zero to dz, slot
    // to stickval, fairway to fairval, penalty to penval and type to shot_type_value.
    void add(const Shot& s, int hole = 1) {
        conn_->execute("insert into Stat_rounds (date, hole, before, after, unit, beyong_hole, "
                       "missed, ts, dz, stickval, fairval, penval, shot_type_value) values "
                       "(?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       {s.key, hole, s.before, s.after, s.unit, s.past, s.missed, s.trap, s.zero,
                        s.slot, s.fairway, s.penalty, s.type});
    }
    // conditionM 0, no partners and course X, so the blank clauses of run keep the round, while a
    // course clause for Y drops it.
    void add_round(const QString& key) {
        conn_->execute("insert into games2 (date, conditionM, PARTNERS, FC) values (?, 0, '', 'X')",
                       {key});
    }
    QVariantList row(int r) {
        return conn_->query("select * from stat_sticks order by rowid").at(r);
    }
    // The default range covers all of 2024 and the trailing clauses are blank, so no round is
    // filtered out; range_and_filters passes a course clause as the third.
    stat_sticks::Tally run(const QString& from = "20240101000000",
                           const QString& to = "20241231000000") {
        return stat_sticks::run(*conn_, {from, to, "ALL COURSES", "ALL PARTNERS", "ALL"}, " ", " ",
                                "");
    }

private slots:
    void initTestCase() { db_ = std::make_unique<testsupport::TeeSyncDatabase>(); }
    void init() {
        // The previous test's connection is closed before the database is restored, and a new one
        // is opened on the restored data.
        conn_.reset();
        db_->restore_fresh();
        conn_ = std::make_unique<data::Connection>("DSN=TeeSync;");
        conn_->open();
    }
    void cleanupTestCase() { conn_.reset(); }

    void text_forms_data() {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("whole");
        QTest::addColumn<QString>("percent");
        // Whole shares end in % and the others show one decimal without %: 1 of 8 gives 12.5, and
        // 2 of 3 (66.666…) is cut to 66.6, not rounded to 66.7.
        QTest::newRow("1 of 4") << 1 << 4 << " 25%";
        QTest::newRow("3 of 3") << 3 << 3 << " 100%";
        QTest::newRow("0 of 5") << 0 << 5 << " 0%";
        QTest::newRow("1 of 8") << 1 << 8 << " 12.5";
        QTest::newRow("2 of 3 is cut, not rounded") << 2 << 3 << " 66.6";
    }
    void text_forms() {
        QFETCH(int, part);
        QFETCH(int, whole);
        QFETCH(QString, percent);
        QCOMPARE(stat_sticks::percent_text(part, whole), percent);
    }

    void averages_data() {
        QTest::addColumn<double>("sum");
        QTest::addColumn<int>("counted");
        QTest::addColumn<QString>("text");
        // The average keeps five characters at most: 457 / 3 = 152.333… shows 152.3, and 2469 / 2
        // = 1234.5 shows 1234. with its point.
        QTest::newRow("152.333") << 457.0 << 3 << "152.3";
        QTest::newRow("87.5") << 175.0 << 2 << "87.5";
        QTest::newRow("210") << 420.0 << 2 << "210";
        QTest::newRow("1234.5 keeps its point") << 2469.0 << 2 << "1234.";
    }
    void averages() {
        QFETCH(double, sum);
        QFETCH(int, counted);
        QFETCH(QString, text);
        QCOMPARE(stat_sticks::average_text(sum, counted), text);
    }

    void lengths_data() {
        QTest::addColumn<QVariantList>("shot"); // positions of the shot query
        QTest::addColumn<int>("length");        // -1: does not count
        const auto shot = [](QVariant before, QVariant after, QString unit, bool past,
                             QVariant missed = false, QVariant trap = false, QVariant zero = false,
                             QVariant penalty = 0) {
            // The row has the 21 positions of the shot query, and any position not set stays null.
            QVariantList s(21);
            s[2] = before;
            s[3] = after;
            s[6] = past;
            s[7] = missed;
            s[8] = trap;
            s[9] = zero;
            s[15] = penalty;
            s[20] = unit;
            return s;
        };
        // Length is before minus after, or before plus after when the ball ended past the hole:
        // 250 leaving 150 gives 100, and 150 ending 10 past gives 160.
        QTest::newRow("yards 250 leaving 150") << shot(250, 150, "Yards", false) << 100;
        QTest::newRow("yards 150 ending 10 past") << shot(150, 10, "Verges", true) << 160;
        // With a feet unit (Pieds or Feets) the after distance counts a third: 30 leaving 6 gives
        // 30 - 2 = 28, and 32 when past.
        QTest::newRow("feet 30 leaving 6") << shot(30, 6, "Pieds", false) << 28;
        QTest::newRow("feet 30 ending 6 past") << shot(30, 6, "Feets", true) << 32;
        // A null after counts as 0, and an empty unit counts as yards.
        QTest::newRow("empty after counts 0") << shot(180, QVariant(), "Yards", false) << 180;
        QTest::newRow("empty unit is yards") << shot(200, 20, "", false) << 180;
        // A missed shot, a sand trap, a zero distance, a penalty of 3 or 4, a null missed or a
        // null before give no length; a penalty of 1 keeps it.
        QTest::newRow("missed") << shot(200, 20, "Yards", false, true) << -1;
        QTest::newRow("sand trap") << shot(200, 20, "Yards", false, false, true) << -1;
        QTest::newRow("zero distance") << shot(200, 20, "Yards", false, false, false, true) << -1;
        QTest::newRow("rules penalty")
            << shot(200, 20, "Yards", false, false, false, false, 3) << -1;
        QTest::newRow("out of bounds")
            << shot(200, 20, "Yards", false, false, false, false, 4) << -1;
        QTest::newRow("water still counts")
            << shot(200, 20, "Yards", false, false, false, false, 1) << 180;
        QTest::newRow("empty missed") << shot(200, 20, "Yards", false, QVariant()) << -1;
        QTest::newRow("empty before") << shot(QVariant(), 20, "Yards", false) << -1;
        QTest::newRow("feet half to even") << shot(10, 3, "Pieds", true) << 11;
    }
    void lengths() {
        QFETCH(QVariantList, shot);
        QFETCH(int, length);
        const auto got = stat_sticks::shot_length(stat_sticks::shot_of(shot));
        // No length becomes -1 to compare with the data column.
        QCOMPARE(got.value_or(-1), length);
    }

    // Two rounds: a driver with a counted, a missed and a penalty shot; a
    // wedge with only excluded shots; putts with any club and no-club shots
    // make no line; slot 14's row keeps what it held.
    void table() {
        // Marks the last stat_sticks row, which is slot 14's, so the test can check that run
        // leaves its c1 and c9 as they were.
        conn_->execute("update stat_sticks set c1 = 'old', c9 = 'old' where rowid = "
                       "(select max(rowid) from stat_sticks)");
        add_round("20240301080000");
        add_round("20240302080000");
        // Driver: 250 leaving 30 and 260 leaving 40 both give 220, the penalty 1 shot included.
        // The missed shot is counted without a length, so there are 3 shots, longest 220 and
        // average 440 / 2 = 220. Fairvals 1, 2 and 3 give 33.3% each.
        add({"20240301080000", 1, 1, 250, 30, "Verges", false, false, false, false, 1, 0}, 1);
        add({"20240301080000", 1, 1, 240, 60, "Verges", false, true, false, false, 2, 0}, 2);
        add({"20240302080000", 1, 1, 260, 40, "Verges", false, false, false, false, 3, 1}, 1);
        // Wedge, slot 9: the sand trap and the out-of-bounds shot are counted but give no length,
        // so row 8 shows 2 shots, longest 0 and no average.
        add({"20240302080000", 9, 2, 80, 0, "Verges", false, false, true, false, 0, 0}, 1);
        add({"20240302080000", 9, 2, 60, 5, "Verges", false, false, false, false, 0, 4}, 2);
        // A putt with the driver stays out of the driver's count, and slot 14's putt leaves row 13
        // untouched.
        add({"20240302080000", 1, 3, 20, 0, "Pieds", false, false, false, false, 0, 0}, 3);
        add({"20240302080000", 14, 3, 8, 0, "Pieds", false, false, false, false, 0, 0}, 3);
        // The slot 0 shot is counted in tally.clubs[0] but fills no row.
        add({"20240302080000", 0, 1, 200, 50, "Verges", false, false, false, false, 1, 0}, 4);
        const auto tally = run();
        QVERIFY(tally.found);
        QCOMPARE(tally.rounds, 2);
        QCOMPARE(tally.clubs[0].shots, 1);
        const QVariantList driver = row(0);
        QCOMPARE(driver.at(0).toString(), QString("Driver"));
        QCOMPARE(driver.mid(1, 9), (QVariantList{" 3", " 220", "220", " 33.3", " 33.3", " 33.3",
                                                 " 33.3", " 33.3", " 0%"}));
        // Columns 11 to 17 hold the title, the range, the course, partner and weather texts and
        // the number of rounds.
        QCOMPARE(driver.mid(11, 7),
                 (QVariantList{"STATISTIQUES SUR VOS BÂTONS DE 2024-01-01 00:00:00",
                               "2024-01-01 00:00:00", "2024-12-31 00:00:00", "ALL COURSES",
                               "ALL PARTNERS", "ALL", 2}));
        // Only excluded shots: counted but no length, no average.
        QCOMPARE(row(8).mid(1, 9),
                 (QVariantList{" 2", " 0", "", " 0%", " 0%", " 0%", " 0%", " 50%", " 50%"}));
        // No shot at all.
        QCOMPARE(row(4).mid(1, 9), (QVariantList{0, 0, 0, 0, 0, 0, 0, 0, 0}));
        // Row 13 still holds the marks set before run.
        QCOMPARE(row(13).at(1).toString(), QString("old"));
        QCOMPARE(row(13).at(9).toString(), QString("old"));
        QCOMPARE(row(13).at(0).toString(), QString("Putter"));
    }

    // Where the shots went, by fairval (1 fairway, 2 left, 3 right): columns 4
    // fairway, 5 right and 6 left, told apart by shares that differ.
    void directions_data() {
        QTest::addColumn<QList<int>>("fairvals");
        QTest::addColumn<QVariantList>("shares"); // fairway, right, left
        QTest::newRow("more to the left")
            << QList<int>{1, 2, 2, 3} << QVariantList{" 25%", " 25%", " 50%"};
        QTest::newRow("more to the right")
            << QList<int>{3, 3, 3, 2} << QVariantList{" 0%", " 75%", " 25%"};
        // Fairval 0 counts in the total but in no direction, so one right shot out of two gives
        // 50%.
        QTest::newRow("right only") << QList<int>{3, 0} << QVariantList{" 0%", " 50%", " 0%"};
    }
    void directions() {
        QFETCH(QList<int>, fairvals);
        QFETCH(QVariantList, shares);
        add_round("20240301080000");
        // Each shot goes on its own hole of the same round.
        int hole = 0;
        for (int fairway : fairvals)
            add({"20240301080000", 1, 1, 250, 30, "Verges", false, false, false, false, fairway, 0},
                ++hole);
        const auto tally = run();
        QCOMPARE(tally.clubs[1].shots, fairvals.size());
        QCOMPARE(row(0).mid(4, 3), shares);
    }

    void putts_only_find_nothing() {
        add_round("20240301080000");
        add({"20240301080000", 3, 3, 20, 0, "Pieds"});
        const auto tally = run();
        QVERIFY(!tally.found);
        QCOMPARE(tally.rounds, 0);
        // Column 17, the round count, and column 1, the shot count, stay 0 when only putts are
        // found.
        QCOMPARE(row(0).at(17).toInt(), 0);
        QCOMPARE(row(0).at(1).toInt(), 0);
    }

    // Rounds outside the range (bounds included) or filtered out count nothing.
    void range_and_filters() {
        add_round("20240301080000");
        add_round("20240401080000");
        add({"20240301080000", 2, 1, 200, 20});
        add({"20240401080000", 2, 1, 100, 20});
        // from and to both equal the April round's key, so the bounds are inclusive and only that
        // shot counts: 100 leaving 20 gives a longest of 80.
        auto t = stat_sticks::run(*conn_, {"20240401080000", "20240401080000", "", "", ""}, " ",
                                  " ", "");
        QCOMPARE(t.clubs[2].shots, 1);
        QCOMPARE(t.clubs[2].longest, 80);
        // A course clause for Y matches neither round, since both have course X, so nothing is
        // found.
        t = stat_sticks::run(*conn_, {"20240101080000", "20241201080000", "", "", ""}, " ", " ",
                             " AND GAMES2.FC = 'Y'");
        QVERIFY(!t.found);
    }
};

// Runs the tests under a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(TestStatSticks)
#include "test_stat_sticks.moc"
