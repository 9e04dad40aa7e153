/*
 * Tests the stored_round readers against a freshly restored database reached through the TeeSync
 * data source. Each slot starts from init, which gives games and games2 one row for the same round
 * and gives field_info and qix_fields one row each for field code X-1. A test writes values into
 * columns by position with set_column, then opens new recordsets with open_table and checks that
 * each reader returns exactly the planted value. The slots need that order: every write is
 * finished and stored before the recordsets that are read are opened.
 */
#include "desktop/rounds/core/round_columns.h"
#include "desktop/rounds/core/round_score.h"
#include "desktop/rounds/core/stored_round.h"
#include "platform/data/recordset.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>

using namespace round_columns;

// The per-hole readers over stored rows, on the real schema: each count is
// read from its own column, an empty column reads 0.
class TestRoundRows : public QObject {
    Q_OBJECT
    testsupport::TeeSyncDatabase db;
    // Created again in each init after the database is restored, and dropped in cleanup, so no
    // slot reuses another slot's connection.
    std::unique_ptr<data::Connection> conn;

    // Sets one column of the only row of table by position.
    void set_column(const QString& table, int position, const QVariant& value) {
        // Writes to the row the freshly opened recordset stands on. The table is expected to hold
        // the one row that init inserted.
        data::Recordset rs(*conn, table, "select * from " + table);
        rs.open();
        rs.set_field(position, value);
        rs.update();
        rs.close();
    }

    // Opened only after the writes, so it reads the stored values. The unique_ptr keeps it alive
    // across all the comparisons that use it.
    std::unique_ptr<data::Recordset> open_table(const QString& table) {
        auto rs = std::make_unique<data::Recordset>(*conn, table, "select * from " + table);
        rs->open();
        return rs;
    }

private slots:
    // The restore comes first, so every hole column starts empty. The games and games2 rows share
    // one date key, so together they form a single round.
    void init() {
        db.restore_fresh();
        conn = std::make_unique<data::Connection>("DSN=TeeSync;");
        conn->open();
        conn->execute("INSERT INTO games (date) VALUES ('20240101083000')");
        conn->execute("INSERT INTO games2 (date) VALUES ('20240101083000')");
        conn->execute("INSERT INTO field_info (FIELD_CODE) VALUES ('X-1')");
        conn->execute("INSERT INTO qix_fields (CODE) VALUES ('X-1')");
    }
    void cleanup() { conn.reset(); }

    void each_count_from_its_column_data() {
        QTest::addColumn<int>("hole");
        QTest::newRow("hole 1") << 1;
        QTest::newRow("hole 9") << 9;
        QTest::newRow("hole 18") << 18;
    }
    void each_count_from_its_column() {
        QFETCH(int, hole);
        // Seven different values, so a reader that takes a neighbouring column returns a number
        // that fails the comparison.
        const int values[] = {1, 2, 3, 4, 5, 6, 7};
        const int positions[] = {games_long(hole),
                                 games_approach(hole),
                                 games_putts(hole),
                                 games_penalty_rules(hole),
                                 games_penalty_water(hole),
                                 games_penalty_out_of_bounds(hole),
                                 games_penalty_lost_ball(hole)};
        for (int i = 0; i < 7; ++i)
            set_column("games", positions[i], values[i]);
        // 8 to 11 differ from the seven counts. Missed shots go in games, while sand trap, fairway
        // and recovery go in games2.
        set_column("games", games_missed(hole), 8);
        set_column("games2", games2_sand_trap(hole), 9);
        set_column("games2", games2_fairway(hole), 10);
        set_column("games2", games2_recovery(hole), 11);
        set_column("field_info", field_info_par(hole), 4);

        auto games = open_table("games");
        auto games2 = open_table("games2");
        auto field_info = open_table("field_info");
        using namespace stored_round;
        QCOMPARE(hole_long(*games, hole), qint32(1));
        QCOMPARE(hole_approach(*games, hole), qint32(2));
        QCOMPARE(hole_putts(*games, hole), qint32(3));
        QCOMPARE(hole_penalty_1(*games, hole), qint32(4));
        QCOMPARE(hole_penalty_2(*games, hole), qint32(5));
        QCOMPARE(hole_penalty_3(*games, hole), qint32(6));
        QCOMPARE(hole_penalty_4(*games, hole), qint32(7));
        QCOMPARE(hole_par(*field_info, hole), qint32(4));
        QCOMPARE(hole_stat_cell(24, *games, *field_info, hole), QString("1"));
        QCOMPARE(hole_stat_cell(16, *games, *field_info, hole), QString(" 28"));
        QCOMPARE(hole_stat_cell(3, *games, *field_info, hole), QString());
        // Starting from -1 means an output that load_hole_position leaves untouched fails its
        // comparison.
        qint32 sand_trap = -1, missed = -1, fairway = -1;
        // Draws missed from the games row and sand trap and fairway from the games2 row, matching
        // where the values were written above.
        load_hole_position(*games, *games2, hole, sand_trap, missed, fairway);
        QCOMPARE(sand_trap, qint32(9));
        QCOMPARE(missed, qint32(8));
        QCOMPARE(fairway, qint32(10));
        QCOMPARE(stored_hole_position(*games, *games2, hole).recovery, qint32(11));
        // The neighbouring hole stays empty: it reads 0 everywhere.
        const int other = hole == 18 ? 17 : hole + 1;
        QCOMPARE(stored_hole_counts(*games, other).score(), 0);
        QCOMPARE(hole_stat_cell(1, *games, *field_info, other), QString(" "));
        // A round line ends in "**" unless hole 18 has shot counts, so here only the hole 18 row
        // ends without it.
        QCOMPARE(round_line_at(*games, 0, true).text.endsWith("**"), hole != 18);
    }

