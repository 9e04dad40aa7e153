#include "tests/desktop/startup_advice_fixture.h"

// Start-up on a default set-up that is missing a piece (the data source, its
// driver, its database file), then after the script ./run calls. Damaged
// databases are in test_startup_advice_damaged.
class TestStartupAdvice : public QObject, public StartupAdviceFixture {
    Q_OBJECT

private slots:
    void advice_followed_starts_the_program_data() {
        QTest::addColumn<QString>("says"); // the start of the French text
        QTest::addColumn<QStringList>("names");
        QTest::newRow("no data source")
            << "La source de données ODBC TeeSync n'existe pas." << QStringList{"./run"};
        QTest::newRow("driver not registered")
            << "Le pilote ODBC SQLite3 de la source de données TeeSync n'est pas inscrit dans"
            << QStringList{"./run", "/odbcinst.ini", "ODBCSYSINI"};
        QTest::newRow("database file missing")
            << "La base de données de la source TeeSync ne peut pas être ouverte"
            << QStringList{"./run", "/home/.local/share/Teebook_International/TeeSync.db"};
    }
    void advice_followed_starts_the_program() {
        QFETCH(QString, says);
        QFETCH(QStringList, names);
        follow_the_advice(says, names, false);
    }
};

QTEST_MAIN(TestStartupAdvice)
#include "test_startup_advice.moc"
