/*
 * Tests the round statistics, the handicap index and the per-hole detail query against a fresh
 * TeeSync database that each test fills through the round_stat_fixture helpers. A test builds
 * courses and rounds, then runs either run_round_statistics, which returns the counted rounds and
 * the handicap text, or calc_round_stats and calc_handicap one after the other. It then reads the
 * stats and HAND tables back. Fatal messages passed to the FatalReport callback are gathered in
 * one list, and each test compares that list with the messages it expects. The cells test runs the
 * statistic once and keeps the whole stats table for all of its data rows.
 */
#include "desktop/statistics/core/handicap_index.h"
#include "desktop/statistics/core/round_report.h"
#include "desktop/statistics/core/round_statistics.h"
#include "tests/desktop/core/round_stat_fixture.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>

using namespace round_stat_fixture;
using statistics_core::RoundFilter;

namespace {

// Keys of the two rounds made by two_rounds(); most tests also use them as the filter's date
// bounds, which compare as text.
const QString r1 = "20260601080000";
const QString r2 = "20260602080000";
// Holes 1-17 of par 3, 4, 5, 4 x 6, 3, 4 x 7; hole 18's par left empty.
const QList<int> pars{3, 4, 5, 4, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 4, 4, 0};

// Reads one stats cell by position: row is the offset in rowid order and col picks column c<col>,
// so row 0 is the first stats row.
QVariant stats_cell(data::Connection& c, int row, int col) {
    return c
        .query(QString("select c%1 from stats order by rowid limit 1 offset %2").arg(col).arg(row))
        .value(0)
        .value(0);
}

// Returns the first column of the first result row as an int; the callers pass count(*) queries.
int count_of(data::Connection& c, const QString& sql) {
    return c.query(sql).value(0).value(0).toInt();
}

} // namespace

class TestRoundStatistics : public QObject {
    Q_OBJECT
    testsupport::TeeSyncDatabase db;
    // Recreated in init and dropped in cleanup, so every test starts with its own open connection
    // on a freshly restored database.
    std::unique_ptr<data::Connection> conn;
    QStringList fatal;
    // Appends every fatal message to fatal, which init empties before each test.
    statistics_core::FatalReport record = [this](const QString& m) { fatal << m; };
    // stats after the statistic over two_rounds(): each cell's value and its
    // stored type, side by side.
    static constexpr int stats_columns = 32;
    // Filled by the first cells() row. Each entry holds stats_columns pairs of value and typeof,
    // so column col sits at 2 * col and its stored type at 2 * col + 1. Later rows read this cache
    // and do not look at the database that init restored before them.
    QList<QVariantList> two_round_stats;

    // Two rounds on course A-1 (gross 69 and 63).
    void two_rounds() {
        add_course(*conn, "A-1", pars);
        // Three holes, then six identical holes (4 to 9), then hole 10, then seven identical holes
        // (11 to 17): seventeen entries, so hole 18, whose par is 0, gets none.
        QStringList first{"1 0 2", "2 1 2 0 1 0 0 1 1 0", "2 1 1"};
        first += same_holes(6, "2 0 2 0 0 0 0 0 0 1");
        first += QStringList{"1 0 3"} + same_holes(7, "2 0 2");
        add_round(*conn, r1, "A-1", first);
        // The empty second entry leaves hole 2 unplayed in this round; cells() expects an unplayed
        // hole to add 0 strokes.
        QStringList second{"1 0 3", "", "2 1 1"};
        second += same_holes(6, "2 0 2");
        second += QStringList{"1 0 2"} + same_holes(7, "2 0 2");
        add_round(*conn, r2, "A-1", second);
    }

