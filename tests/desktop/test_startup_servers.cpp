// What start-up says when TeeSync is on a database server that cannot be
// used: the server's case and what to do about a server, never advice for a
// file or ./run. On the PostgreSQL and the MariaDB test servers of ./test;
// each row runs in a process of its own (unixODBC reads its data sources
// once per process).
#include "desktop/shell/core/DataEnvironment1.h"
#include "tests/desktop/failed_start.h"
#include "tests/support/own_process.h"
#include "tests/support/schema_file.h"
#include "tests/support/server_database.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>

class TestStartupServers : public QObject {
    Q_OBJECT

    static bool child() { return !qEnvironmentVariableIsEmpty("TEST_STARTUP_SERVER_CASE"); }

private slots:
    void server_failures_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("key");    // the data source's key changed, or ""
        QTest::addColumn<QString>("value");  // its value ("*" stands for the database's name)
        QTest::addColumn<QString>("sql");    // run on the database first
        QTest::addColumn<QString>("says");   // the start of the message
        QTest::addColumn<QString>("driver"); // part of the driver's own words, or ""
        const QString no_server = "Le serveur de base de données de la source TeeSync ne répond "
                                  "pas. Démarrez le serveur";
        const QString no_database = "Le serveur de base de données de la source TeeSync répond, "
                                    "mais la base de données que nomme TeeSync n'y existe pas.";
        const QString refused = "Le serveur de base de données de la source TeeSync refuse son "
                                "utilisateur ou son mot de passe.";
        struct Server {
            const char* name;
            const char* server_key; // where the server is found
            const char* user_key;
        };
        for (const Server& s : {Server{"postgresql", "Servername", "Username"},
                                Server{"mariadb-teesync", "Socket", "User"}}) {
            const QString server(s.name);
            const bool maria = server.startsWith("mariadb");
            QTest::addRow("%s, no database", s.name)
                << server << "Database"
                << "*_nothere"
                << "" << no_database << (maria ? "Unknown database" : "does not exist");
            QTest::addRow("%s, no server", s.name)
                << server << s.server_key << "/nonexistent/server.sock"
                << "" << no_server << "/nonexistent";
            QTest::addRow("%s, wrong password", s.name)
                << server << "Password"
                << "wrong"
                << "" << refused << (maria ? "Access denied" : "password authentication failed");
            QTest::addRow("%s, unknown user", s.name) << server << s.user_key << "nobody_here"
                                                      << "" << refused << "nobody_here";
            // Every table there, one column that only the statistics read
            // dropped: start-up names it.
            QTest::addRow("%s, a column missing", s.name)
                << server << ""
                << ""
                << "alter table stat_rounds drop column stickval"
                << "Il manque à la base de données TeeSync la colonne stickval de la table "
                   "Stat_rounds, que Teebook_International lit : ce n'est pas une base de données "
                   "que ce programme peut utiliser."
                << "";
            QTest::addRow("%s, a table missing", s.name)
                << server << ""
                << ""
                << "drop table sticknames"
                << "Il manque à la base de données TeeSync la table sticknames, que "
                   "Teebook_International lit"
                << "";
        }
    }
    void server_failures() {
        QFETCH(QString, server);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, sql);
        QFETCH(QString, says);
        QFETCH(QString, driver);
        if (!child()) {
            testsupport::run_row_in_own_process("TEST_STARTUP_SERVER_CASE");
            return;
        }
        testsupport::use_test_seam();
        testsupport::ServerDatabase db(server);
        SKIP_WITHOUT_SERVER(db);
        db.run_sql(testsupport::schema_statements(db.is_mariadb() ? MARIADB_SCHEMA_SQL
                                                                  : POSTGRESQL_SCHEMA_SQL));
        db.run_sql({"update encryp set language = 1"});
        if (!sql.isEmpty())
            db.run_sql({sql});
        testsupport::TempOdbc odbc;
        QString section = "[TeeSync]\n";
        for (const QString& pair : db.connection_string().split(';', Qt::SkipEmptyParts)) {
            const QString name = pair.section('=', 0, 0);
            QString v = pair.section('=', 1);
            if (name.compare(key, Qt::CaseInsensitive) == 0)
                v = QString(value).replace("*", db.database());
            section += name + '=' + v + '\n';
        }
        testsupport::append_file(odbc.path("user-odbc.ini"), section);

        QString shown;
        testsupport::run_failed_start(says, driver, shown);
        if (QTest::currentTestFailed())
            return;
        // The advice is a server's: the driver's own words (last, in
        // brackets) may name a file, the advice never does.
        const QString advice = driver.isEmpty() ? shown : shown.section("\n\n(", 0, -2);
        for (const char* file_word : {"./run", "fichier", "file", "endommagée", "damaged"})
            QVERIFY2(!advice.contains(file_word), qPrintable(file_word + (": " + advice)));
        reset_DataEnvironment1();
    }
};

QTEST_MAIN(TestStartupServers)
#include "test_startup_servers.moc"
