/*
 * Tests the putt statistics: the before and after distance classes, and the tally a games2 row
 * gives (putt counts by class and class-to-class moves). It also covers the rating and number
 * texts, sums over many rounds, and the s_put1 and s_put2 work tables in both languages for one
 * round or a range. Failures must leave both tables unchanged, and a walk covers a date range of
 * rounds with filter fragments. The TeeSync database is made once; each test opens its own
 * connection, and cleanup drops it and restores the fresh database, so rows written in one test
 * never reach the next.
 */
#include "desktop/rounds/core/round_columns.h"
#include "desktop/statistics/core/putt_statistics.h"
#include "platform/data/data_error.h"
#include "tests/support/failing_write.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>

using namespace putt_statistics;

namespace {

// A games2 row (203 columns) whose putt blocks are given as
// "hole:first,after1,...": "3:30,5,0" puts 30, 5, 0 into hole 3's block.
QVariantList games2_row(const QStringList& blocks, const QString& key = "20260601080000") {
    // All 203 cells start at 0 with the key in c0. Each value lands at games2_putt_block(hole)
    // plus its index, and "null" becomes a null QVariant. Holes not named keep a block of zeros.
    QVariantList row(203, 0);
    row[0] = key;
    for (const QString& block : blocks) {
        const int hole = block.section(':', 0, 0).toInt();
        const QStringList values = block.section(':', 1).split(',');
        for (int i = 0; i < values.size(); ++i)
            row[round_columns::games2_putt_block(hole) + i] =
                values[i] == "null" ? QVariant() : QVariant(values[i].toInt());
    }
    return row;
}

// Non-zero cells of a tally as "r,c=n" (count) and "a>b=n" (moves).
QStringList cells(const PuttTally& t) {
    // Counts are listed before moves, with rows and columns ascending from 1, the order the
    // expected lists use. Index 0 of either table is never listed.
    QStringList out;
    for (int r = 1; r <= max_putts_recorded; ++r)
        for (int c = 1; c <= class_count; ++c)
            if (t.count[r][c])
                out << QString("%1,%2=%3").arg(r).arg(c).arg(t.count[r][c]);
    for (int a = 1; a <= class_count; ++a)
        for (int b = 1; b <= class_count; ++b)
            if (t.moves[a][b])
                out << QString("%1>%2=%3").arg(a).arg(b).arg(t.moves[a][b]);
    return out;
}

// Reads column c<column> of the row-th row, counting from 0 in rowid order; the work tables name
// their columns c0, c1 and on.
QVariant cell(data::Connection& c, const QString& table, int row, int column) {
    return c
        .query(QString("select c%1 from %2 order by rowid limit 1 offset %3")
                   .arg(column)
                   .arg(table)
                   .arg(row))
        .value(0)
        .value(0);
}

} // namespace

class TestPuttStatistics : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TeeSyncDatabase> db;
    std::unique_ptr<data::Connection> conn;

    // Inserts the filter columns, then sets each hole's six named putt columns from the same
    // games2_row layout, one update per hole. Range rounds therefore use the block notation of the
    // other tests, and holes without a block get zeros.
    void add_round(const QString& key, const QVariant& weather, const QVariant& partners,
                   const QString& course, const QStringList& blocks) {
        conn->execute("insert into games2 (date, conditionM, PARTNERS, FC) values (?, ?, ?, ?)",
                      {key, weather, partners, course});
        const QVariantList row = games2_row(blocks);
        for (int hole = 1; hole <= 18; ++hole) {
            QStringList sets;
            QVariantList values;
            sets << QString("hole_first_putt_distance_%1 = ?").arg(hole);
            values << row[round_columns::games2_putt_block(hole)];
            for (int j = 1; j <= 5; ++j) {
                sets << QString("hole_putt_after_distance_%1_%2 = ?").arg(hole).arg(j);
                values << row[round_columns::games2_putt_block(hole) + j];
            }
            values << key;
            conn->execute("update games2 set " + sets.join(", ") + " where date = ?", values);
        }
    }

