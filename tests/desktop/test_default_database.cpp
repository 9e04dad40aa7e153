#include "tests/support/temp_odbc.h"

#include <QtTest>
#include <memory>

// The script that makes the default database and registers TeeSync, run with
// its own HOME and ODBC files in a temporary folder.
class TestDefaultDatabase : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::OdbcFolder> odbc;

    QString home() const { return odbc->path("home"); }
    QString database() const { return home() + "/.local/share/Teebook_International/TeeSync.db"; }
    QString user_ini() const { return odbc->path("user-odbc.ini"); }

    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void run_script() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home());
        env.remove("XDG_DATA_HOME");
        env.insert("ODBCSYSINI", odbc->folder());
        env.insert("ODBCINI", user_ini());
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QString(TEST_SOURCE_DIR) + "/tools/make-default-database", {});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                 p.readAllStandardError().constData());
    }

    static QString sqlite(const QString& db, const QString& sql) {
        QProcess p;
        p.start("sqlite3", {db, sql});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

private slots:
    void init() {
        odbc = std::make_unique<testsupport::OdbcFolder>();
        QDir().mkpath(home());
    }
    void cleanup() { odbc.reset(); }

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
        QDir().mkpath(QFileInfo(database()).path());
        testsupport::TempOdbc::run_sql(database(), "CREATE TABLE mine (a);");
        run_script();
        QCOMPARE(sqlite(database(), "select count(*) from sqlite_master where name = 'mine'"),
                 QString("1"));
        QVERIFY(QString::fromUtf8(read(user_ini())).contains("Database=" + database()));
    }
};

QTEST_MAIN(TestDefaultDatabase)
#include "test_default_database.moc"
