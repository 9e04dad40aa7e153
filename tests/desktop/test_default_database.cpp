#include "tests/support/default_database_script.h"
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

    testsupport::ScriptSetting setting() const { return {home(), odbc->folder(), user_ini()}; }

    void run_script() {
        const testsupport::ScriptResult result =
            testsupport::run_default_database_script(setting());
        QVERIFY2(result.ok, qPrintable(result.output));
    }

    // The damaged databases kept beside the default one.
    QStringList aside_files() const {
        const QDir folder(QFileInfo(database()).path());
        QStringList files;
        for (const QString& name : folder.entryList({"TeeSync-damaged-*"}, QDir::Files))
            files << folder.filePath(name);
        return files;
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
        QFile::copy(testsupport::TempOdbc().make_database("earlier.db"), database());
        testsupport::TempOdbc::run_sql(database(), "CREATE TABLE mine (a);");
        run_script();
        QCOMPARE(sqlite(database(), "select count(*) from sqlite_master where name = 'mine'"),
                 QString("1"));
        QVERIFY(QString::fromUtf8(read(user_ini())).contains("Database=" + database()));
        QVERIFY(aside_files().isEmpty());
    }

    // A damaged default database, or one that is not a Teebook_International
    // database (a table or column of the schema missing), is moved aside, kept
    // as it was, and a new one is made, whether TeeSync is registered on it
    // already or not.
    void damaged_default_database_is_moved_aside_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("registered");
        QTest::newRow("not a database, registered") << "garbage" << true;
        QTest::newRow("not a database, not registered") << "garbage" << false;
        QTest::newRow("malformed") << "malformed" << true;
        QTest::newRow("a table missing") << "drop table stats;" << true;
        QTest::newRow("a column missing")
            << "alter table Stat_rounds drop column stickval;" << true;
        QTest::newRow("sticknames without a row") << "delete from sticknames;" << true;
        QTest::newRow("no table at all") << "CREATE TABLE mine (a); drop table encryp;" << false;
    }
    void damaged_default_database_is_moved_aside() {
        QFETCH(QString, damage);
        QFETCH(bool, registered);
        if (registered)
            run_script();
        else
            QVERIFY(QDir().mkpath(QFileInfo(database()).path()));
        if (damage == "garbage") {
            QFile f(database());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        } else if (damage == "malformed") {
            // Shots fill the last pages; one of them is overwritten.
            testsupport::TempOdbc::run_sql(
                database(), "insert into Stat_rounds (date, hole) with recursive n(i) as (select "
                            "1 union all select i + 1 from n where i < 5000) select "
                            "printf('2026%010d', i), i % 18 from n;");
            QFile f(database());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(f.size() - 3 * 4096));
            f.write(QByteArray(4096, 'x'));
        } else {
            if (!registered)
                QFile::copy(testsupport::TempOdbc().make_database("earlier.db"), database());
            testsupport::TempOdbc::run_sql(database(), damage);
        }
        const QByteArray damaged = read(database());
        const testsupport::ScriptResult result =
            testsupport::run_default_database_script(setting());
        QVERIFY2(result.ok, qPrintable(result.output));
        const QStringList aside = aside_files();
        QCOMPARE(aside.size(), 1);
        QVERIFY(read(aside.first()) == damaged);
        QVERIFY2(result.output.contains("it was moved aside, kept as " + aside.first()),
                 qPrintable(result.output));
        QCOMPARE(sqlite(database(), "select count(*) from stats"), QString("34"));
        const QString ini = QString::fromUtf8(read(user_ini()));
        QCOMPARE(ini.count("[TeeSync]"), 1);
        QVERIFY(ini.contains("Database=" + database()));
        // The next run finds the new database sound.
        run_script();
        QCOMPARE(aside_files().size(), 1);
    }

    // A database that cannot be judged now is left as it is: one locked by
    // another program, one whose journal cannot be undone (a crash, then a
    // folder that cannot be written; here a folder stands in the journal's
    // way).
    void database_that_cannot_be_judged_is_left_data() {
        QTest::addColumn<QString>("state");
        QTest::newRow("locked") << "locked";
        QTest::newRow("journal that cannot be undone") << "journal";
    }
    void database_that_cannot_be_judged_is_left() {
        QFETCH(QString, state);
        run_script();
        const QByteArray before = read(database());
        QProcess holder;
        if (state == "locked") {
            holder.start("sqlite3", {database()});
            QVERIFY(holder.waitForStarted());
            holder.write("begin exclusive; create table held (a);\n");
            QTRY_VERIFY(QFile::exists(database() + "-journal"));
        } else {
            QVERIFY(QDir().mkpath(database() + "-journal"));
        }
        const testsupport::ScriptResult result =
            testsupport::run_default_database_script(setting());
        if (state == "locked") {
            holder.write("rollback;\n.quit\n");
            holder.closeWriteChannel();
            QVERIFY(holder.waitForFinished(60000));
        } else {
            QDir().rmdir(database() + "-journal");
        }
        QVERIFY2(result.ok, qPrintable(result.output));
        QVERIFY2(result.output.contains("could not be checked now; it is left as it is"),
                 qPrintable(result.output));
        QVERIFY(aside_files().isEmpty());
        QVERIFY(read(database()) == before);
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