private slots:
    void initTestCase() { db = std::make_unique<testsupport::TeeSyncDatabase>(); }
    void init() {
        conn = std::make_unique<data::Connection>("DSN=TeeSync;");
        conn->open();
    }
    void cleanup() {
        conn.reset();
        db->restore_fresh();
    }

    void distance_classes_data() {
        QTest::addColumn<int>("feet");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // Rows are {feet, before, after}. Before-classes step at 50, 40, 30, 20, 10 and 5 feet,
        // with 7 below that. After-classes step at 25, 20, 15, 10, 5 and 2 feet, with 7 below
        // that. Negative distances fall in class 7 for both.
        const int rows[][3] = {
            {60, 1, 1}, {50, 1, 1}, {49, 2, 1}, {40, 2, 1}, {39, 3, 1}, {30, 3, 1}, {29, 4, 1},
            {25, 4, 1}, {24, 4, 2}, {20, 4, 2}, {19, 5, 3}, {15, 5, 3}, {14, 5, 4}, {10, 5, 4},
            {9, 6, 5},  {5, 6, 5},  {4, 7, 6},  {2, 7, 6},  {1, 7, 7},  {0, 7, 7},  {-3, 7, 7}};
        for (const auto& r : rows)
            QTest::addRow("%d feet", r[0]) << r[0] << r[1] << r[2];
    }
    void distance_classes() {
        QFETCH(int, feet);
        QFETCH(int, before);
        QFETCH(int, after);
        QCOMPARE(dist_class_before(feet), before);
        QCOMPARE(dist_class_after(feet), after);
    }

    void count_putts_data() {
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("has_data");
        // 30 feet is before-class 3 and takes two putts, giving the count 2,3. Each move pairs one
        // distance's before-class with the next distance's after-class: 30 to 5 is 3>5, and 5
        // (before-class 6) to 0 is 6>7.
        QTest::newRow("two putts from 30 feet")
            << QStringList{"1:30,5,0"} << QStringList{"2,3=1", "3>5=1", "6>7=1"} << true;
        QTest::newRow("one putt from 8 feet")
            << QStringList{"4:8,0"} << QStringList{"1,6=1", "6>7=1"} << true;
        // A first distance of 0 or less skips the hole whatever follows, so has_data stays false.
        QTest::newRow("no first distance, after-distances ignored")
            << QStringList{"1:0,12,3,0"} << QStringList{} << false;
        QTest::newRow("negative first distance") << QStringList{"1:-4,0"} << QStringList{} << false;
        // Hole 1's null first distance reads as 0 and the hole is skipped. Hole 2's 12 feet is
        // class 5, and its null after-distance, read as 0, gives one putt and the move 5>7.
        QTest::newRow("missing values read as none")
            << QStringList{"1:null,5,0", "2:12,null"} << QStringList{"1,5=1", "5>7=1"} << true;
        // Five after-distances above 0: five putts counted, and hole 2's block
        // (which would read as a sixth after-distance of 0) is its own hole.
        QTest::newRow("six putts or more on a hole")
            << QStringList{"1:60,45,35,22,12,6", "2:0,9,0"}
            << QStringList{"5,1=1", "1>1=1", "2>1=1", "3>2=1", "4>4=1", "5>5=1"} << true;
        // Eighteen holes of 30 to 3 to 0 give 18 class-3 two-putts and 18 each of the moves 3>6
        // and 7>7.
        QTest::newRow("same hole on 18 holes") <<
            [] {
                QStringList all;
                for (int h = 1; h <= 18; ++h)
                    all << QString("%1:30,3,0").arg(h);
                return all;
            }() << QStringList{"2,3=18", "3>6=18", "7>7=18"}
                                               << true;
    }
    void count_putts() {
        QFETCH(QStringList, blocks);
        QFETCH(QStringList, expected);
        QFETCH(bool, has_data);
        const PuttTally t = putt_statistics::count_putts(games2_row(blocks));
        QCOMPARE(cells(t), expected);
        QCOMPARE(t.has_data, has_data);
    }

    void rating_data() {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("putts");
        QTest::addColumn<QString>("french");
        QTest::addColumn<QString>("english");
        QTest::newRow("no putt") << 0 << 0 << "N/A"
                                 << "N/A";
        // The rows probe the bands of score over putts: 1.4 is excellent, 1.5 and 1.9 good, 2.0
        // average, 2.5 acceptable, 3.0 and 3.69 mediocre, and 3.7 needs practice. No putts gives
        // N/A.
        QTest::newRow("1.4") << 14 << 10 << "EXCELLENT"
                             << "EXCELLENT";
        QTest::newRow("1.5 exactly") << 3 << 2 << "BON"
                                     << "Good";
        QTest::newRow("1.9") << 19 << 10 << "BON"
                             << "Good";
        QTest::newRow("2.0") << 2 << 1 << "MOYEN"
                             << "Average";
        QTest::newRow("2.5") << 5 << 2 << "PASSABLE"
                             << "Acceptable";
        QTest::newRow("3.0") << 3 << 1 << "MÉDIOCRE"
                             << "MEDIOCRE";
        QTest::newRow("3.69") << 369 << 100 << "MÉDIOCRE"
                              << "MEDIOCRE";
        QTest::newRow("37/10 exactly") << 37 << 10 << "ONT RÉELLEMENT BESOIN D'ÊTRE PRATIQUÉS"
                                       << "You really need to practice";
    }
    void rating() {
        QFETCH(int, score);
        QFETCH(int, putts);
        QFETCH(QString, french);
        QFETCH(QString, english);
        PuttSummary s;
        s.score = score;
        s.putts = putts;
        QCOMPARE(putt_rating(s.rated_average(), true), french);
        QCOMPARE(putt_rating(s.rated_average(), false), english);
    }

    void number_forms_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("cut");
        // The full form keeps 15 significant digits. The cut form drops digits after the second
        // decimal without rounding. Both start with a space for a non-negative value and use a
        // point despite the French default locale, and whole numbers show no decimals.
        QTest::newRow("13/6") << 13.0 / 6 << " 2.16666666666667"
                              << " 2.16";
        QTest::newRow("zero") << 0.0 << " 0"
                              << " 0";
        QTest::newRow("whole") << 2.0 << " 2"
                               << " 2";
        QTest::newRow("1.5") << 1.5 << " 1.5"
                             << " 1.5";
        QTest::newRow("cut, not rounded") << 1.999 << " 1.999"
                                          << " 1.99";
    }
    void number_forms() {
        QFETCH(double, value);
        QFETCH(QString, full);
        QFETCH(QString, cut);
        QLocale::setDefault(QLocale(QLocale::French));
        QCOMPARE(full_number_text(value), full);
        QCOMPARE(short_number_text(value), cut);
        QLocale::setDefault(QLocale::c());
    }

    // Sums of a few thousand detailed rounds pass the 16-bit range.
    void summary_of_many_rounds() {
        // Every hole starts at 30 feet and takes two putts; odd holes stop at 3 feet and even ones
        // at 30.
        const PuttTally round = putt_statistics::count_putts(games2_row([] {
            QStringList all;
            for (int h = 1; h <= 18; ++h)
                all << QString("%1:30,%2,0").arg(h).arg(h % 2 ? 3 : 30);
            return all;
        }()));
        PuttTally total;
        for (int i = 0; i < 2000; ++i)
            total.add(round);
        const PuttSummary s = summarise(total);
        QCOMPARE(total.count[2][3], qint64(36000)); // 18 holes two-putted x 2000
        QCOMPARE(s.putts, qint64(2000) * 36);
        // Odd holes 30 -> 3 -> 0 score 2 + 1, even holes 30 -> 30 -> 0 score 10 + 1.
        QCOMPARE(s.score, qint64(2000) * (9 * 3 + 9 * 11));
        // Every hole counted from class 3 takes two putts, so that class averages 2.0.
        QCOMPARE(s.class_average[3], 2.0);
        QCOMPARE(putt_rating(s.rated_average(), false), QString("MEDIOCRE")); // 126/36 = 3.5
    }

    void tables_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<bool>("range");
        QTest::newRow("one round, French") << true << false;
        QTest::newRow("one round, English") << false << false;
        QTest::newRow("range, French") << true << true;
        QTest::newRow("range, English") << false << true;
    }
    void tables() {
        QFETCH(bool, french);
        QFETCH(bool, range);
        // Cells no statistic owns, and the old content of owned ones.
        conn->execute("update s_put1 set c8 = 'keep', c11 = 'old', c12 = 'old', c21 = 'x', "
                      "c13 = 'old', c26 = 99");
        conn->execute("update s_put2 set c1 = 5, c10 = 'keep', c11 = 'old', c12 = 'old'");
        // Holes: 30 -> 3 -> 0 (2 putts), 8 -> 0 (1 putt), 30 -> 5 -> 0.
        const PuttTally t =
            putt_statistics::count_putts(games2_row({"1:30,3,0", "2:8,0", "3:30,5,0"}));
        std::optional<PuttRangeHeader> header;
        if (range)
            header = PuttRangeHeader{"2026-06-01 08:00:00",  "2026-06-30 09:00:00", "Toutes",
                                     "TOUS LES PARTENAIRES", "TOUS LES TERRAINS",   4};
        write_putt_tables(*conn, t, french, header);

        // s_put1 uses the number of putts minus one as the row offset and the class as the column.
        // Row 1, column 3 is two putts from class 3; row 0, column 6 is one putt from class 6 (8
        // feet); row 0, column 3 has no one-putt from class 3.
        QCOMPARE(cell(*conn, "s_put1", 1, 3).toInt(), 2); // two holes in 2 putts from class 3
        QCOMPARE(cell(*conn, "s_put1", 0, 6).toInt(), 1);
        QCOMPARE(cell(*conn, "s_put1", 0, 3).toInt(), 0);
        // Row 4 holds class averages from c13 on, where a class with no holes shows 0, and c20 is
        // the average over all holes. Row 0's old c13 is blanked.
        QCOMPARE(cell(*conn, "s_put1", 0, 13).toString(), QString(" "));
        QCOMPARE(cell(*conn, "s_put1", 4, 15).toString(), QString(" 2")); // class 3 average
        QCOMPARE(cell(*conn, "s_put1", 4, 18).toString(), QString(" 1"));
        QCOMPARE(cell(*conn, "s_put1", 4, 13).toString(), QString(" 0"));
        QCOMPARE(cell(*conn, "s_put1", 4, 20).toString(), QString(" 1.66")); // 5 putts / 3 holes
        QCOMPARE(cell(*conn, "s_put1", 0, 21).toString(),
                 french ? QString("Distance de la balle au trou") : "Ball-To-Hole Distance");
        QCOMPARE(cell(*conn, "s_put1", 0, 22).toString(),
                 french ? QString("Distance de la balle au trou après le coup")
                        : "Ball-To-Hole Distance after shot ");
        // Headings go only to row 0 of c21 and c22, so row 1's x stays.
        QCOMPARE(cell(*conn, "s_put1", 1, 21).toString(), QString("x"));
        QCOMPARE(cell(*conn, "s_put1", 0, 8).toString(), QString("keep"));
        QCOMPARE(cell(*conn, "s_put1", 0, 11).toString(),
                 range ? QString("2026-06-01 08:00:00") : "old");
        QCOMPARE(cell(*conn, "s_put1", 0, 12).toString(),
                 range ? QString("2026-06-30 09:00:00") : "old");
        QCOMPARE(cell(*conn, "s_put1", 0, 26).toInt(), range ? 4 : 99);

        // Moves: 3>6, 7>7, 6>7, 3>5, 6>7; score 2 + 1 + 1 + 5 + 1 = 10 over 5 putts.
        QCOMPARE(cell(*conn, "s_put2", 5, 7).toInt(), 2);
        QCOMPARE(cell(*conn, "s_put2", 0, 1).toInt(), 0);
        // Row 6 c11 is the average score per putt: 10 / 5 = 2.
        QCOMPARE(cell(*conn, "s_put2", 6, 11).toString(), QString(" 2"));
        QCOMPARE(cell(*conn, "s_put2", 0, 11).toString(), QString(" "));
        const QString rating = french ? "MOYEN" : "Average";
        // The rating goes to row 6 for a range and to row 0 for one round, and the other cell is
        // blanked.
        QCOMPARE(cell(*conn, "s_put2", range ? 6 : 0, 12).toString(), rating);
        QCOMPARE(cell(*conn, "s_put2", range ? 0 : 6, 12).toString(), QString(" "));
        QCOMPARE(cell(*conn, "s_put2", 0, 13).toString(),
                 french ? QString("Distance de la balle au trou après le coup")
                        : "Ball-To-Hole Distance after shot");
        QCOMPARE(cell(*conn, "s_put2", 0, 10).toString(), QString("keep"));
    }

    void tables_without_putts() {
        conn->execute("update s_put2 set c11 = 'old'");
        // A row without putts returns false but still writes: a 0 overall average, a blank score
        // and N/A as the rating.
        const bool has_data = calc_putts(*conn, games2_row({}), false);
        QVERIFY(!has_data);
        QCOMPARE(cell(*conn, "s_put1", 4, 20).toString(), QString(" 0"));
        QCOMPARE(cell(*conn, "s_put2", 6, 11).toString(), QString(" "));
        QCOMPARE(cell(*conn, "s_put2", 0, 12).toString(), QString("N/A"));
    }

    void single_round_titles() {
        // The two titles replace s_put1 c11 and c12, and a single one-putt hole rates excellent.
        calc_putts(*conn, games2_row({"1:8,0"}), true,
                   PuttRoundTitles{"Ronde : 2026-06-01", "Conditions atmosphériques : Pluie"});
        QCOMPARE(cell(*conn, "s_put1", 0, 11).toString(), QString("Ronde : 2026-06-01"));
        QCOMPARE(cell(*conn, "s_put1", 0, 12).toString(),
                 QString("Conditions atmosphériques : Pluie"));
        QCOMPARE(cell(*conn, "s_put2", 0, 12).toString(), QString("EXCELLENT"));
    }

    // A work table short of rows: refused, and the other table is not half-written.
    void short_work_table_writes_nothing() {
        // s_put2 loses its row with c0 = 7. After the throw, s_put1 still has its 0 count and its
        // null heading.
        conn->execute("delete from s_put2 where c0 = 7");
        QVERIFY_THROWS_EXCEPTION(data::DataError, calc_putts(*conn, games2_row({"1:8,0"}), true));
        QCOMPARE(cell(*conn, "s_put1", 0, 6).toInt(), 0);
        QVERIFY(cell(*conn, "s_put1", 0, 21).isNull());
    }

    // A write of the putt tables that fails on s_put2, the second one
    // written, leaves both tables as they were: s_put1 is not half written.
    void failed_write_leaves_both_tables_data() { testsupport::FailingWrite::add_data_rows(); }
    void failed_write_leaves_both_tables() {
        QFETCH(testsupport::WriteFault, fault);
        const auto contents = [this] {
            return conn->query("select * from s_put1 order by rowid") +
                   conn->query("select * from s_put2 order by rowid");
        };
        const QList<QVariantList> before = contents();
        const PuttTally t = putt_statistics::count_putts(games2_row({"1:30,3,0", "2:8,0"}));
        {
            // The tables are read again once FailingWrite is in place and compared inside its
            // scope, then compared with the first reading once it ends. This keeps what
            // FailingWrite itself changes apart from what the failed write would change.
            testsupport::FailingWrite failing(*conn, fault, "s_put2", "c12");
            const QList<QVariantList> filled = contents();
            QVERIFY_THROWS_EXCEPTION(data::DataError, write_putt_tables(*conn, t, false, {}));
            QCOMPARE(contents(), filled);
        }
        QCOMPARE(contents(), before);
    }

    void range_walk_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("fragments"); // condF, partF, courseF
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<int>("holes"); // holes with putt data walked
        // Neutral fragments; their spacing reaches the SQL as given, as range_sql_without_filters
        // shows.
        const QStringList none{" true ", " true", "true"};
        // Rounds (key: holes with putt data): 0601: 1, 0602: 2 (rain, partner 13),
        // 0603: 0, 0604: 4 (course B).
        QTest::newRow("one round, from = to") << "20260602080000"
                                              << "20260602080000" << none << true << 1 << 2;
        // All four rounds, with 1 + 2 + 0 + 4 = 7 holes; 0603 counts as a round though it has no
        // putt data.
        QTest::newRow("whole range") << "20260601080000"
                                     << "20260604080000" << none << true << 4 << 7;
        // Starting from 0601 12:00 leaves 0602 and 0603: two rounds and two holes.
        QTest::newRow("from between keys") << "20260601120000"
                                           << "20260603080000" << none << true << 2 << 2;
        QTest::newRow("to earlier than from walks nothing")
            << "20260602080000"
            << "20260601080000" << none << false << 0 << 0;
        // 0601 and 0602 are walked: two rounds and 1 + 2 holes.
        QTest::newRow("to between keys stops at the range")
            << "20260601080000"
            << "20260602120000" << none << true << 2 << 3;
        QTest::newRow("nothing at or after from") << "20260605000000"
                                                  << "20260606000000" << none << false << 0 << 0;
        // Only 0601 has conditionM 0: one round and one hole.
        QTest::newRow("to excluded by the weather filter stops at the range")
            << "20260601080000"
            << "20260602080000" << QStringList{" (games2.conditionM = 0)", " true", "true"} << true
            << 1 << 1;
        // Only 0602's list holds the whole entry " 13-"; 0601's " 913-" does not.
        QTest::newRow("partner entry")
            << "20260601080000"
            << "20260604080000" << QStringList{" true ", " INSTR(GAMES2.PARTNERS,' 13-')", "true"}
            << true << 1 << 2;
        // Only 0604 is on course B-1, with four holes.
        QTest::newRow("course") << "20260601080000"
                                << "20260604080000"
                                << QStringList{" true ", " true", " GAMES2.FC = 'B-1'"} << true << 1
                                << 4;
    }
    void range_walk() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, fragments);
        QFETCH(bool, started);
        QFETCH(int, rounds);
        QFETCH(int, holes);
        add_round("20260603080000", 0, QVariant(), "A-1", {});
        add_round("20260601080000", 0, " 913-", "A-1", {"1:8,0"});
        add_round("20260604080000", QVariant(), QVariant(), "B-1",
                  {"1:8,0", "2:8,0", "3:8,0", "4:8,0"});
        add_round("20260602080000", 2, " 913- 13-", "A-1", {"1:8,0", "2:30,4,0"});
        QList<int> seen;
        const PuttRangeTally r = tally_putt_range(
            *conn, {from, to, fragments[0], fragments[1], fragments[2]}, [&](int v) { seen << v; });
        QCOMPARE(r.started, started);
        QCOMPARE(r.rounds, qint64(rounds));
        qint64 counted = 0;
        for (int c = 1; c <= class_count; ++c)
            for (int p = 1; p <= max_putts_recorded; ++p)
                counted += r.tally.count[p][c];
        QCOMPARE(counted, qint64(holes));
        // has_data is set only when some hole was counted.
        QCOMPARE(r.tally.has_data, holes > 0);
        QCOMPARE(seen.size(), 2 * rounds);
    }

    // The key and the putt block only, the range bounded in the query.
    void range_sql_without_filters() {
        // The quote in "b'" is doubled in the SQL, and the three fragments are joined with " AND "
        // as given, which yields the doubled spaces.
        const QString sql = putt_range_sql({"a", "b'", " true ", " true", "true"});
        QVERIFY2(sql.startsWith("select date,hole_first_putt_distance_1,"
                                "hole_putt_after_distance_1_1,"),
                 qPrintable(sql));
        QVERIFY2(sql.endsWith(",hole_putt_after_distance_18_5 from games2 where  true  AND  true "
                              "AND true AND date >= 'a' AND date <= 'b''' order by date "),
                 qPrintable(sql));
        // 18 holes × 6 columns = 108 putt columns, each named starting with hole_.
        QCOMPARE(sql.count("hole_"), 18 * 6);
    }
};

QTEST_MAIN(TestPuttStatistics)
#include "test_putt_statistics.moc"
