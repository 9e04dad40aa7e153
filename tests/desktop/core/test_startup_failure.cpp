/*
 * Tests how start-up failures are told to the golfer. cause_of sorts a failure into a Cause from
 * the stage it happened at, the driver's SQLSTATE and text, whether the data source is listed and
 * whether it is on a server. is_server_driver and missing_driver read driver names. message and
 * missing_parts_message build the French and English text for a cause, or for missing tables and
 * columns. Each test is driven by a data table and compares one function's result per row.
 */
#include "desktop/shell/core/startup_failure.h"

#include <QtTest>

using startup_failure::Cause;
using startup_failure::Stage;

// Which failure start-up reports, from where it failed and what the driver
// said, and what each message tells the golfer to do.
class TestStartupFailure : public QObject {
    Q_OBJECT
private slots:
    void cause_data() {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("cause");
        // The same text can give different causes at different stages, as the last row of this
        // table shows.
        const int connect = int(Stage::Connect), read = int(Stage::Read);
        // Here the driver manager's text decides, with no SQLSTATE at all.
        QTest::newRow("data source not registered")
            << connect << ""
            << "[unixODBC][Driver Manager]Data source name not found and no default driver "
               "specified"
            << int(Cause::NoDataSource);
        // The state IM002 alone gives NoDataSource, whatever the text says.
        QTest::newRow("by its SQLSTATE") << connect << "IM002"
                                         << "anything" << int(Cause::NoDataSource);
        // A failed connect reported by the SQLite driver is CannotOpen.
        QTest::newRow("file missing") << connect << ""
                                      << "[SQLite]connect failed" << int(Cause::CannotOpen);
        // The "Can't open lib" text gives DriverMissing, and the state 01000 does not change that.
        QTest::newRow("driver library missing")
            << connect << "01000"
            << "[unixODBC][Driver Manager]Can't open lib 'x.so' : file not found"
            << int(Cause::DriverMissing);
        // This row has the same state and text as the data-source rows; only the listed flag, set
        // for this tag in cause, turns it into DriverMissing.
        QTest::newRow("driver not registered") // the driver manager says "not found" too
            << connect << "IM002"
            << "[unixODBC][Driver Manager]Data source name not found and no default driver "
               "specified"
            << int(Cause::DriverMissing);
        // From here the stage is Read, and each SQLite text maps to its own cause; HY000 and S1000
        // carry no distinction.
        QTest::newRow("journal cannot be made")
            << read << "HY000"
            << "[SQLite]unable to open database file (14)" << int(Cause::CannotMakeFile);
        QTest::newRow("journal cannot be undone")
            << read << "HY000"
            << "[SQLite]disk I/O error (10)" << int(Cause::DiskError);
        QTest::newRow("read-only with a journal to undo")
            << read << "HY000"
            << "[SQLite]attempt to write a readonly database (8)" << int(Cause::ReadOnly);
        QTest::newRow("locked while reading")
            << read << "S1000"
            << "[SQLite]database is locked (5)" << int(Cause::Locked);
        // A server's lock time-out, state 55P03, is Locked, like a SQLite busy database.
        QTest::newRow("server lock time-out while reading")
            << read << "55P03"
            << "ERROR: canceling statement due to lock timeout;" << int(Cause::Locked);
        QTest::newRow("not a database")
            << read << ""
            << "[SQLite]file is not a database (26)" << int(Cause::Damaged);
        // SQLite's no-such-table text is Damaged. The server states 42P01 and 42S22 below give
        // MissingTable, and 42S22 is a missing column.
        QTest::newRow("a table missing")
            << read << ""
            << "[SQLite]no such table: encryp (1)" << int(Cause::Damaged);
        QTest::newRow("a table missing on a server")
            << read << "42P01"
            << "ERROR: relation \"encryp\" does not exist" << int(Cause::MissingTable);
        QTest::newRow("a column missing on a server")
            << read << "42S22"
            << "Unknown column 'language'" << int(Cause::MissingTable);
        // At the Read stage the data-source text no longer means NoDataSource and falls to
        // Damaged.
        QTest::newRow("the name of a missing data source read later")
            << read << ""
            << "Data source name not found" << int(Cause::Damaged);
    }
    void cause() {
        QFETCH(int, stage);
        QFETCH(QString, state);
        QFETCH(QString, description);
        QFETCH(int, cause);
        // The driver manager lists TeeSync only where its driver is what is
        // missing.
        const bool listed = QString(QTest::currentDataTag()) == "driver not registered";
        // The server flag is not passed here, unlike in server_cause.
        QCOMPARE(int(startup_failure::cause_of(Stage(stage), state, description, listed)), cause);
    }

