#include "tests/desktop/default_database_fixture.h"
#include "tests/support/sqlite_process.h"

#include <optional>

// The script that makes the default database, on a default database that
// cannot be judged now: it is left as it is. The set-up the script would
// have made first is made in this process.
class TestDefaultDatabaseLeftAsIs : public QObject, public DefaultDatabaseFixture {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // A database that cannot be judged now is left as it is: one another
    // program holds, with a journal beside it or with none (a lock taken
    // before anything was written, which also keeps sqlite3 from reading
    // it), one whose journal cannot be undone (a crash, then a folder that
    // cannot be written; here a folder stands in the journal's way). The
    // golfer is told to close the program that holds it.
    void database_that_cannot_be_judged_is_left_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("told");
        const QString close = "Close the program that has it open";
        QTest::newRow("locked, with a journal")
            << "begin exclusive; create table held (a);" << close;
        QTest::newRow("locked, no journal") << "begin exclusive;" << close;
        QTest::newRow("journal that cannot be undone") << "journal" << QString();
    }
    void database_that_cannot_be_judged_is_left() {
        QFETCH(QString, state);
        QFETCH(QString, told);
        set_up_as_the_first_run();
        const QByteArray before = read(database());
        testsupport::ScriptResult result;
        const bool locked = state != "journal";
        {
            std::optional<testsupport::SqliteProcess> holder;
            if (locked) {
                holder.emplace(database());
                QVERIFY(holder->run(state));
                QCOMPARE(QFile::exists(database() + "-journal"), state.contains("create"));
            } else {
                QVERIFY(QDir().mkpath(database() + "-journal"));
            }
            result = testsupport::run_default_database_script(setting());
            if (locked)
                QVERIFY(holder->run("rollback;"));
            else
                QDir().rmdir(database() + "-journal");
        }
        QVERIFY2(result.ok, qPrintable(result.output));
        QVERIFY2(result.output.contains("could not be checked now; it is left as it is"),
                 qPrintable(result.output));
        if (!told.isEmpty())
            QVERIFY2(result.output.contains(told) && result.output.contains("then run ./run again"),
                     qPrintable(result.output));
        QVERIFY(aside_files().isEmpty());
        QVERIFY(read(database()) == before);
    }

    // A sound database that another program only reads, holding its read
    // lock all along (SQLite's exclusive locking mode), is judged through
    // that lock: sound, it stays where it is.
    void database_another_program_reads_is_left() {
        set_up_as_the_first_run();
        const QByteArray before = read(database());
        testsupport::ScriptResult result;
        {
            testsupport::SqliteProcess reader(database());
            QVERIFY(reader.run("pragma locking_mode = exclusive; select count(*) from stats;"));
            result = testsupport::run_default_database_script(setting());
        }
        QVERIFY2(result.ok, qPrintable(result.output));
        QVERIFY2(!result.output.contains("moved aside"), qPrintable(result.output));
        QVERIFY(aside_files().isEmpty());
        QVERIFY(read(database()) == before);
    }
};

QTEST_MAIN(TestDefaultDatabaseLeftAsIs)
#include "test_default_database_left_as_is.moc"
