/*
 * Checks the round rules that need no window and no database: the statistic cells of one hole, a
 * round's totals and differential text, round keys built from a date and a tee-off time, the list
 * text they read back from, partner lists, table column positions and the parsing of count boxes.
 * Each data-driven check pairs a `_data` slot that builds named rows with a slot that fetches them
 * and compares the helpers' results. The counts helper turns plain ints into the HoleCounts these
 * helpers take.
 */
#include "desktop/rounds/core/hole_counts.h"
#include "desktop/rounds/core/round_columns.h"
#include "desktop/rounds/core/round_key.h"
#include "desktop/rounds/core/round_score.h"

#include <QtTest>

// Registers HoleCounts with Qt's meta-type system so it can be a QTest column type and be read
// back with QFETCH.
Q_DECLARE_METATYPE(HoleCounts)

namespace {

// Builds one hole's counts with the penalties defaulting to zero. Each value is narrowed to
// qint16, so the rows below keep to small numbers.
HoleCounts counts(int long_shots, int approach, int putts, int water = 0, int rules = 0,
                  int out_of_bounds = 0, int lost = 0) {
    HoleCounts c;
    c.long_shots = qint16(long_shots);
    c.approach = qint16(approach);
    c.putts = qint16(putts);
    c.penalty_water = qint16(water);
    c.penalty_rules = qint16(rules);
    c.penalty_out_of_bounds = qint16(out_of_bounds);
    c.penalty_lost_ball = qint16(lost);
    return c;
}

} // namespace

// The round rules that need no window and no database.
class TestRoundCore : public QObject {
    Q_OBJECT
private slots:
    // Every cell of a hole, as "k=text" for the cells that are not " " (2 to 5
    // are listed as empty).
    void stat_cells_data() {
        QTest::addColumn<HoleCounts>("hole");
        QTest::addColumn<int>("par");
        QTest::addColumn<QString>("holding");
        // The expected text lists "k=text" in rising k, joined by blanks. The score cell moves
        // with par: 15 for par 3, 16 for par 4 and 17 for par 5. Its text carries a leading blank,
        // as in "16= 4".
        QTest::newRow("nothing entered, par 4") << counts(0, 0, 0) << 4 << "";
        QTest::newRow("never played is not in par, even at par 0") << counts(0, 0, 0) << 0 << "";
        QTest::newRow("par 4 in regulation, two putts")
            << counts(1, 1, 2) << 4 << "1=1 13=1 16= 4 25=1 27=1";
        QTest::newRow("par 4 missed green, one putt")
            << counts(2, 1, 1) << 4 << "1=1 6=1 7=1 10=1 13=1 16= 4";
        QTest::newRow("green reached too early is no gir")
            << counts(1, 0, 2) << 4 << "6=1 8=1 16= 3 21=1";
        QTest::newRow("par 3 hole in one") << counts(1, 0, 0) << 3 << "11=1 15= 1 18=1 20=1 25=1";
        QTest::newRow("par 5 score 9") << counts(3, 2, 4) << 5 << "6=1 9=1 17= 9 24=1";
        // The water penalty counts toward the score: 1 + 0 + 2 + 1 = 4. The cells match the
        // par-4-in-regulation row above.
        QTest::newRow("penalty counts to the green")
            << counts(1, 0, 2, 1) << 4 << "1=1 13=1 16= 4 25=1 27=1";
        QTest::newRow("par 4 bogey, green missed") << counts(1, 0, 4) << 4 << "6=1 9=1 16= 5 22=1";
        QTest::newRow("par 5 in regulation, three putts")
            << counts(2, 1, 3) << 5 << "17= 6 22=1 25=1 28=1";
        QTest::newRow("gir three putts") << counts(1, 1, 3) << 4 << "16= 5 22=1 25=1 28=1";
        QTest::newRow("double bogey") << counts(2, 2, 2) << 4 << "6=1 8=1 16= 6 23=1";
        QTest::newRow("albatross on a par 5") << counts(2, 0, 0) << 5 << "6=1 11=1 17= 2 19=1";
    }
    void stat_cells() {
        QFETCH(HoleCounts, hole);
        QFETCH(int, par);
        QFETCH(QString, holding);
        QStringList got;
        // Runs from 0 to 29, one past each end, so the cells outside 1 to 28 are checked too.
        for (int k = 0; k <= 29; ++k) {
            const QString cell = hole_stats::cell(k, hole, par);
            // Cells 0, 29 and 2 to 5 must give a null QString, which is different from the " " of
            // a statistic that does not apply.
            const bool no_statistic = k < 1 || k > 28 || (k >= 2 && k <= 5);
            if (no_statistic) {
                QCOMPARE(cell, QString());
                continue;
            }
            // A single blank marks a cell that holds nothing for this hole, so only filled cells
            // end up in the compared text.
            if (cell != " ")
                got << QString::number(k) + '=' + cell;
        }
        QCOMPARE(got.join(' '), holding);
    }