    // A data source on a server: what its driver says, as PostgreSQL's and
    // MariaDB's drivers say it, is told as the server's case, never as a
    // file's.
    void server_cause_data() {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("cause");
        const int connect = int(Stage::Connect), read = int(Stage::Read);
        const int no_server = int(Cause::ServerNotAnswering);
        const int no_database = int(Cause::ServerNoDatabase);
        const int refused = int(Cause::ServerLoginRefused);
        const int no_rights = int(Cause::ServerNoRights);
        // PostgreSQL connect failures here all share 08001, so the text alone separates a missing
        // database, a refused login, missing rights and an unreachable server.
        QTest::newRow("PostgreSQL, no database")
            << connect << "08001"
            << "connection to server on socket \"/run/pg/.s.PGSQL.5432\" failed: FATAL:  "
               "database \"teebook_nothere\" does not exist"
            << no_database;
        QTest::newRow("PostgreSQL, wrong password")
            << connect << "08001"
            << "connection to server on socket \"/run/pg/.s.PGSQL.5432\" failed: FATAL:  "
               "password authentication failed for user \"teebook\""
            << refused;
        // An unknown role is told as a refused login, the same as a wrong password.
        QTest::newRow("PostgreSQL, unknown user")
            << connect << "08001"
            << "connection to server on socket \"/run/pg/.s.PGSQL.5432\" failed: FATAL:  role "
               "\"nobody\" does not exist"
            << refused;
        // A missing socket, a closed port and an unknown host all give ServerNotAnswering.
        QTest::newRow("PostgreSQL, no socket")
            << connect << "08001"
            << "connection to server on socket \"/nonexistent/.s.PGSQL.5432\" failed: No such "
               "file or directory\n\tIs the server running locally and accepting connections on "
               "that socket?"
            << no_server;
        QTest::newRow("PostgreSQL, port closed")
            << connect << "08001"
            << "connection to server at \"127.0.0.1\", port 1 failed: Connection refused"
            << no_server;
        QTest::newRow("PostgreSQL, unknown host")
            << connect << "08001"
            << "could not translate host name \"golf.invalid\" to address: Name or service not "
               "known"
            << no_server;
        // MariaDB's 42000 covers both a missing database and a database not granted, so the text
        // decides between them.
        QTest::newRow("MariaDB, no database")
            << connect << "42000"
            << "[ma-3.1.15]Unknown database 'teebook_nothere'" << no_database;
        QTest::newRow("MariaDB, wrong password")
            << connect << "28000"
            << "[ma-3.1.15]Access denied for user 'teebook'@'localhost' (using password: YES)"
            << refused;
        // These are the same "Access denied" words as the wrong-password row, but "to database"
        // makes it ServerNoRights.
        QTest::newRow("MariaDB, database not granted")
            << connect << "42000"
            << "[ma-3.1.15]Access denied for user 'teebook'@'localhost' to database 'golf'"
            << no_rights;
        QTest::newRow("PostgreSQL, database not granted")
            << connect << "08001"
            << "connection to server on socket \"/run/pg/.s.PGSQL.5432\" failed: FATAL:  "
               "permission denied for database \"teebook\""
            << no_rights;
        // A permission error on a table while reading is ServerNoRights too.
        QTest::newRow("PostgreSQL, a table not granted")
            << read << "42501"
            << "ERROR: permission denied for table encryp;" << no_rights;
        QTest::newRow("MariaDB, a table not granted")
            << read << "42000"
            << "[ma-3.1.15]SELECT command denied to user 'teebook'@'localhost' for table "
               "`golf`.`sticknames`"
            << no_rights;
        QTest::newRow("MariaDB, no socket")
            << connect << "HY000"
            << "[ma-3.1.15]Can't connect to local server through socket '/nonexistent/x.sock' (2)"
            << no_server;
        QTest::newRow("MariaDB, no server there")
            << connect << "HY000"
            << "[ma-3.1.15]Can't connect to server on '127.0.0.1' (115)" << no_server;
        QTest::newRow("MariaDB, unknown host")
            << connect << "HY000"
            << "[ma-3.1.15]Unknown server host 'golf.invalid' (-2)" << no_server;
        // A SQLite driver's text still gives CannotOpen with the server flag set.
        QTest::newRow("SQLite's driver under another name")
            << connect << "HY000"
            << "[SQLite]connect failed" << int(Cause::CannotOpen);
        // A connect failure that matches nothing known falls to ServerRefused.
        QTest::newRow("another refusal") << connect << "HY000"
                                         << "too many clients" << int(Cause::ServerRefused);
        // With listed true, IM002 with the data-source text is DriverMissing.
        QTest::newRow("driver not registered")
            << connect << "IM002"
            << "Data source name not found" << int(Cause::DriverMissing);
        QTest::newRow("locked while reading")
            << read << "55P03"
            << "ERROR: canceling statement due to lock timeout;" << int(Cause::Locked);
        // State 42S02 gives MissingTable.
        QTest::newRow("a table missing")
            << read << "42S02"
            << "Table 'teebook.encryp' doesn't exist" << int(Cause::MissingTable);
        // A link lost while reading, state 08S01, is told as the server not answering.
        QTest::newRow("connection lost while reading") << read << "08S01"
                                                       << "server has gone away" << no_server;
        // The record set's text with no state is ServerNotOurs on a server.
        QTest::newRow("a row missing") // encryp without its row
            << read << ""
            << "Either BOF or EOF is True, or the current record has been deleted."
            << int(Cause::ServerNotOurs);
    }
    void server_cause() {
        QFETCH(int, stage);
        QFETCH(QString, state);
        QFETCH(QString, description);
        QFETCH(int, cause);
        // listed and server are both true for every row of this table.
        QCOMPARE(int(startup_failure::cause_of(Stage(stage), state, description, true, true)),
                 cause);
    }

