#include "tests/desktop/startup_advice_fixture.h"

// Start-up on a default database that is damaged or is not a
// Teebook_International database, then after the script ./run calls, which
// moves it aside and keeps it as it was.
class TestStartupAdviceDamaged : public QObject, public StartupAdviceFixture {
    Q_OBJECT

private slots:
    void advice_followed_starts_the_program_data() {
        QTest::addColumn<QString>("says"); // the start of the French text
        QTest::addColumn<QStringList>("names");
        const QString damaged = "La base de données TeeSync est endommagée ou n'est pas une base "
                                "de Teebook_International.";
        const QStringList run_moves = {"./run", "TeeSync-damaged-", "/home/.local/share/"};
        QTest::newRow("not a database") << damaged << run_moves;
        QTest::newRow("damaged mid-way") << damaged << run_moves;
        const QString not_ours = "ce n'est pas une base de données que ce programme peut utiliser.";
        QTest::newRow("a table missing")
            << "Il manque à la base de données TeeSync la table games, que Teebook_International "
               "lit : " +
                   not_ours
            << run_moves;
        QTest::newRow("a column missing")
            << "Il manque à la base de données TeeSync la colonne stickval de la table "
               "Stat_rounds, que Teebook_International lit : " +
                   not_ours
            << run_moves;
        QTest::newRow("encryp without a row") << damaged << run_moves;
    }
    void advice_followed_starts_the_program() {
        QFETCH(QString, says);
        QFETCH(QStringList, names);
        follow_the_advice(says, names, true);
    }
};

QTEST_MAIN(TestStartupAdviceDamaged)
#include "test_startup_advice_damaged.moc"