    void round_totals_data() {
        QTest::addColumn<int>("gross");
        QTest::addColumn<int>("par");
        QTest::addColumn<QVariant>("rating");
        QTest::addColumn<QVariant>("slope");
        QTest::addColumn<QString>("hand");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("plus");
        // Differential = (gross − rating) × 113 / slope, so (85 − 72) × 113 / 113 = 13. The net is
        // gross less the differential rounded down, and over-par is gross − par, with a blank
        // where a minus would stand.
        QTest::newRow("slope 113") << 85 << 72 << QVariant("72.0") << QVariant("113") << "13"
                                   << " 72"
                                   << " 13";
        // (85 − 70.5) × 113 / 120 = 13.654…, and its text is cut to four characters, not rounded,
        // giving "13.6". The net is 85 − 13 = 72.
        QTest::newRow("cut, not rounded")
            << 85 << 72 << QVariant("70.5") << QVariant("120") << "13.6"
            << " 72"
            << " 13";
        // The net is 70 − floor(−2.5) = 70 + 3 = 73.
        QTest::newRow("negative differential")
            << 70 << 72 << QVariant("72.5") << QVariant("113") << "-2.5"
            << " 73"
            << "-2";
        QTest::newRow("par 72, 17.5") << 90 << 72 << QVariant("72.5") << QVariant("113") << "17.5"
                                      << " 73"
                                      << " 18";
        // 172 − 71.75 = 100.25. Cut to four characters, this keeps the point and drops the digit:
        // "100.".
        QTest::newRow("trailing point kept")
            << 172 << 72 << QVariant("71.75") << QVariant("113") << "100."
            << " 72"
            << " 100";
        // A slope of zero gives a differential of "0", and the net then equals the gross.
        QTest::newRow("slope 0") << 85 << 72 << QVariant("72") << QVariant("0") << "0"
                                 << " 85"
                                 << " 13";
        QTest::newRow("empty slope") << 85 << 72 << QVariant("72") << QVariant() << "0"
                                     << " 85"
                                     << " 13";
        QTest::newRow("slope with no number")
            << 85 << 72 << QVariant("72") << QVariant("n/a") << "0"
            << " 85"
            << " 13";
        // Only the leading number of the rating is read. The slope is accepted as an int variant
        // as well as text.
        QTest::newRow("rating with text after it")
            << 85 << 72 << QVariant("72.0 blue") << QVariant(113) << "13"
            << " 72"
            << " 13";
        QTest::newRow("zero gross") << 0 << 72 << QVariant("72") << QVariant("113") << "-72"
                                    << " 72"
                                    << "-72";
    }
    void round_totals() {
        QFETCH(int, gross);
        QFETCH(int, par);
        QFETCH(QVariant, rating);
        QFETCH(QVariant, slope);
        QFETCH(QString, hand);
        QFETCH(QString, net);
        QFETCH(QString, plus);
        // Spread gross over 18 holes of the given par total.
        std::array<HoleCounts, 18> holes;
        // Spreads each total over 18 holes, the first (total % 18) holes taking one extra. Gross
        // 85 gives 13 holes of 5 and 5 holes of 4. Only the long shots are set, since only the
        // totals are checked.
        std::array<int, 18> pars{};
        for (int i = 0; i < 18; ++i) {
            pars[size_t(i)] = par / 18 + (i < par % 18 ? 1 : 0);
            holes[size_t(i)] = counts(gross / 18 + (i < gross % 18 ? 1 : 0), 0, 0);
        }
        // course_number turns the rating and slope variants into numbers. The rows show it gives 0
        // for an empty or non-numeric slope.
        const RoundScore r = score_round(holes, pars, course_number(rating), course_number(slope));
        QCOMPARE(r.gross, gross);
        QCOMPARE(r.differential_text(), hand);
        QCOMPARE(r.gross_text(), QStringLiteral(" ") + QString::number(gross));
        QCOMPARE(r.net_text(), net);
        QCOMPARE(r.over_par_text(), plus);
    }

