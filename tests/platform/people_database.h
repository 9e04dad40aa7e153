#pragma once
// Shared by the recordset tests: the small database they work on, a table
// people of every kind of column, made anew before each test.
#include "tests/support/temp_odbc.h"

#include <QDeadlineTimer>
#include <QProcess>

namespace people_database {

// A second writer on the same database file: an sqlite3 process that runs
// statements when told and keeps its transaction open until it ends.
class OtherProcess {
public:
    explicit OtherProcess(const QString& db) {
        process_.start("sqlite3", {db});
        process_.waitForStarted();
    }
    ~OtherProcess() {
        process_.closeWriteChannel();
        process_.waitForFinished(60000);
    }
    // Runs sql and waits until the process has run it (the minute is only a
    // guard against a process that never answers); false when it failed.
    bool run(const QString& sql) {
        process_.write((sql + "\n.print done\n").toUtf8());
        QByteArray seen;
        const QDeadlineTimer guard(60000);
        while (!seen.contains("done") && !guard.hasExpired()) {
            process_.waitForReadyRead(200);
            seen += process_.readAll();
        }
        return seen.contains("done") && !seen.contains("Error");
    }

private:
    QProcess process_;
};

// unixODBC reads its configuration once per process: one data source Test
// on t.db for the whole run. Its path.
inline QString add_test_source(testsupport::TempOdbc& odbc) {
    const QString db = odbc.path("t.db");
    odbc.add_data_source("Test", db);
    return db;
}

// A fresh t.db: people holds Anne, Bob and Carl, then `more` runs (rows and
// tables of the test's own).
inline void make_fresh(testsupport::TempOdbc& odbc, const QString& db, const QString& more) {
    odbc.make_database("t.db", false);
    testsupport::TempOdbc::run_sql(
        db, "CREATE TABLE people (name VARCHAR(30) NOT NULL, n INTEGER DEFAULT 0, "
            "x DOUBLE DEFAULT 0, b BOOLEAN DEFAULT 0, note VARCHAR(30));"
            "INSERT INTO people VALUES ('Anne', 1, 1.5, 1, NULL);"
            "INSERT INTO people VALUES ('Bob', 2, 2.5, 0, '');"
            "INSERT INTO people VALUES ('Carl', 3, 3.5, 0, 'x');" +
                more);
}

} // namespace people_database
