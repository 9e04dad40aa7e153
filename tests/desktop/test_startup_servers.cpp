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

namespace {

// The program's tables with their seed rows, the language chosen.
void make_tables(const testsupport::ServerDatabase& db) {
    db.run_sql(testsupport::schema_statements(db.is_mariadb() ? MARIADB_SCHEMA_SQL
                                                              : POSTGRESQL_SCHEMA_SQL));
    db.run_sql({"update encryp set language = 1"});
}

// Registers TeeSync as the database of the connection string, with key's
// value changed to value when key is given.
void register_tee_sync(testsupport::TempOdbc& odbc, const QString& connection,
                       const QString& key = {}, const QString& value = {}) {
    QString section = "[TeeSync]\n";
    for (const QString& pair : connection.split(';', Qt::SkipEmptyParts)) {
        const QString name = pair.section('=', 0, 0);
        const QString v =
            name.compare(key, Qt::CaseInsensitive) == 0 ? value : pair.section('=', 1);
        section += name + '=' + v + '\n';
    }
    testsupport::append_file(odbc.path("user-odbc.ini"), section);
}

} // namespace

class TestStartupServers : public QObject {
    Q_OBJECT

    // True in the row's own process, with the dialog seam in test mode; in
    // the test's process, runs the row there and is false (the row is done).
    static bool in_own_process() {
        if (qEnvironmentVariableIsEmpty("TEST_STARTUP_SERVER_CASE")) {
            testsupport::run_row_in_own_process("TEST_STARTUP_SERVER_CASE");
            return false;
        }
        testsupport::use_test_seam();
        return true;
    }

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
        if (!in_own_process())
            return;
        testsupport::ServerDatabase db(server);
        SKIP_WITHOUT_SERVER(db);
        make_tables(db);
        if (!sql.isEmpty())
            db.run_sql({sql});
        testsupport::TempOdbc odbc;
        register_tee_sync(odbc, db.connection_string(), key,
                          QString(value).replace("*", db.database()));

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

    // A login that may not read the tables, none of them or one only: told
    // as the rights the login of TeeSync lacks and needs, never as a
    // database to create.
    void login_without_rights_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("grants"); // "%1": the login, "%2": the database
        QTest::addColumn<QString>("driver");
        QTest::newRow("postgresql, no right")
            << "postgresql" << QStringList{} << "permission denied for table";
        QTest::newRow("postgresql, one table")
            << "postgresql" << QStringList{"GRANT SELECT ON encryp TO %1"}
            << "permission denied for table";
        QTest::newRow("mariadb, no right")
            << "mariadb-teesync" << QStringList{} << "Access denied for user";
        QTest::newRow("mariadb, one table")
            << "mariadb-teesync" << QStringList{"GRANT SELECT ON %2.encryp TO %1"}
            << "command denied to user";
    }
    void login_without_rights() {
        QFETCH(QString, server);
        QFETCH(QStringList, grants);
        QFETCH(QString, driver);
        if (!in_own_process())
            return;
        testsupport::ServerDatabase db(server);
        SKIP_WITHOUT_SERVER(db);
        make_tables(db);
        testsupport::TempOdbc odbc;
        register_tee_sync(odbc, db.add_login(grants));

        QString shown;
        testsupport::run_failed_start("Le serveur de base de données de la source TeeSync refuse "
                                      "à son utilisateur le droit de lire ou d'écrire les tables "
                                      "de Teebook_International. Cet utilisateur a besoin des "
                                      "droits SELECT, INSERT, UPDATE et DELETE sur chaque table",
                                      driver, shown);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(shown.contains("The database server of the data source TeeSync refuses its user "
                                "the right to read or write the tables of Teebook_International. "
                                "That user needs the rights SELECT, INSERT, UPDATE and DELETE"),
                 qPrintable(shown));
        const QString advice = shown.section("\n\n(", 0, -2);
        for (const char* create : {"Créez", "Create", "createdb", "schema", "./run"})
            QVERIFY2(!advice.contains(create), qPrintable(create + (": " + advice)));
        reset_DataEnvironment1();
    }
};

QTEST_MAIN(TestStartupServers)
#include "test_startup_servers.moc"
