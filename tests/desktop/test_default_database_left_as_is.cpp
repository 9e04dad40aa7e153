#include "tests/desktop/default_database_fixture.h"

// The script that makes the default database, on a default database that
// cannot be judged now: it is left as it is. The set-up the script would
// have made first is made in this process.
class TestDefaultDatabaseLeftAsIs : public QObject, public DefaultDatabaseFixture {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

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
        set_up_as_the_first_run();
        const QByteArray before = read(database());
        QProcess holder;
        if (state == "locked") {
            holder.start("sqlite3", {database()});
            QVERIFY(holder.waitForStarted(testsupport::wait_limit_ms));
            holder.write("begin exclusive; create table held (a);\n");
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(database() + "-journal"),
                                     testsupport::wait_limit_ms);
        } else {
            QVERIFY(QDir().mkpath(database() + "-journal"));
        }
        const testsupport::ScriptResult result =
            testsupport::run_default_database_script(setting());
        if (state == "locked") {
            holder.write("rollback;\n.quit\n");
            holder.closeWriteChannel();
            QVERIFY(holder.waitForFinished(testsupport::wait_limit_ms));
        } else {
            QDir().rmdir(database() + "-journal");
        }
        QVERIFY2(result.ok, qPrintable(result.output));
        QVERIFY2(result.output.contains("could not be checked now; it is left as it is"),
                 qPrintable(result.output));
        QVERIFY(aside_files().isEmpty());
        QVERIFY(read(database()) == before);
    }
};

QTEST_MAIN(TestDefaultDatabaseLeftAsIs)
#include "test_default_database_left_as_is.moc"