    // n rounds of gross 80, 81, ... on a course of rating 72 and the slope given.
    void rounds_of_gross(int n, const QString& slope) {
        // Every hole is par 4 and the rating is "72", so a gross of 80 + i gives a differential of
        // 8 + i at slope 113.
        add_course(*conn, "H-1", QList<int>(18, 4), "72", slope);
        for (int i = 0; i < n; ++i) {
            QStringList holes = same_holes(17, "2 0 2");
            // Seventeen identical holes are taken to make 68 strokes, so the last hole gets 80 + i
            // - 68 and the round totals 80 + i; for i = 0 the last hole holds 12.
            holes << QString("%1 0 0").arg(80 + i - 68);
            // Keys run 20260601080000, 20260602080000 and so on, with the day padded to two
            // digits; for up to 25 rounds they stay inside the handicap tests' filter, which ends
            // at 20260631000000.
            add_round(*conn, "202606" + QString::number(i + 1).rightJustified(2, '0') + "080000",
                      "H-1", holes);
        }
    }

private slots:
    void init() {
        db.restore_fresh();
        conn = std::make_unique<data::Connection>("DSN=TeeSync;");
        conn->open();
        fatal.clear();
    }
    void cleanup() {
        conn.reset();
        // cells() switches the default locale to French, so it is put back here to keep the other
        // tests on the C locale.
        QLocale::setDefault(QLocale::c());
    }

