#pragma once
// Shared by the recordset tests: the small database they work on, a table
// people of every kind of column, made anew before each test.
#include "tests/support/temp_odbc.h"

namespace people_database {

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
