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
        QTest::newRow("driver library missing")
            << connect << "01000"
            << "[unixODBC][Driver Manager]Can't open lib 'x.so' : file not found"
            << int(Cause::DriverMissing);
        QTest::newRow("driver not registered") // the driver manager says "not found" too
            << connect << "IM002"
            << "[unixODBC][Driver Manager]Data source name not found and no default driver "
               "specified"
            << int(Cause::DriverMissing);
        QTest::newRow("journal cannot be made")
            << read << "HY000"
            << "[SQLite]unable to open database file (14)" << int(Cause::CannotMakeFile);
        QTest::newRow("journal cannot be undone")
            << read << "HY000"
            << "[SQLite]disk I/O error (10)" << int(Cause::DiskError);
        QTest::newRow("read-only with a journal to undo")
            << read << "HY000"
            << "[SQLite]attempt to write a readonly database (8)" << int(Cause::ReadOnly);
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
        // The driver manager lists TeeSync only where its driver is what is
        // missing.
        const bool listed = QString(QTest::currentDataTag()) == "driver not registered";
        QCOMPARE(int(startup_failure::cause_of(Stage(stage), state, description, listed)), cause);
    }

    void missing_driver_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("driver");
        QTest::newRow("library named by the driver manager")
            << "[unixODBC][Driver Manager]Can't open lib '/opt/x.so' : file not found"
            << "SQLite3"
            << "/opt/x.so";
        QTest::newRow("as the data source names it") << "Data source name not found"
                                                     << "SQLite3"
                                                     << "SQLite3";
    }
    void missing_driver() {
        QFETCH(QString, description);
        QFETCH(QString, named);
        QFETCH(QString, driver);
        QCOMPARE(startup_failure::missing_driver(description, named), driver);
    }

    void message_data() {
        QTest::addColumn<int>("cause");
        QTest::addColumn<QStringList>("says");
        QTest::newRow("no data source")
            << int(Cause::NoDataSource)
            << QStringList{"La source de données ODBC TeeSync n'existe pas.",
                           "The ODBC data source TeeSync does not exist.", "./run", "odbcinst"};
        QTest::newRow("driver missing")
            << int(Cause::DriverMissing)
            << QStringList{"Le pilote ODBC SQLite3 de la source de données TeeSync n'est pas "
                           "inscrit dans /etc/odbc/odbcinst.ini",
                           "The ODBC driver SQLite3 of the data source TeeSync is not registered "
                           "in /etc/odbc/odbcinst.ini",
                           "ODBCSYSINI", "./run"};
        QTest::newRow("cannot open")
            << int(Cause::CannotOpen)
            << QStringList{"ne peut pas être ouverte", "cannot be opened", "./run",
                           "odbcinst -u -s -n TeeSync",
                           "/home/golfer/.local/share/Teebook_International/TeeSync.db"};
        QTest::newRow("journal cannot be made")
            << int(Cause::CannotMakeFile)
            << QStringList{"SQLite ne peut pas ouvrir ou créer un fichier",
                           "Make the database's folder writable"};
        QTest::newRow("journal cannot be undone")
            << int(Cause::DiskError)
            << QStringList{"n'est pas endommagée", "is not damaged",
                           "Make that folder writable again, without deleting the journal"};
        QTest::newRow("read-only")
            << int(Cause::ReadOnly)
            << QStringList{"ne peut qu'être lue", "Make the database file and its folder writable"};
        QTest::newRow("locked") << int(Cause::Locked)
                                << QStringList{"verrouillée", "locked by another program"};
        QTest::newRow("damaged")
            << int(Cause::Damaged)
            << QStringList{"endommagée",
                           "damaged",
                           "./run",
                           "/home/golfer/.local/share/Teebook_International/TeeSync.db",
                           "TeeSync-damaged-AAAAMMJJ-HHMMSS.db",
                           "TeeSync-damaged-YYYYMMDD-HHMMSS.db"};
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
        qputenv("HOME", "/home/golfer");
        qunsetenv("XDG_DATA_HOME");
        qputenv("ODBCSYSINI", "/etc/odbc");
        qunsetenv("ODBCINSTINI");
        const QString text =
            startup_failure::message(Cause(cause), "  the driver's words \n", "SQLite3");
        for (const QString& part : says)
            QVERIFY2(text.contains(part), qPrintable(part));
        QVERIFY(text.endsWith("(the driver's words)"));
    }
};

QTEST_MAIN(TestStartupFailure)
#include "test_startup_failure.moc"
