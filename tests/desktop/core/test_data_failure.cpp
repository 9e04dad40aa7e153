#include "desktop/shell/core/data_failure.h"

#include <QtTest>

using data_failure::Cause;

// What a failed data access is told as, from the texts and SQLSTATEs the
// three drivers give.
class TestDataFailure : public QObject {
    Q_OBJECT

private slots:
    void causes_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("cause");
        QTest::newRow("SQLite busy") << "HY000"
                                     << "[SQLite]database is locked (5)" << int(Cause::Locked);
        QTest::newRow("PostgreSQL lock time-out")
            << "55P03"
            << "ERROR: canceling statement due to lock timeout;" << int(Cause::Locked);
        QTest::newRow("MariaDB lock wait")
            << "HY000"
            << "[ma-3.1.20]Lock wait timeout exceeded; try restarting transaction"
            << int(Cause::Locked);
        QTest::newRow("SQLite full") << "HY000"
                                     << "[SQLite]database or disk is full (13)" << int(Cause::Full);
        QTest::newRow("PostgreSQL disk full")
            << "53100"
            << "ERROR: could not extend file: No space left on device" << int(Cause::Full);
        QTest::newRow("SQLite read-only")
            << "HY000"
            << "[SQLite]attempt to write a readonly database (8)" << int(Cause::ReadOnly);
        QTest::newRow("PostgreSQL read-only transaction")
            << "25006"
            << "ERROR: cannot execute UPDATE in a read-only transaction" << int(Cause::ReadOnly);
        QTest::newRow("table missing on a server")
            << "42P01"
            << "ERROR: relation \"games\" does not exist" << int(Cause::Missing);
        QTest::newRow("SQLite damaged")
            << "HY000"
            << "[SQLite]database disk image is malformed (11)" << int(Cause::Damaged);
        QTest::newRow("SQLite table missing")
            << "HY000"
            << "[SQLite]no such table: r_cost (1)" << int(Cause::Damaged);
        QTest::newRow("constraint")
            << "23000"
            << "[SQLite]NOT NULL constraint failed: games.date" << int(Cause::Other);
    }
    void causes() {
        QFETCH(QString, state);
        QFETCH(QString, description);
        QFETCH(int, cause);
        QCOMPARE(int(data_failure::cause_of(state, description)), cause);
        // The driver's own words always stay in the message.
        QVERIFY(data_failure::message(state, description, true).contains(description));
        QVERIFY(data_failure::message(state, description, false).contains(description));
    }
};

QTEST_MAIN(TestDataFailure)
#include "test_data_failure.moc"
