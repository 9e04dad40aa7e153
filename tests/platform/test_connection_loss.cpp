// A lost connection to a database server is known as such by every state
// and text its driver gives, and a connection that lost its server connects
// again: the recordsets open on it go on through the new connection.
#include "platform/data/connection.h"
#include "platform/data/connection_loss.h"
#include "platform/data/recordset.h"
#include "tests/support/server_database.h"
#include "tests/support/wait_limit.h"

#include <QtTest>

using namespace data;
using testsupport::ServerDatabase;

namespace {

// Ends conn's session on the server from another connection, as a fast
// shutdown or an administrator does, and waits until it is gone.
void end_session(const ServerDatabase& db, Connection& conn) {
    Connection admin(db.connection_string());
    admin.open();
    if (db.is_mariadb()) {
        const qlonglong id = conn.query("select connection_id()").value(0).value(0).toLongLong();
        admin.execute(QString("kill connection %1").arg(id));
        QTRY_VERIFY_WITH_TIMEOUT(
            admin.query("select count(*) from information_schema.processlist where id = ?", {id})
                    .value(0)
                    .value(0)
                    .toInt() == 0,
            testsupport::wait_limit_ms);
    } else {
        const qlonglong pid = conn.query("select pg_backend_pid()").value(0).value(0).toLongLong();
        // Waits until the session has ended.
        admin.query("select pg_terminate_backend(cast(? as integer), cast(? as bigint))",
                    {pid, testsupport::wait_limit_ms});
    }
}

} // namespace

class TestConnectionLoss : public QObject {
    Q_OBJECT

private slots:
    // The states and texts of psqlODBC and MariaDB Connector/ODBC, as they
    // come when the server stops, restarts, ends the session or cannot be
    // reached; beside them failures that leave the connection standing.
    void classification_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("lost");
        QTest::newRow("PostgreSQL fast shutdown")
            << "57P01"
            << "FATAL: terminating connection due to administrator command;\nThe connection has "
               "been lost"
            << true;
        QTest::newRow("PostgreSQL, the next statement")
            << "08S01"
            << "SQLExecDirect unable due to the connection lost" << true;
        QTest::newRow("PostgreSQL immediate shutdown, by its text")
            << ""
            << "server closed the connection unexpectedly\n\tThis probably means the server "
               "terminated abnormally\n\tbefore or while processing the request.\n;\nError "
               "while executing the query"
            << true;
        QTest::newRow("PostgreSQL not running")
            << "08001"
            << "connection to server on socket \"/tmp/t/pg/.s.PGSQL.5432\" failed: No such file "
               "or directory\n\tIs the server running locally and accepting connections on that "
               "socket?"
            << true;
        QTest::newRow("PostgreSQL starting up")
            << "57P03"
            << "FATAL: the database system is starting up" << true;
        QTest::newRow("MariaDB stopped")
            << "HY000"
            << "[ma-3.1.15][10.11.19-MariaDB-0+deb12u1]Write error: Broken pipe (32)" << true;
        QTest::newRow("MariaDB, the next statement") << "08003"
                                                     << "[ma-3.1.15]Connection not open" << true;
        QTest::newRow("MariaDB gone away, as HY001") << "HY001"
                                                     << "[ma-3.1.15]Server has gone away" << true;
        QTest::newRow("MariaDB lost during a query")
            << "HY000"
            << "[ma-3.1.15]Lost connection to server during query" << true;
        QTest::newRow("MariaDB session killed")
            << "70100"
            << "[ma-3.1.15][10.11.19-MariaDB-0+deb12u1]Connection was killed" << true;
        QTest::newRow("MariaDB not running, socket")
            << "HY000"
            << "[ma-3.1.15]Can't connect to local server through socket '/tmp/t/mysqld.sock' (2)"
            << true;
        QTest::newRow("MariaDB not running, network")
            << "HY000"
            << "[ma-3.1.20]Can't connect to server on '127.0.0.1' (115)" << true;

        QTest::newRow("SQLite busy") << "HY000"
                                     << "[SQLite]database is locked (5)" << false;
        QTest::newRow("SQLite journal") << "HY000"
                                        << "[SQLite]unable to open database file (14)" << false;
        QTest::newRow("PostgreSQL lock time-out")
            << "55P03"
            << "ERROR: canceling statement due to lock timeout;" << false;
        QTest::newRow("PostgreSQL statement time-out")
            << "57014"
            << "ERROR: canceling statement due to statement timeout;" << false;
        QTest::newRow("PostgreSQL duplicate key")
            << "23505"
            << "ERROR: duplicate key value violates unique constraint \"games_date\"" << false;
        QTest::newRow("PostgreSQL table missing")
            << "42P01"
            << "ERROR: relation \"games\" does not exist;" << false;
        QTest::newRow("PostgreSQL password refused")
            << "28P01"
            << "FATAL: password authentication failed for user \"teebook\"" << false;
        QTest::newRow("MariaDB database missing")
            << "42000"
            << "[ma-3.1.20]Unknown database 'teebook_nothere'" << false;
        QTest::newRow("MariaDB lock wait")
            << "HY000"
            << "[ma-3.1.20]Lock wait timeout exceeded; try restarting transaction" << false;
        QTest::newRow("a closed connection of the program")
            << ""
            << "Operation is not allowed when the object is closed." << false;
    }
    void classification() {
        QFETCH(QString, state);
        QFETCH(QString, description);
        QFETCH(bool, lost);
        QCOMPARE(is_connection_lost(state, description), lost);
        QCOMPARE(is_connection_lost(DataError(description, state)), lost);
    }

    // The server ends the session: the next statement fails as lost, and
    // reconnect_if_lost connects again; a recordset opened before writes
    // through the new connection. A connection that answers is kept, and
    // SQLite's is never touched.
    void reconnects_data() { testsupport::add_server_rows(); }
    void reconnects() {
        QFETCH(QString, server);
        ServerDatabase db(server);
        SKIP_WITHOUT_SERVER(db);
        db.run_sql({"create table people (id integer primary key, name varchar(30))",
                    "insert into people (id, name) values (1, 'Anne')"});
        Connection conn(db.connection_string());
        conn.open();
        Recordset rs(conn, "people", "select * from people", CursorType::Static,
                     LockType::Optimistic);
        rs.open();
        const SQLHDBC first = conn.handle();
        conn.reconnect_if_lost();
        QCOMPARE(conn.handle(), first);
        if (server == "sqlite")
            return;
        end_session(db, conn);
        try {
            conn.query("select name from people");
            QFAIL("a statement ran on a connection whose session was ended");
        } catch (const DataError& e) {
            QVERIFY2(is_connection_lost(e), qPrintable(e.sql_state() + ' ' + e.description()));
        }
        conn.reconnect_if_lost();
        QVERIFY(conn.handle() != first);
        QVERIFY(rs.is_open());
        rs.set_field(1, "Bea");
        rs.update();
        QCOMPARE(conn.query("select name from people where id = 1").value(0).value(0).toString(),
                 QString("Bea"));
        // Ended before anything noticed: found out and made again at once.
        end_session(db, conn);
        conn.reconnect_if_lost();
        QCOMPARE(conn.query("select count(*) from people").value(0).value(0).toInt(), 1);
    }
};

QTEST_MAIN(TestConnectionLoss)
#include "test_connection_loss.moc"
