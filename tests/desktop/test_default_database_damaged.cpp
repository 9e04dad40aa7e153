#include "tests/desktop/default_database_fixture.h"

// The script that makes the default database, on a default database that is
// damaged or is not a Teebook_International database. The set-up the script
// would have made first is made in this process.
class TestDefaultDatabaseDamaged : public QObject, public DefaultDatabaseFixture {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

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
        QTest::newRow("encryp without a row") << "delete from encryp;" << false;
        QTest::newRow("no table at all") << "CREATE TABLE mine (a); drop table encryp;" << false;
    }
    void damaged_default_database_is_moved_aside() {
        QFETCH(QString, damage);
        QFETCH(bool, registered);
        if (registered)
            set_up_as_the_first_run();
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
                put_schema_database();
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
};

QTEST_MAIN(TestDefaultDatabaseDamaged)
#include "test_default_database_damaged.moc"
