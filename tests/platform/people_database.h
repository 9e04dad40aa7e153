#pragma once
// Shared by the recordset tests: the small database they work on, a table
// people of every kind of column, made anew before each test.
#include "tests/support/sqlite_process.h"
#include "tests/support/temp_odbc.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace people_database {

// A second writer on the same database file.
using OtherProcess = testsupport::SqliteProcess;

// unixODBC reads its configuration once per process: one data source Test
// on t.db for the whole run. Its path.
inline QString add_test_source(testsupport::TempOdbc& odbc) {
    const QString db = odbc.path("t.db");
    odbc.add_data_source("Test", db);
    return db;
}

// A fresh t.db: people holds Anne, Bob and Carl, then `more` runs (rows and
// tables of the test's own). Made once per run for each `more`, copied for
// each test.
inline void make_fresh(testsupport::TempOdbc& odbc, const QString& db, const QString& more) {
    static QMap<QString, QString> made; // `more`, and the file made with it
    QString& fresh = made[more];
    if (fresh.isEmpty()) {
        fresh = odbc.path(QString("t-fresh-%1.db").arg(made.size()));
        odbc.make_database(QFileInfo(fresh).fileName(), false);
        testsupport::TempOdbc::run_sql(
            fresh, "CREATE TABLE people (name VARCHAR(30) NOT NULL, n INTEGER DEFAULT 0, "
                   "x DOUBLE DEFAULT 0, b BOOLEAN DEFAULT 0, note VARCHAR(30));"
                   "INSERT INTO people VALUES ('Anne', 1, 1.5, 1, NULL);"
                   "INSERT INTO people VALUES ('Bob', 2, 2.5, 0, '');"
                   "INSERT INTO people VALUES ('Carl', 3, 3.5, 0, 'x');" +
                       more);
    }
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(db + suffix);
    QFile::copy(fresh, db);
}

} // namespace people_database