    void cells_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        // A string expected value means the cell must be stored as text; any other value is
        // compared as a double and must not be stored as text.
        QTest::addColumn<QVariant>("expected"); // text or number
        auto cell = [](const char* name, int row, int col, const QVariant& v) {
            QTest::newRow(name) << row << col << v;
        };
        cell("strokes hole 1", 0, 1, 7.0);
        cell("strokes, unplayed hole counts 0", 0, 2, 6.0);
        cell("strokes front nine", 0, 27, 69.0);
        cell("strokes back nine", 0, 28, 63.0);
        cell("mean strokes per round", 0, 29, 66.0);
        // With two rounds counted the mark column holds "0"; one_round_keeps_the_total expects " "
        // when only one round is counted.
        cell("two rounds mark", 0, 26, "0");
        cell("course text", 0, 20, "TOUS LES TERRAINS");
        cell("first round", 0, 22, "2026-06-01 08:00:00");
        cell("handicap with two rounds", 0, 30, "N/A");
        cell("rounds counted", 0, 31, 2.0);
        cell("fairway, hole 4", 1, 4, 1.0);
        cell("fairway, row sum front", 1, 27, 6.0);
        cell("sand trap", 2, 2, 1.0);
        cell("missed", 3, 2, 1.0);
        cell("water", 4, 2, 1.0);
        cell("water, row sum total", 4, 29, 1.0);
        cell("all penalties", 8, 2, 1.0);
        cell("over par, unplayed hole adds -par", 9, 2, -1.0);
        cell("over par, decimal", 9, 1, 0.5);
        cell("over par, par left empty", 9, 18, 0.0);
        cell("in par", 10, 4, 2.0);
        cell("no strokes is never in par", 10, 18, 0.0);
        cell("green in regulation", 11, 1, 2.0);
        cell("unplayed hole is no green", 11, 2, 0.0);
        cell("green, one putt", 12, 3, 2.0);
        cell("green, three putts", 14, 1, 1.0);
        cell("green, three putts, back", 14, 10, 1.0);
        cell("green missed, played only", 15, 2, 1.0);
        cell("green missed, two putts", 17, 2, 1.0);
        // The per-hole par 3 cell stores 4 where the mean is 3.5, while the summary columns 27 to
        // 29 keep 3.5, and column 28 stores it as the text " 3.5".
        cell("par 3 mean 3.5 rounds to even 4", 24, 1, 4.0);
        cell("par 3 mean, back hole", 24, 10, 4.0);
        cell("par 3 front mean", 24, 27, 3.5);
        cell("par 3 back mean as text", 24, 28, " 3.5");
        cell("par 3 mean", 24, 29, 3.5);
        cell("par 4 mean, one played round", 25, 2, 6.0);
        cell("par 4 front mean", 25, 27, 54.0 / 13);
        cell("par 4 back mean, a number", 25, 28, 4.0);
        // 110 / 27 is the par 4 mean over both rounds, taken from the front and back figures
        // above.
        cell("par 4 mean", 25, 29, 110.0 / 27);
        cell("par 5 back: none", 26, 28, 0.0);
        cell("par 5 total", 26, 29, 4.0);
        cell("birdie", 30, 3, 2.0);
        cell("double bogey", 32, 2, 1.0);
        cell("indicator row sum", 11, 29, 32.0);
    }
    // The statistic runs once over two_rounds(); every row reads its result.
    void cells() {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QVariant, expected);
        if (two_round_stats.isEmpty()) {
            two_rounds();
            // Set before the run so the test shows that stored numbers such as " 3.5" keep a
            // decimal point under a French default locale.
            QLocale::setDefault(QLocale(QLocale::French));
            // The filter fields are, in order, from key, to key, weather index, course code and
            // partner. The five header texts are written to the stats header cells, such as column
            // 20 and column 22.
            const auto result = round_report::run_round_statistics(
                *conn, RoundFilter{r1, r2, "", "", ""},
                {"TOUS LES TERRAINS", " TOUTES", "2026-06-01 08:00:00", "2026-06-02 08:00:00",
                 "TOUS LES PARTENAIRES"},
                record);
            QCOMPARE(result.rounds, qint64(2));
            QCOMPARE(fatal, QStringList());
            QStringList columns;
            // Builds "c0, typeof(c0), c1, typeof(c1), ..." so that each value comes with the
            // storage type SQLite gave it.
            for (int c = 0; c < stats_columns; ++c)
                columns << QString("c%1, typeof(c%1)").arg(c);
            two_round_stats =
                conn->query("select " + columns.join(", ") + " from stats order by rowid");
        }
        // QList::value returns a default value for a row or column out of range, so a missing cell
        // reads as an empty QVariant and not as a crash.
        const QVariant got = two_round_stats.value(row).value(2 * col);
        const QString type = two_round_stats.value(row).value(2 * col + 1).toString();
        if (expected.typeId() == QMetaType::QString) {
            QCOMPARE(type, QString("text"));
            QCOMPARE(got.toString(), expected.toString());
        } else {
            QVERIFY(type != "text");
            QCOMPARE(got.toDouble(), expected.toDouble());
        }
    }

    void one_round_keeps_the_total() {
        two_rounds();
        const auto result =
            round_report::run_round_statistics(*conn, RoundFilter{r1, r1, {}, {}, {}}, {}, record);
        QCOMPARE(result.rounds, qint64(1));
        QCOMPARE(stats_cell(*conn, 0, 29).toDouble(), 69.0);
        QCOMPARE(stats_cell(*conn, 0, 26).toString(), QString(" "));
    }

    // Nothing counted: zeros written, no header, HAND untouched.
    void no_round_counted() {
        two_rounds();
        // Seeds stats with stale values: c20 must survive because no header is written, while c1
        // on every row must be reset to zero.
        conn->execute("update stats set c20 = 'old', c1 = 5");
        conn->execute("insert into HAND (hnd) values (4.5)");
        // Course Z-9 matches no round, so nothing is counted.
        const auto result = round_report::run_round_statistics(
            *conn, RoundFilter{r1, r2, "", "Z-9", ""}, {"x", "x", "x", "x", "x"}, record);
        QCOMPARE(result.rounds, qint64(0));
        QCOMPARE(stats_cell(*conn, 0, 20).toString(), QString("old"));
        QCOMPARE(stats_cell(*conn, 0, 26).toString(), QString(" "));
        QCOMPARE(stats_cell(*conn, 5, 1).toDouble(), 0.0);
        QCOMPARE(stats_cell(*conn, 24, 27).toDouble(), 0.0);
        // The HAND row inserted above is still the only one, so calc_handicap left the table
        // untouched.
        QCOMPARE(count_of(*conn, "select count(*) from HAND"), 1);
    }

    void filters_data() {
        QTest::addColumn<QString>("condIdx");
        QTest::addColumn<QString>("partnerId");
        QTest::addColumn<QString>("courseCode");
        QTest::addColumn<int>("counted");
        QTest::newRow("none") << ""
                              << ""
                              << "" << 5;
        QTest::newRow("weather keeps rounds without weather") << " 2"
                                                              << ""
                                                              << "" << 3;
        QTest::newRow("partner: whole entries and unset lists") << ""
                                                                << " 13"
                                                                << "" << 3;
        QTest::newRow("course") << ""
                                << ""
                                << "B-1" << 2;
        QTest::newRow("one-character course code is no filter") << ""
                                                                << ""
                                                                << "B" << 5;
        QTest::newRow("weather and partner") << " 2"
                                             << " 13"
                                             << "" << 1;
    }
    void filters() {
        QFETCH(QString, condIdx);
        QFETCH(QString, partnerId);
        QFETCH(QString, courseCode);
        QFETCH(int, counted);
        // Both courses are par 4 on every hole and every round plays all 18 holes, so each counted
        // round also adds one HAND row.
        add_course(*conn, "A-1", QList<int>(18, 4));
        add_course(*conn, "B-1", QList<int>(18, 4));
        const QStringList holes = same_holes(18, "2 0 2");
        add_round(*conn, "20260601080000", "A-1", holes, 0, " 13-");
        add_round(*conn, "20260602080000", "A-1", holes, 2, " 913-");
        // The third round has null weather and null partners, unlike the fourth, whose partner
        // list is an empty string.
        add_round(*conn, "20260603080000", "B-1", holes, QVariant(), QVariant());
        add_round(*conn, "20260604080000", "A-1", holes, 2, "");
        add_round(*conn, "20260605080000", "B-1", holes, 1, " 22- 13-");
        // The date bounds take in all five rounds; only the weather, course and partner columns of
        // the data table narrow the count.
        const RoundFilter f{"20260601080000", "20260605080000", condIdx, courseCode, partnerId};
        QCOMPARE(round_statistics::calc_round_stats(*conn, f, record), qint64(counted));
        handicap_index::calc_handicap(*conn, f, record);
        // calc_handicap applies the same filter, so the number of differentials equals the number
        // of rounds counted.
        QCOMPARE(count_of(*conn, "select count(*) from HAND"), counted);
        QCOMPARE(fatal, QStringList());
    }

    void missing_rows_data() {
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("condIdx");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("counted");
        QTest::addColumn<int>("differentials");
        QTest::newRow("nothing missing") << ""
                                         << ""
                                         << "" << 1 << 1;
        // Without the course row the round is still counted (error 1) but it gives no
        // differential.
        QTest::newRow("no course row") << "delete from qix_fields"
                                       << ""
                                       << "Fatal Error : 1 " << 1 << 0;
        QTest::newRow("no hole row") << "delete from field_info"
                                     << ""
                                     << "Fatal Error : 2 " << 0 << 0;
        // Without its games2 row the round is not counted in the statistics, yet it still gets a
        // differential unless a weather filter is set, as the next case shows.
        QTest::newRow("no games2 row") << "delete from games2"
                                       << ""
                                       << "Fatal Error : 3 " << 0 << 1;
        QTest::newRow("no games2 row, weather filter") << "delete from games2"
                                                       << " 1"
                                                       << "Fatal Error : 3 " << 0 << 0;
    }
    void missing_rows() {
        QFETCH(QString, remove);
        QFETCH(QString, condIdx);
        QFETCH(QString, message);
        QFETCH(int, counted);
        QFETCH(int, differentials);
        add_course(*conn, "A-1", QList<int>(18, 4));
        add_round(*conn, r1, "A-1", same_holes(18, "2 0 2"));
        if (!remove.isEmpty())
            conn->execute(remove);
        const RoundFilter f{r1, r1, condIdx, "", ""};
        QCOMPARE(round_statistics::calc_round_stats(*conn, f, record), qint64(counted));
        const QStringList expected = message.isEmpty() ? QStringList() : QStringList{message};
        // The same expected list is checked after calc_round_stats and, once fatal is cleared,
        // after calc_handicap, so each call reports exactly that one message.
        QCOMPARE(fatal, expected);
        fatal.clear();
        handicap_index::calc_handicap(*conn, f, record);
        QCOMPARE(fatal, expected);
        QCOMPARE(count_of(*conn, "select count(*) from HAND"), differentials);
    }

    void handicap_by_rounds_data() {
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QString>("slope");
        QTest::addColumn<QString>("expected");
        // Differentials 8, 9, 10, ... (gross 80, 81, ... on rating 72, slope 113).
        QTest::newRow("1 round") << 1 << "113"
                                 << "N/A";
        // The text starts with a space where the value is not negative.
        QTest::newRow("5 rounds: the lowest") << 5 << "113"
                                              << " 8";
        QTest::newRow("6 rounds: two lowest") << 6 << "113"
                                              << " 8.2"; // 8.5 x .96 = 8.16
        QTest::newRow("20 rounds: ten lowest") << 20 << "113"
                                               << " 12"; // 12.5 x .96
        // Past 20 rounds the count stays at ten lowest: 8 to 17 give the same mean, 12.5, as
        // twenty rounds do.
        QTest::newRow("25 rounds: ten lowest") << 25 << "113"
                                               << " 12";
        // Slope 0 still stores six rows in HAND, but the index text falls back to "N/A".
        QTest::newRow("slope 0 gives differentials of 0") << 6 << "0"
                                                          << "N/A";
    }
    void handicap_by_rounds() {
        QFETCH(int, rounds);
        QFETCH(QString, slope);
        QFETCH(QString, expected);
        rounds_of_gross(rounds, slope);
        const QString text = handicap_index::calc_handicap(
            *conn, RoundFilter{"20260601000000", "20260631000000", "", "", ""}, record);
        QCOMPARE(text, expected);
        QCOMPARE(count_of(*conn, "select count(*) from HAND"), rounds);
    }

    // Five whole rounds (differentials 8 to 12) and one more: a round that
    // left a hole of its course unplayed adds no differential and is not
    // counted among them (one of six would average the two lowest), while the
    // round statistics count it.
    void unfinished_rounds_data() {
        QTest::addColumn<QList<int>>("pars");
        QTest::addColumn<QStringList>("holes");
        QTest::addColumn<int>("differentials");
        QTest::addColumn<QString>("index");
        const QList<int> eighteen(18, 4);
        const QList<int> nine = QList<int>(9, 4) + QList<int>(9, 0);
        QTest::newRow("whole round counts")
            << eighteen << same_holes(18, "1 0 1") << 6 << "-13.4"; // (-36 + 8) / 2 x .96
        QTest::newRow("stopped after nine holes")
            << eighteen << same_holes(9, "2 0 2") << 5 << " 8";
        QTest::newRow("one hole left empty")
            << eighteen << same_holes(9, "2 0 2") + QStringList{""} + same_holes(8, "2 0 2") << 5
            << " 8";
        QTest::newRow("a hole with penalties only")
            << eighteen << same_holes(17, "2 0 2") + QStringList{"0 0 0 1 1"} << 5 << " 8";
        QTest::newRow("nine-hole course played through")
            << nine << same_holes(9, "1 0 1") << 6 << "-22.1"; // (-54 + 8) / 2 x .96
        QTest::newRow("nine-hole course, a hole left empty")
            << nine << same_holes(8, "1 0 1") << 5 << " 8";
    }
    void unfinished_rounds() {
        QFETCH(QList<int>, pars);
        QFETCH(QStringList, holes);
        QFETCH(int, differentials);
        QFETCH(QString, index);
        rounds_of_gross(5, "113");
        add_course(*conn, "N-1", pars);
        // Its key falls after the five rounds of rounds_of_gross and inside the same filter, so
        // six rounds are always counted whether or not this one is whole.
        add_round(*conn, "20260620080000", "N-1", holes);
        const auto result = round_report::run_round_statistics(
            *conn, RoundFilter{"20260601000000", "20260631000000", "", "", ""}, {}, record);
        QCOMPARE(result.rounds, qint64(6));
        QCOMPARE(stats_cell(*conn, 0, 31).toInt(), 6);
        // The differential count and the index change with the sixth round, while result.rounds
        // and stats cell 31 stay at 6.
        QCOMPARE(result.handicap, index);
        QCOMPARE(count_of(*conn, "select count(*) from HAND"), differentials);
    }

    // Sums past the 16-bit range: 400 rounds of 90 strokes.
    void many_rounds() {
        add_course(*conn, "A-1", QList<int>(18, 4));
        QStringList cols;
        for (int h = 1; h <= 18; ++h)
            cols << QString("hole_long_count_%1, hole_putt_count_%1").arg(h);
        // printf('2026%010d', i) makes keys such as 20260000000001 for i = 1, all lying between
        // the text bounds "2026" and "2027". Each hole gets 3 and 2 in its two count columns, so a
        // round is 90 strokes.
        conn->execute("INSERT INTO games (date, CODEF, " + cols.join(", ") +
                      ") WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
                      "< 400) SELECT printf('2026%010d', i), 'A-1', " +
                      QStringList(18, "3, 2").join(", ") + " FROM n");
        // Every round needs a games2 row to be counted, so each games row gets one with its course
        // code.
        conn->execute("INSERT INTO games2 (date, FC) SELECT date, CODEF FROM games");
        const RoundFilter f{"2026", "2027", "", "", ""};
        QCOMPARE(round_statistics::calc_round_stats(*conn, f, record), qint64(400));
        // The front and back sums together reach 400 x 90 = 36000, which is past 32767.
        QCOMPARE(stats_cell(*conn, 0, 27).toDouble() + stats_cell(*conn, 0, 28).toDouble(),
                 36000.0);
        QCOMPARE(stats_cell(*conn, 0, 29).toDouble(), 90.0);
        // A par 4 hole here takes 5 strokes per round.
        QCOMPARE(stats_cell(*conn, 25, 29).toDouble(), 5.0);
    }

    void detailed_rounds_data() {
        QTest::addColumn<QString>("shot_key");
        QTest::addColumn<QString>("condF");
        QTest::addColumn<bool>("found");
        QTest::newRow("no shot") << ""
                                 << " " << false;
        QTest::newRow("shot in the range") << r2 << " " << true;
        QTest::newRow("shot outside the range") << "20260701080000"
                                                << " " << false;
        QTest::newRow("shot of a filtered-out round")
            << r2 << " AND (games2.conditionM = 3)" << false;
    }
    void detailed_rounds() {
        QFETCH(QString, shot_key);
        QFETCH(QString, condF);
        QFETCH(bool, found);
        two_rounds();
        if (!shot_key.isEmpty())
            conn->execute("insert into Stat_rounds (date, hole) values (?, 1)", {shot_key});
        QCOMPARE(round_report::has_detailed_rounds(*conn, r1, r2, " ", " ", condF), found);
        // The detail query itself runs and agrees.
        const auto rows = conn->query(round_report::sql_hole_stats(r1, r2, " ", " ", condF));
        // The detail query returns rows exactly when has_detailed_rounds reports detail, which
        // keeps the two consistent.
        QCOMPARE(!rows.isEmpty(), found);
    }

    void detail_query_text() {
        const QString sql = round_report::sql_hole_stats(r1, r2, " ", " ", " ");
        // The dates are quoted into the text, and the spacing before GROUP BY is part of what is
        // compared.
        QVERIFY(sql.endsWith("games2.date>= '20260601080000' AND games2.date <='20260602080000' "
                             ")    GROUP BY STAT_ROUNDS.HOLE"));
    }
};

QTEST_MAIN(TestRoundStatistics)
#include "test_round_statistics.moc"