    void full_differential_is_returned() {
        // The differential comes back unrounded, 14.5 × 113 / 120 = 13.6541666…; a zero slope
        // gives 0.0 instead of dividing.
        QVERIFY(qAbs(differential(85, 70.5, 120) - 13.654166666666667) < 1e-12);
        QCOMPARE(differential(85, 72, 0), 0.0);
    }

    void key_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<QString>("second");
        // The key is yyyyMMddhhmmss. An empty key in a row means the time must be rejected.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("time");
        QTest::newRow("defaults") << QDate(2024, 3, 15) << "12"
                                  << "00"
                                  << "00"
                                  << "20240315120000"
                                  << "12:00:00";
        // Parts are trimmed and may have one or two digits, and a blank second becomes 00. Hours
        // must be 0 to 23 and minutes and seconds 0 to 59. Three digits, signs, letters and quotes
        // all fail.
        QTest::newRow("single digits padded") << QDate(2024, 2, 3) << "7"
                                              << "5"
                                              << ""
                                              << "20240203070500"
                                              << "07:05:00";
        QTest::newRow("blanks trimmed") << QDate(2024, 12, 31) << " 23 "
                                        << "59 "
                                        << " 59"
                                        << "20241231235959"
                                        << "23:59:59";
        QTest::newRow("hour 24") << QDate(2024, 1, 1) << "24"
                                 << "00"
                                 << "00"
                                 << ""
                                 << "";
        QTest::newRow("minute 60") << QDate(2024, 1, 1) << "12"
                                   << "60"
                                   << "00"
                                   << ""
                                   << "";
        QTest::newRow("second 60") << QDate(2024, 1, 1) << "12"
                                   << "00"
                                   << "60"
                                   << ""
                                   << "";
        QTest::newRow("letters") << QDate(2024, 1, 1) << "1a"
                                 << "00"
                                 << "00"
                                 << ""
                                 << "";
        QTest::newRow("three digits") << QDate(2024, 1, 1) << "012"
                                      << "00"
                                      << "00"
                                      << ""
                                      << "";
        QTest::newRow("sign") << QDate(2024, 1, 1) << "-1"
                              << "00"
                              << "00"
                              << ""
                              << "";
        QTest::newRow("quote") << QDate(2024, 1, 1) << "'"
                               << "00"
                               << "00"
                               << ""
                               << "";
    }
    void key() {
        QFETCH(QDate, date);
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(QString, second);
        QFETCH(QString, key);
        QFETCH(QString, time);
        const auto t = round_key::parse_tee_off_time(hour, minute, second);
        // The parse must succeed exactly when the row expects a key.
        QCOMPARE(t.has_value(), !key.isEmpty());
        if (!t)
            return;
        QCOMPARE(round_key::make_key(date, *t), key);
        QCOMPARE(round_key::time_text(*t), time);
        // time_part must read the same hh:mm:ss back out of the built key.
        QCOMPARE(round_key::time_part(key), time);
    }

    void keys_of_one_day_sort_by_time() {
        // The key is fixed-width and zero-padded, so comparing the strings orders keys of one day
        // by tee-off time.
        const QString early = round_key::make_key(QDate(2024, 5, 1), {8, 30, 0});
        const QString late = round_key::make_key(QDate(2024, 5, 1), {13, 15, 0});
        QVERIFY(early < late);
        QCOMPARE(early, QString("20240501083000"));
    }

    void display_and_read_back_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("course");
        QTest::addColumn<bool>("not_completed");
        QTest::addColumn<QString>("item");
        // The item is the dashed date, the colon time, " |  - " and the course in upper case, with
        // "**" added for a round not completed.
        QTest::newRow("completed") << "20240203070500"
                                   << "Le Mirage" << false << "2024-02-03 07:05:00 |  - LE MIRAGE";
        QTest::newRow("not completed") << "20241231235959"
                                       << "Élan" << true << "2024-12-31 23:59:59 |  - ÉLAN**";
        QTest::newRow("key with blanks around") << " 20240101000000 "
                                                << "x" << false << "2024-01-01 00:00:00 |  - X";
    }
    void display_and_read_back() {
        QFETCH(QString, key);
        QFETCH(QString, course);
        QFETCH(bool, not_completed);
        QFETCH(QString, item);
        QCOMPARE(round_key::round_item_text(key, course, not_completed), item);
        // Reading the key back from the item must give the trimmed key, and date_part its first
        // ten characters as shown in the item.
        QCOMPARE(round_key::key_from_item_text(item), key.trimmed());
        QCOMPARE(round_key::date_part(key.trimmed()), item.left(10));
    }

    void criterion_keeps_one_literal() {
        QCOMPARE(round_key::key_criterion("Date", "20240101000000"),
                 QString("Date ='20240101000000'"));
        // Single quotes in the value are doubled, so the key stays one quoted SQL literal.
        QCOMPARE(round_key::key_criterion("Date", "2024'1"), QString("Date ='2024''1'"));
    }

    void partner_list_data() {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("list");
        QTest::newRow("none") << QList<int>{} << "";
        // Each code is followed by "-", with a blank before non-negative numbers where a sign
        // would go. Order is kept, a repeated code appears once, and an empty list gives an empty
        // string.
        QTest::newRow("913 and 245") << QList<int>{913, 245} << " 913- 245-";
        QTest::newRow("12 then 5") << QList<int>{12, 5} << " 12- 5-";
        QTest::newRow("negative code") << QList<int>{-40, 7} << "-40- 7-";
        QTest::newRow("two partners of one code") << QList<int>{780, 12, 780} << " 780- 12-";
    }
    void partner_list() {
        QFETCH(QList<int>, codes);
        QFETCH(QString, list);
        QCOMPARE(round_key::partner_list(codes), list);
    }

    void column_positions() {
        using namespace round_columns;
        QCOMPARE(games_long(1), 3);
        QCOMPARE(games_putts(18), 56);
        QCOMPARE(games_penalty_rules(1), 63);
        QCOMPARE(games_penalty_lost_ball(18), 134);
        QCOMPARE(games_missed(18), 170);
        QCOMPARE(games2_sand_trap(18), 20);
        QCOMPARE(games2_recovery(18), 38);
        QCOMPARE(games2_fairway(18), 92);
        // Putt blocks step by six: 93 + 17 × 6 = 195, and the last block's sixth column is 200.
        QCOMPARE(games2_putt_block(1), 93);
        QCOMPARE(games2_putt_block(18) + 5, 200);
    }

    void count_boxes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("fits");
        QTest::newRow("empty") << "" << 0 << true;
        // Only the leading digits count ("12abc" gives 12), clamped at 32767, the qint16 maximum.
        // The text fits only when all of it is digits within range; an empty box counts 0 and
        // fits, while a leading blank or a minus gives 0 and does not fit.
        QTest::newRow("digit") << "4" << 4 << true;
        QTest::newRow("leading digits") << "12abc" << 12 << false;
        QTest::newRow("letters") << "abc" << 0 << false;
        QTest::newRow("blank first") << " 3" << 0 << false;
        QTest::newRow("largest count") << "32767" << 32767 << true;
        QTest::newRow("too large") << "32768" << 32767 << false;
        QTest::newRow("far too large") << "99999999999999999999" << 32767 << false;
        QTest::newRow("minus") << "-1" << 0 << false;
    }
    void count_boxes() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(bool, fits);
        QCOMPARE(int(box_count(text)), count);
        QCOMPARE(fits_count_box(text), fits);
    }
};

QTEST_GUILESS_MAIN(TestRoundCore)
#include "test_round_core.moc"