    // A position of -1 means no column is written. Penalties or missed shots on hole 18 alone, or
    // any count on hole 17, still leave the round marked incomplete.
    void only_shot_counts_complete_a_round_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("not_completed");
        QTest::newRow("nothing") << -1 << true;
        QTest::newRow("penalty only") << games_penalty_water(18) << true;
        QTest::newRow("missed shots only") << games_missed(18) << true;
        QTest::newRow("a long shot") << games_long(18) << false;
        QTest::newRow("an approach") << games_approach(18) << false;
        QTest::newRow("a putt") << games_putts(18) << false;
        QTest::newRow("hole 17 only") << games_putts(17) << true;
    }
    void only_shot_counts_complete_a_round() {
        QFETCH(int, position);
        QFETCH(bool, not_completed);
        if (position >= 0)
            set_column("games", position, 1);
        auto games = open_table("games");
        // The one-line reader and the whole-list reader must agree on the marker.
        QCOMPARE(stored_round::round_line_at(*games, 0, true).text.endsWith("**"), not_completed);
        QCOMPARE(stored_round::read_round_lines(*conn, true).text(0).endsWith(u"**"),
                 not_completed);
    }

    // The list of rounds shows each round's own course, in upper case, also
    // where course names share their first letters or differ only at the
    // end, and across the blocks of rows read at a time.
    void each_line_shows_its_own_course() {
        // Removes the round init created, so the list holds only the 600 rounds inserted below.
        conn->execute("DELETE FROM games");
        // Holds duplicates, a case variant, names that differ only in the last letter, a
        // one-letter name and an empty name.
        const QStringList names{"Le Mirage", "Les Pins", "Le Mirage",   "le mirage",   "Le Miragf",
                                "L",         "",         "Pine Valley", "Pine Valleys"};
        const int rounds = 600; // more than one block
        QStringList values;
        // Each key is "2024" followed by i padded with zeros to ten digits, so i = 7 gives
        // 20240000000007. The keys are unique, and the last round gets a NULL course name.
        for (int i = 0; i < rounds; ++i)
            values << QString("('2024%1', %2)")
                          .arg(i, 10, 10, QChar('0'))
                          .arg(i == rounds - 1 ? QString("NULL")
                                               : "'" + names[i % names.size()] + "'");
        conn->execute("INSERT INTO games (date, course_name) VALUES " + values.join(", "));
        const stored_round::RoundLines lines = stored_round::read_round_lines(*conn, false);
        QCOMPARE(lines.size(), rounds);
        for (int i = 0; i < rounds; ++i) {
            // The NULL course is expected to show as empty text. Every other name is expected in
            // upper case.
            const QString course = i == rounds - 1 ? QString() : names[i % names.size()].toUpper();
            // section with start 1 and the default end keeps everything after the first " |  - "
            // separator.
            QCOMPARE(lines.text(i).toString().section(" |  - ", 1), course);
        }
    }

    // Holes 1 to 13 score 3 + 2 = 5 and holes 14 to 18 score 2 + 2 = 4. That gives a gross of 65 +
    // 20 = 85 against a par of 18 × 4 = 72.
    void stored_differential() {
        for (int h = 1; h <= 18; ++h) {
            set_column("games", games_long(h), h <= 13 ? 3 : 2);
            set_column("games", games_putts(h), 2);
            set_column("field_info", field_info_par(h), 4);
        }
        // Rating and slope are stored as text.
        set_column("qix_fields", qix_rating, "70.5");
        set_column("qix_fields", qix_slope, "120");
        auto games = open_table("games");
        auto qix = open_table("qix_fields");
        auto field_info = open_table("field_info");
        const RoundScore r = stored_round::stored_round_score(*games, *qix, *field_info);
        QCOMPARE(r.gross, 85);
        QCOMPARE(r.par, 72);
        // (85 − 70.5) × 113 ÷ 120 = 13.654166…, and the text shows 13.6. The decimal is cut off,
        // since rounding would give 13.7.
        QCOMPARE(r.differential_text(), QString("13.6"));
        QVERIFY(qAbs(stored_round::round_differential(*games, *qix, *field_info) - 13.6541666) <
                1e-6);
    }

    void cost_total_counts_empty_amounts_as_zero() {
        // The only cost row: 9999 + NULL + 9999 totals 19998 only if the NULL amount counts as
        // zero.
        conn->execute("INSERT INTO cost (date, fg, cm, au) VALUES ('k', 9999, NULL, 9999)");
        auto cost = open_table("cost");
        QCOMPARE(stored_round::cost_total(*cost), qint64(19998));
    }
};

QTEST_GUILESS_MAIN(TestRoundRows)
#include "test_round_rows.moc"