    void server_driver_data() {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<bool>("server");
        // SQLite is recognised both by its driver name and by its library file, so both are file
        // drivers; the other two are server drivers.
        QTest::newRow("SQLite3") << "SQLite3" << false;
        QTest::newRow("SQLite's library") << "/usr/lib/odbc/libsqlite3odbc.so" << false;
        QTest::newRow("PostgreSQL") << "PostgreSQL Unicode" << true;
        QTest::newRow("MariaDB's library") << "/usr/lib/odbc/libmaodbc.so" << true;
    }
    void server_driver() {
        QFETCH(QString, driver);
        QFETCH(bool, server);
        QCOMPARE(startup_failure::is_server_driver(driver), server);
    }

    void missing_driver_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("driver");
        // The library path is taken from between the quotes after "Can't open lib".
        QTest::newRow("library named by the driver manager")
            << "[unixODBC][Driver Manager]Can't open lib '/opt/x.so' : file not found"
            << "SQLite3"
            << "/opt/x.so";
        // Without that text, the driver name the data source gives is returned.
        QTest::newRow("as the data source names it") << "Data source name not found"
                                                     << "SQLite3"
                                                     << "SQLite3";
    }
    void missing_driver() {
        QFETCH(QString, description);
        QFETCH(QString, named);
        QFETCH(QString, driver);
        QCOMPARE(startup_failure::missing_driver(description, named), driver);
    }

    void message_data() {
        QTest::addColumn<int>("cause");
        QTest::addColumn<QStringList>("says");
        // Each message holds both its French and English text, so one row lists phrases from each.
        QTest::newRow("no data source")
            << int(Cause::NoDataSource)
            << QStringList{"La source de données ODBC TeeSync n'existe pas.",
                           "The ODBC data source TeeSync does not exist.", "./run", "odbcinst"};
        QTest::newRow("driver missing")
            << int(Cause::DriverMissing)
            << QStringList{"Le pilote ODBC SQLite3 de la source de données TeeSync n'est pas "
                           "inscrit dans /etc/odbc/odbcinst.ini",
                           "The ODBC driver SQLite3 of the data source TeeSync is not registered "
                           "in /etc/odbc/odbcinst.ini",
                           "ODBCSYSINI", "./run"};
        // The database path here is built from HOME, which message sets, because XDG_DATA_HOME is
        // unset.
        QTest::newRow("cannot open")
            << int(Cause::CannotOpen)
            << QStringList{"ne peut pas être ouverte", "cannot be opened", "./run",
                           "odbcinst -u -s -n TeeSync",
                           "/home/golfer/.local/share/Teebook_International/TeeSync.db"};
        QTest::newRow("journal cannot be made")
            << int(Cause::CannotMakeFile)
            << QStringList{"SQLite ne peut pas ouvrir ou créer un fichier",
                           "Make the database's folder writable"};
        QTest::newRow("journal cannot be undone")
            << int(Cause::DiskError)
            << QStringList{"n'est pas endommagée", "is not damaged",
                           "Make that folder writable again, without deleting the journal"};
        QTest::newRow("read-only")
            << int(Cause::ReadOnly)
            << QStringList{"ne peut qu'être lue", "Make the database file and its folder writable"};
        QTest::newRow("locked") << int(Cause::Locked)
                                << QStringList{"verrouillée", "locked by another program"};
        // Both the French and the English forms of the name pattern for the damaged copy appear.
        QTest::newRow("damaged")
            << int(Cause::Damaged)
            << QStringList{"endommagée",
                           "damaged",
                           "./run",
                           "/home/golfer/.local/share/Teebook_International/TeeSync.db",
                           "TeeSync-damaged-AAAAMMJJ-HHMMSS.db",
                           "TeeSync-damaged-YYYYMMDD-HHMMSS.db"};
        QTest::newRow("server refused")
            << int(Cause::ServerRefused)
            << QStringList{"refuse la connexion", "refused the connection", "password"};
        QTest::newRow("server not answering") << int(Cause::ServerNotAnswering)
                                              << QStringList{"ne répond pas. Démarrez le serveur",
                                                             "does not answer. Start the server"};
        // A database missing on the server points to the README and to the schema files for
        // PostgreSQL and MariaDB.
        QTest::newRow("no database on the server")
            << int(Cause::ServerNoDatabase)
            << QStringList{"n'y existe pas. Créez-la sur le serveur",
                           "does not exist on it. Create it on the server", "README",
                           "desktop/db/schema_postgresql.sql", "desktop/db/schema_mariadb.sql"};
        QTest::newRow("login refused")
            << int(Cause::ServerLoginRefused)
            << QStringList{"refuse son utilisateur ou son mot de passe",
                           "Check the user and password of TeeSync", "odbcinst -q -s -n TeeSync"};
        QTest::newRow("no rights on the server")
            << int(Cause::ServerNoRights)
            << QStringList{"refuse à son utilisateur le droit de lire ou d'écrire les tables",
                           "refuses its user the right to read or write the tables",
                           "SELECT, INSERT, UPDATE et DELETE",
                           "SELECT, INSERT, UPDATE and DELETE",
                           "USAGE",
                           "README",
                           "Then start Teebook_International again."};
        QTest::newRow("not ours on the server")
            << int(Cause::ServerNotOurs)
            << QStringList{"sur le serveur ne peut pas être lue",
                           "cannot be read as a Teebook_International database",
                           "desktop/db/schema_mariadb.sql"};
        QTest::newRow("missing table")
            << int(Cause::MissingTable)
            << QStringList{"Il manque une table", "is missing", "schema_postgresql.sql"};
    }
    void message() {
        QFETCH(int, cause);
        QFETCH(QStringList, says);
        // The environment is fixed so the paths in the messages are known: the data folder under
        // /home/golfer and odbcinst.ini under /etc/odbc.
        qputenv("HOME", "/home/golfer");
        qunsetenv("XDG_DATA_HOME");
        qputenv("ODBCSYSINI", "/etc/odbc");
        qunsetenv("ODBCINSTINI");
        // The driver's text is passed with spaces and a newline around it, together with the
        // driver name SQLite3.
        const QString text =
            startup_failure::message(Cause(cause), "  the driver's words \n", "SQLite3");
        for (const QString& part : says)
            QVERIFY2(text.contains(part), qPrintable(part));
        // The driver's words come last, trimmed, in parentheses.
        QVERIFY(text.endsWith("(the driver's words)"));
        // A server is never told to mend a file or to run ./run.
        if (QString(QTest::currentDataTag()).contains("server") ||
            Cause(cause) == Cause::ServerLoginRefused) {
            // The "login refused" tag lacks the word server, so that cause is added by value.
            QVERIFY2(!text.contains("./run"), qPrintable(text));
            QVERIFY2(!text.contains("fichier"), qPrintable(text));
            QVERIFY2(!text.contains("file"), qPrintable(text));
        }
    }

    // What the database lacks is named, with what to do where it is kept.
    void missing_parts_data() {
        QTest::addColumn<QStringList>("parts"); // "table" or "table.column"
        QTest::addColumn<bool>("server");
        QTest::addColumn<QStringList>("says");
        // A database kept in a file gets the ./run advice and the name pattern of the damaged
        // copy.
        QTest::newRow("a column, file")
            << QStringList{"Stat_rounds.club"} << false
            << QStringList{"Il manque à la base de données TeeSync la colonne club de la table "
                           "Stat_rounds, que Teebook_International lit : ce n'est pas une base "
                           "de données que ce programme peut utiliser.",
                           "The TeeSync database lacks the column club of the table Stat_rounds, "
                           "which Teebook_International reads: it is not a database this "
                           "program can use.",
                           "./run", "TeeSync-damaged-YYYYMMDD-HHMMSS.db"};
        // A table and a column are named in one sentence, in the given order. On a server the
        // advice is to create the database from its schema.
        QTest::newRow("a table and a column, server")
            << QStringList{"HAND", "games.date"} << true
            << QStringList{"The TeeSync database lacks the table HAND, the column date of the "
                           "table games, which",
                           "Create the database on the server from its schema",
                           "desktop/db/schema_postgresql.sql"};
        // With eight parts, the text names six, t1 to t6, and counts the other two.
        QTest::newRow("every table")
            << QStringList{"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"} << false
            << QStringList{"the table t6, and 2 more, which", "la table t6, et 2 autres, que"};
    }
    void missing_parts() {
        QFETCH(QStringList, parts);
        QFETCH(bool, server);
        QFETCH(QStringList, says);
        QList<startup_failure::MissingPart> missing;
        for (const QString& part : parts)
            missing.append({part.section('.', 0, 0), part.section('.', 1)});
        const QString text = startup_failure::missing_parts_message(missing, server);
        for (const QString& part : says)
            QVERIFY2(text.contains(part), qPrintable(part + " in " + text));
        // ./run is offered exactly when the database is not on a server. The check below looks for
        // "damaged file" and "endommag", so the damaged-copy name in the file message does not
        // trip it.
        QCOMPARE(text.contains("./run"), !server);
        // A database that lacks a part is not called damaged.
        QVERIFY2(!text.contains("damaged file") && !text.contains("endommag"), qPrintable(text));
    }
};

QTEST_MAIN(TestStartupFailure)
#include "test_startup_failure.moc"
