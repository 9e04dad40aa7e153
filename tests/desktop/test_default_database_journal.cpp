#include "tests/desktop/default_database_fixture.h"

#include <QRegularExpression>

// The script that makes the default database, on a damaged default database
// that a killed writer left with its journal or write-ahead log. The set-up
// the script would have made first is made in this process.
class TestDefaultDatabaseJournal : public QObject, public DefaultDatabaseFixture {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // A damaged default database that a program left in the middle of a
    // write (killed) is moved aside with its journal, or its write-ahead log
    // and the log's index, as they were, byte for byte: judging it undoes,
    // merges or rebuilds nothing of them (a reader of the file itself would
    // rebuild an index cut short to its full 32768 bytes).
    void damaged_database_keeps_its_journal_or_log_data() {
        QTest::addColumn<bool>("wal");
        QTest::addColumn<QStringList>("beside");
        QTest::addColumn<QByteArray>("index"); // the log's index as left, "" as the writer left it
        QTest::newRow("rollback journal") << false << QStringList{"-journal"} << QByteArray();
        QTest::newRow("write-ahead log") << true << QStringList{"-wal", "-shm"} << QByteArray();
        QTest::newRow("write-ahead log, its index cut short")
            << true << QStringList{"-wal", "-shm"} << QByteArray("abc");
    }
    void damaged_database_keeps_its_journal_or_log() {
        QFETCH(bool, wal);
        QFETCH(QStringList, beside);
        QFETCH(QByteArray, index);
        set_up_as_the_first_run();
        // Damaged: a table missing, which no journal brings back.
        testsupport::TempOdbc::run_sql(
            database(), QString("drop table stats; %1 insert into Stat_rounds (date, hole) with "
                                "recursive n(i) as (select 1 union all select i + 1 from n where "
                                "i < 20000) select printf('2026%010d', i), i % 18 from n;")
                            .arg(wal ? "pragma journal_mode=wal;" : ""));
        // A writer killed in the middle: its pages spilled into the file
        // with the journal beside it, or its commit only in the log.
        QProcess writer;
        writer.start("sqlite3", {database()});
        QVERIFY(writer.waitForStarted(testsupport::wait_limit_ms));
        writer.write(wal ? "pragma wal_autocheckpoint=0; update Stat_rounds set hole = hole + 1;\n"
                         : "pragma cache_size=2; begin; update Stat_rounds set hole = hole + 1;\n");
        writer.write("select 'written';\n");
        QByteArray said;
        while (!said.contains("written") && writer.waitForReadyRead(testsupport::wait_limit_ms))
            said += writer.readAllStandardOutput();
        QVERIFY2(said.contains("written"), said.constData());
        writer.kill();
        QVERIFY(writer.waitForFinished(testsupport::wait_limit_ms));
        if (!index.isEmpty()) {
            QFile shm(database() + "-shm");
            QVERIFY(shm.open(QIODevice::WriteOnly | QIODevice::Truncate));
            shm.write(index);
        }
        QMap<QString, QByteArray> kept;
        for (const QString& suffix : beside) {
            QVERIFY2(QFile::exists(database() + suffix), qPrintable(suffix));
            kept[suffix] = read(database() + suffix);
        }
        const QByteArray damaged = read(database());

        const testsupport::ScriptResult result =
            testsupport::run_default_database_script(setting());
        QVERIFY2(result.ok, qPrintable(result.output));
        const QStringList aside = aside_files().filter(QRegularExpression("\\.db$"));
        QCOMPARE(aside.size(), 1);
        QVERIFY(read(aside.first()) == damaged);
        for (const QString& suffix : beside) {
            QVERIFY2(read(aside.first() + suffix) == kept[suffix], qPrintable(suffix));
            QVERIFY2(!QFile::exists(database() + suffix), qPrintable(suffix));
        }
        QCOMPARE(sqlite(database(), "select count(*) from stats"), QString("34"));
    }
};

QTEST_MAIN(TestDefaultDatabaseJournal)
#include "test_default_database_journal.moc"
