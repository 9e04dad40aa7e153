// A stored count is a whole number a count can hold, or it is named: every
// statistic that would count a value another program stored (a REAL such as
// SQLite keeps 2^63, 1.23e29, a text, a number beyond 32 bits) names its
// round, hole and value instead of counting it as another number; a round
// list marks no round unfinished for it; the scorecard names a course's.
#include "desktop/rounds/core/stored_round.h"
#include "desktop/shell/core/stored_value_error.h"
#include "desktop/statistics/core/handicap_index.h"
#include "desktop/statistics/core/putt_statistics.h"
#include "desktop/statistics/core/round_statistics.h"
#include "desktop/statistics/core/scorecard.h"
#include "tests/desktop/core/round_stat_fixture.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>
#include <functional>

using namespace round_stat_fixture;

namespace {

const QString key = "20260601080000";
const QString stamp = "2026-06-01 08:00:00";

// What a statistic did: "" when it counted, else the English message of the
// value it named.
QString outcome(const std::function<void()>& statistic) {
    try {
        statistic();
        return QString();
    } catch (const StoredValueError& e) {
        return e.message(false);
    }
}

} // namespace

class TestStoredCounts : public QObject {
    Q_OBJECT
    testsupport::TeeSyncDatabase db;
    std::unique_ptr<data::Connection> conn;

    // Each statistic over the round, as it names a value or counts.
    QString handicap() {
        return outcome([this] {
            handicap_index::calc_handicap(*conn, {"20260101000000", "20261231235959", "", "", ""},
                                          {});
        });
    }
    QString round_stats() {
        return outcome([this] {
            round_statistics::calc_round_stats(
                *conn, {"20260101000000", "20261231235959", "", "", ""}, {});
        });
    }
    QString putts() {
        return outcome([this] {
            putt_statistics::tally_putt_range(
                *conn, {"20260101000000", "20261231235959", " true ", " true", "true"});
        });
    }
    QString one_round_putts() {
        return outcome([this] {
            putt_statistics::count_putts(
                conn->query("select * from games2 where date = ?", {key}).value(0));
        });
    }

private slots:
    void init() {
        db.restore_fresh();
        conn = std::make_unique<data::Connection>("DSN=TeeSync;");
        conn->open();
        add_course(*conn, "A-1", QList<int>(18, 4));
        // Every hole: 2 long, 1 approach, 2 putts; putting from 20 feet, 4 left.
        add_round(*conn, key, "A-1", same_holes(18, "2 1 2 0 0 0 0 0 0 0 20 4"));
    }
    void cleanup() { conn.reset(); }

    void value_named_by_every_statistic_data() {
        QTest::addColumn<QString>("column"); // table.column
        QTest::addColumn<QString>("stored"); // as SQL writes it
        QTest::addColumn<QString>("named");  // the value as the message names it
        QTest::addColumn<int>("hole");
        const QList<std::tuple<const char*, const char*, const char*>> values{
            {"2^63, kept as a REAL", "9223372036854775808", "9.22337203685478e+18"},
            {"1.23e29", "123456789012345678901234567890", "1.23456789012346e+29"},
            {"a text", "'12abc'", "12abc"},
            {"2^31", "2147483648", "2147483648"},
            {"a fraction", "2.5", "2.5"}};
        const QList<std::tuple<const char*, const char*, int>> columns{
            {"putts", "games.hole_putt_count_18", 18},
            {"long shots", "games.hole_long_count_5", 5},
            {"water penalty", "games.hole_water_penalties_7", 7},
            {"putt distance", "games2.hole_putt_after_distance_3_1", 3}};
        for (const auto& [column_name, column, hole] : columns)
            for (const auto& [value_name, stored, named] : values)
                QTest::addRow("%s, %s", column_name, value_name)
                    << QString(column) << QString(stored) << QString(named) << hole;
    }
    void value_named_by_every_statistic() {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, named);
        QFETCH(int, hole);
        conn->execute(QString("update %1 set %2 = %3")
                          .arg(column.section('.', 0, 0), column.section('.', 1), stored));
        const QString says = QString("The value \"%1\" stored for hole %2 of the round of %3 is "
                                     "no number Teebook_International can count with: another "
                                     "program wrote it. Correct that value with the program that "
                                     "wrote it, or choose rounds that leave this one out.")
                                 .arg(named)
                                 .arg(hole)
                                 .arg(stamp);
        // The statistics of counts read games; the putt statistics the putt
        // distances of games2.
        const bool count = column.startsWith("games.");
        QCOMPARE(handicap(), count ? says : QString());
        QCOMPARE(round_stats(), count ? says : QString());
        QCOMPARE(putts(), count ? QString() : says);
        QCOMPARE(one_round_putts(), count ? QString() : says);
        // Hole 18 holds something: the round lists do not mark it unfinished.
        if (hole == 18) {
            conn->execute("update games set hole_long_count_18 = 0, hole_approach_count_18 = 0");
            const stored_round::RoundLines lines = stored_round::read_round_lines(*conn, true);
            QCOMPARE(lines.size(), 1);
            QVERIFY2(!lines.text(0).endsWith(u"**"), qPrintable(lines.text(0).toString()));
        }
    }

    // The round statistics' message in French names the value alike.
    void value_named_in_french() {
        conn->execute("update games set hole_putt_count_18 = 123456789012345678901234567890");
        try {
            round_statistics::calc_round_stats(
                *conn, {"20260101000000", "20261231235959", "", "", ""}, {});
            QFAIL("counted");
        } catch (const StoredValueError& e) {
            QCOMPARE(e.message(true),
                     QString("La valeur « 1.23456789012346e+29 » enregistrée pour le trou 18 de "
                             "la ronde du %1 n'est pas un nombre que Teebook_International peut "
                             "compter : un autre programme l'a écrite. Corrigez cette valeur avec "
                             "le programme qui l'a écrite, ou choisissez des rondes qui ne "
                             "comprennent pas celle-ci.")
                         .arg(stamp));
        }
    }

    // The scorecard of a course whose par, yards or handicap is no count
    // names the course and the hole, and leaves r_card as it was.
    void scorecard_names_a_course_value_data() {
        QTest::addColumn<QString>("column");
        QTest::newRow("par") << "hole_par_4";
        QTest::newRow("yards") << "hole_yards_4";
        QTest::newRow("handicap") << "hole_handicap_4";
    }
    void scorecard_names_a_course_value() {
        QFETCH(QString, column);
        conn->execute("update field_info set " + column + " = 9223372036854775808");
        const auto before = conn->query("select * from r_card");
        const QVariantList course = conn->query("select * from qix_fields").value(0);
        try {
            scorecard::fill_r_card(*conn, course);
            QFAIL("printed");
        } catch (const StoredValueError& e) {
            QCOMPARE(e.message(false),
                     QString("The value \"9.22337203685478e+18\" stored for hole 4 of the course "
                             "A-1 is no number Teebook_International can count with: another "
                             "program wrote it. Correct that value with the program that wrote "
                             "it, or choose another course."));
        }
        QCOMPARE(conn->query("select * from r_card"), before);
    }
};

QTEST_MAIN(TestStoredCounts)
#include "test_stored_counts.moc"
