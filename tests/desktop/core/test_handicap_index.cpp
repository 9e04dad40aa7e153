/*
 * Checks the handicap-index helpers with data-driven Qt tests: how many lowest differentials count
 * for a number of rounds, the index and its text, the storing of differentials into HAND, and the
 * weather and partner filters of round_filters. Each slot ending in _data fills named rows, and Qt
 * runs the slot of the same name once per row, reading the columns with QFETCH.
 */
#include "desktop/statistics/core/handicap_index.h"
#include "desktop/statistics/core/round_filters.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>

using namespace handicap_index;

class TestHandicapIndex : public QObject {
    Q_OBJECT
private slots:
    void lowest_count_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("k");
        // Pairs {N, k}: nothing below five rounds and 1 at five. After that, one more for every
        // two rounds up to 8 at 18, then 9 at 19, and a cap of 10 from 20 on.
        const int rows[][2] = {{0, 0},  {1, 0},  {4, 0},  {5, 1},  {6, 2},   {7, 2},   {8, 3},
                               {9, 3},  {10, 4}, {11, 4}, {12, 5}, {13, 5},  {14, 6},  {15, 6},
                               {16, 7}, {17, 7}, {18, 8}, {19, 9}, {20, 10}, {25, 10}, {1000, 10}};
        for (const auto& r : rows)
            QTest::addRow("N=%d", r[0]) << r[0] << r[1];
    }
    void lowest_count() {
        QFETCH(int, n);
        QFETCH(int, k);
        QCOMPARE(handicap_index::lowest_count(n), k);
    }

    void index_data() {
        QTest::addColumn<QList<double>>("differentials");
        QTest::addColumn<QString>("expected");
        // Counts down from first + n - 1 to first. range(20, 1.0) runs 20.0 to 1.0, and its ten
        // lowest average 5.5. range(25, 2.0) runs 26.0 to 2.0, and its ten lowest, 2 to 11,
        // average 6.5.
        auto range = [](int n, double first) {
            QList<double> out;
            for (int i = 0; i < n; ++i)
                out << first + (n - 1 - i); // descending, so sorting matters
            return out;
        };
        QTest::newRow("1 round") << QList<double>{10.0} << "N/A";
        QTest::newRow("4 rounds") << QList<double>{10.0, 2.0, 3.0, 4.0} << "N/A";
        // The single lowest, rounded half to even, without the factor.
        QTest::newRow("5 rounds") << QList<double>{12.0, 7.25, 30.0, 9.0, 8.0} << " 7.2";
        QTest::newRow("6 rounds: two lowest")
            << QList<double>{20.0, 11.0, 18.0, 10.0, 15.0, 16.0} << " 10.1"; // 10.5 x .96
        // Seven rounds count the two lowest, 7.1 and 9.9, whose mean of 8.5 times 0.96 is 8.16.
        QTest::newRow("7 rounds") << QList<double>{9.9, 12.0, 12.5, 14.1, 20.0, 7.1, 30.2}
                                  << " 8.2";                                // 8.16
        QTest::newRow("20 rounds: ten lowest") << range(20, 1.0) << " 5.3"; // 5.5 x .96 = 5.28
        QTest::newRow("25 rounds: ten lowest") << range(25, 2.0) << " 6.2"; // 6.5 x .96 = 6.24
        // A negative value carries its minus sign where a positive one gets a leading space.
        QTest::newRow("negative") << QList<double>{-1.2, 4.0, 5.0, 6.0, 7.0} << "-1.2";
        // The two lowest average 0.04, and 0.04 × 0.96 = 0.0384 rounds to zero. That shows as N/A,
        // the same as too few rounds.
        QTest::newRow("rounds to zero")
            << QList<double>{0.02, 0.06, 9.0, 9.0, 9.0, 9.0} << "N/A"; // .0384
        QTest::newRow("below one") << QList<double>{0.7, 4.0, 5.0, 6.0, 7.0} << " 0.7";
        QTest::newRow("above minus one") << QList<double>{-0.4, 4.0, 5.0, 6.0, 7.0} << "-0.4";
    }
    void index() {
        QFETCH(QList<double>, differentials);
        QFETCH(QString, expected);
        // Under a German default locale the expected texts still use a point, so the default
        // locale's decimal comma must not reach index_text's output. The C locale is restored
        // afterwards.
        QLocale::setDefault(QLocale(QLocale::German));
        const double value =
            index_of(std::vector<double>(differentials.begin(), differentials.end()));
        QCOMPARE(index_text(value), expected);
        QLocale::setDefault(QLocale::c());
    }

    void differentials_replace_hand() {
        testsupport::TeeSyncDatabase db;
        data::Connection conn("DSN=TeeSync;");
        conn.open();
        // The final count of exactly 450 shows that these two earlier rows are gone: storing
        // replaces HAND's content rather than adding to it.
        conn.execute("insert into HAND (hnd) values (99), (98)");
        std::vector<double> diffs;
        // Ascending from -3.0 by 0.5, so the last value is 449 × 0.5 - 3 = 221.5.
        for (int i = 0; i < 450; ++i)
            diffs.push_back(i * 0.5 - 3);
        store_differentials(conn, diffs);
        const auto rows = conn.query("select hnd from HAND order by hnd asc");
        QCOMPARE(rows.size(), 450);
        QCOMPARE(rows.first().value(0).toDouble(), -3.0);
        QCOMPARE(rows.last().value(0).toDouble(), 221.5);
        store_differentials(conn, {});
        QCOMPARE(conn.query("select count(*) from HAND").value(0).value(0).toInt(), 0);
    }

    void weather_filter_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("condIdx");
        QTest::addColumn<bool>("passes");
        // An empty condition index means no filter. A weather that was never stored (null) passes
        // any filter, while a stored 0 is a code like any other and fails a filter on 2.
        QTest::newRow("no filter") << QVariant(2) << "" << true;
        QTest::newRow("same code") << QVariant(2) << " 2" << true;
        QTest::newRow("other code") << QVariant(1) << " 2" << false;
        QTest::newRow("sunny is a value") << QVariant(0) << " 2" << false;
        QTest::newRow("never stored") << QVariant() << " 2" << true;
    }
    void weather_filter() {
        QFETCH(QVariant, stored);
        QFETCH(QString, condIdx);
        QFETCH(bool, passes);
        QCOMPARE(round_filters::weather_passes(stored, condIdx), passes);
    }

    void partner_filter_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("partnerId");
        QTest::addColumn<bool>("passes");
        // Only the whole entry " 13-" matches, so " 913-" and " 135-" fail. A null list passes,
        // but an empty stored list fails.
        QTest::newRow("no filter") << QVariant(" 913-") << "" << true;
        QTest::newRow("first entry") << QVariant(" 13- 22-") << " 13" << true;
        QTest::newRow("later entry") << QVariant(" 913- 13-") << " 13" << true;
        QTest::newRow("code inside another") << QVariant(" 913-") << " 13" << false;
        QTest::newRow("code starting another") << QVariant(" 135-") << " 13" << false;
        QTest::newRow("never stored") << QVariant() << " 13" << true;
        QTest::newRow("stored empty") << QVariant("") << " 13" << false;
    }
    void partner_filter() {
        QFETCH(QVariant, stored);
        QFETCH(QString, partnerId);
        QFETCH(bool, passes);
        QCOMPARE(round_filters::partner_passes(stored, partnerId), passes);
    }
};

QTEST_MAIN(TestHandicapIndex)
#include "test_handicap_index.moc"
