#include "tests/desktop/default_database_fixture.h"

// The script that makes the default database and registers TeeSync, run with
// its own HOME and ODBC files in a temporary folder: first and later runs, a
// data source or file that exists already, a missing file or driver. Damaged
// databases are in test_default_database_damaged.
class TestDefaultDatabase : public QObject, public DefaultDatabaseFixture {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void first_run_makes_the_database_and_the_data_source() {
        run_script();
        QVERIFY(QFile::exists(database()));
        QCOMPARE(sqlite(database(), "select count(*) from stats"), QString("34"));
        QCOMPARE(sqlite(database(), "select language from encryp"), QString("0"));

        const QString ini = QString::fromUtf8(read(user_ini()));
        QCOMPARE(ini.count("[TeeSync]"), 1);
        QVERIFY(ini.contains("Driver=SQLite3"));
        QVERIFY(ini.contains("Database=" + database()));
        QVERIFY(ini.contains("Timeout="));
        QVERIFY(ini.contains("NoCreat=1"));
    }

    void second_run_leaves_everything_alone() {
        run_script();
        const QByteArray ini = read(user_ini());
        sqlite(database(), "insert into partners (NAME) values ('Kept')");
        run_script();
        QCOMPARE(read(user_ini()), ini);
        QCOMPARE(sqlite(database(), "select NAME from partners"), QString("Kept"));
    }

    void existing_data_source_is_used_as_it_is() {
        odbc->write_data_source("TeeSync", odbc->path("elsewhere.db"));
        const QByteArray ini = read(user_ini());
        run_script();
        QCOMPARE(read(user_ini()), ini);
        QVERIFY(!QFile::exists(database()));
    }

    void existing_database_file_is_registered_not_replaced() {
        put_schema_database();
        testsupport::TempOdbc::run_sql(database(), "CREATE TABLE mine (a);");
        run_script();
        QCOMPARE(sqlite(database(), "select count(*) from sqlite_master where name = 'mine'"),
                 QString("1"));
        QVERIFY(QString::fromUtf8(read(user_ini())).contains("Database=" + database()));
        QVERIFY(aside_files().isEmpty());
    }

    // A registered TeeSync on the default database whose file went missing
    // gets a new one.
    void missing_default_database_is_made_again() {
        run_script();
        const QByteArray ini = read(user_ini());
        QVERIFY(QFile::remove(database()));
        run_script();
        QCOMPARE(sqlite(database(), "select count(*) from stats"), QString("34"));
        QCOMPARE(read(user_ini()), ini);
    }

    // TeeSync's driver missing from odbcinst.ini (the one in ODBCSYSINI) is
    // registered there, once.
    void missing_driver_is_registered() {
        run_script();
        const QString drivers = odbc->path("odbcinst.ini");
        QFile::remove(drivers);
        testsupport::append_file(drivers, "[ODBC]\nFileDSNPath=" + odbc->path("filedsn") + "\n");
        run_script();
        run_script();
        const QString ini = QString::fromUtf8(read(drivers));
        QCOMPARE(ini.count("[SQLite3]"), 1);
        QVERIFY2(ini.contains("Driver=libsqlite3odbc.so"), qPrintable(ini));
        QVERIFY(ini.contains("FileDSNPath="));
    }
};

QTEST_MAIN(TestDefaultDatabase)
#include "test_default_database.moc"
