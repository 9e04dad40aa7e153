#include "desktop/shell/core/startup_failure.h"

#include <QtTest>

using startup_failure::Cause;
using startup_failure::Stage;

// Which failure start-up reports, from where it failed and what the driver
// said, and what each message tells the golfer to do.
class TestStartupFailure : public QObject {
    Q_OBJECT
private slots:
    void cause_data() {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("cause");
        const int connect = int(Stage::Connect), read = int(Stage::Read);
        QTest::newRow("data source not registered")
            << connect << ""
            << "[unixODBC][Driver Manager]Data source name not found and no default driver "
               "specified"
            << int(Cause::NoDataSource);
        QTest::newRow("by its SQLSTATE") << connect << "IM002"
                                         << "anything" << int(Cause::NoDataSource);
        QTest::newRow("file missing") << connect << ""
                                      << "[SQLite]connect failed" << int(Cause::CannotOpen);
        QTest::newRow("driver missing")
            << connect << "01000"
            << "[unixODBC][Driver Manager]Can't open lib 'x.so'" << int(Cause::CannotOpen);
        QTest::newRow("locked while reading")
            << read << "S1000"
            << "[SQLite]database is locked (5)" << int(Cause::Locked);
        QTest::newRow("server lock time-out while reading")
            << read << "55P03"
            << "ERROR: canceling statement due to lock timeout;" << int(Cause::Locked);
        QTest::newRow("not a database")
            << read << ""
            << "[SQLite]file is not a database (26)" << int(Cause::Damaged);
        QTest::newRow("a table missing")
            << read << ""
            << "[SQLite]no such table: encryp (1)" << int(Cause::Damaged);
        QTest::newRow("server refused the login")
            << connect << "08001"
            << "FATAL: password authentication failed for user \"golfer\""
            << int(Cause::ServerRefused);
        QTest::newRow("server not answering")
            << connect << "08001"
            << "could not connect to server: No such file or directory"
            << int(Cause::ServerRefused);
        QTest::newRow("a table missing on a server")
            << read << "42P01"
            << "ERROR: relation \"encryp\" does not exist" << int(Cause::MissingTable);
        QTest::newRow("a column missing on a server")
            << read << "42S22"
            << "Unknown column 'language'" << int(Cause::MissingTable);
        QTest::newRow("the name of a missing data source read later")
            << read << ""
            << "Data source name not found" << int(Cause::Damaged);
    }
    void cause() {
        QFETCH(int, stage);
        QFETCH(QString, state);
        QFETCH(QString, description);
        QFETCH(int, cause);
        QCOMPARE(int(startup_failure::cause_of(Stage(stage), state, description)), cause);
    }

    void message_data() {
        QTest::addColumn<int>("cause");
        QTest::addColumn<QStringList>("says");
        QTest::newRow("no data source")
            << int(Cause::NoDataSource)
            << QStringList{"La source de données ODBC TeeSync n'existe pas.",
                           "The ODBC data source TeeSync does not exist.", "./run", "odbcinst"};
        QTest::newRow("cannot open") << int(Cause::CannotOpen)
                                     << QStringList{"ne peut pas être ouverte", "cannot be opened",
                                                    "./run", "odbcinst -u -s -n TeeSync"};
        QTest::newRow("locked") << int(Cause::Locked)
                                << QStringList{"verrouillée", "locked by another program"};
        QTest::newRow("damaged") << int(Cause::Damaged)
                                 << QStringList{"endommagée", "damaged", "./run"};
        QTest::newRow("server refused")
            << int(Cause::ServerRefused)
            << QStringList{"refuse la connexion", "refused the connection", "password"};
        QTest::newRow("missing table")
            << int(Cause::MissingTable)
            << QStringList{"Il manque une table", "is missing", "schema_postgresql.sql"};
    }
    void message() {
        QFETCH(int, cause);
        QFETCH(QStringList, says);
        const QString text = startup_failure::message(Cause(cause), "  the driver's words \n");
        for (const QString& part : says)
            QVERIFY2(text.contains(part), qPrintable(part));
        QVERIFY(text.endsWith("(the driver's words)"));
    }
};

QTEST_MAIN(TestStartupFailure)
#include "test_startup_failure.moc"
