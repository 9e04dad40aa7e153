#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// The SQLite3 ODBC driver's library.
QString sqlite_driver_library();
// Adds text at the end of a file (made when missing).
void append_file(const QString& file, const QString& text);
// The busy time-out of the tests' SQLite data sources, in milliseconds. A
// test process is single-threaded and no other program opens its databases
// but the lock tests' own holders, so waiting longer would only make those
// tests wait out the same failure longer.
constexpr int busy_timeout_ms = 200;

// A temporary folder with ODBC files of its own, for another process to use
// (ODBCSYSINI = folder(), ODBCINI = path("user-odbc.ini")): odbcinst.ini
// registering the SQLite3 driver, an empty odbc.ini and user-odbc.ini, and the
// folder of file data sources, filedsn.
class OdbcFolder {
public:
    OdbcFolder();
    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Writes a user data source for an SQLite file into user-odbc.ini.
    void write_data_source(const QString& dsn, const QString& database_path) const;

private:
    QTemporaryDir dir_;
};

// The test process's ODBC configuration: ODBCSYSINI and ODBCINI point at
// files in one temporary folder that lives as long as the process (so the
// user's and the system's ODBC files are never touched), with the SQLite3
// driver registered there. unixODBC takes the folder of odbcinst.ini once per
// process and keeps the values it looks up for a while (about 20 s) whichever
// ODBCINI file they came from; so the folder never moves, the environment is
// set once before the first lookup and never changed back, and a data source
// name, once written, names the same database for the whole process (a
// fixture that wants a fresh database makes it again at the same path). Every
// TempOdbc of a process is a handle on that one folder.
class TempOdbc {
public:
    TempOdbc();
    QString folder() const;
    QString path(const QString& name) const;

    // Makes a database file from schema.sql (or empty when schema is false),
    // replacing the one of that name.
    QString make_database(const QString& file_name, bool schema = true);
    // Registers a user data source for an SQLite file; nothing is written when
    // the user file already has it on that file. Throws when the name was
    // given another database earlier in the process.
    void add_data_source(const QString& dsn, const QString& database_path);
    // Writes a file data source (.dsn) into folder and returns its path.
    QString add_file_data_source(const QString& folder, const QString& name,
                                 const QString& database_path);
    // Runs SQL on a database file directly (sqlite3), outside the layer under test.
    static void run_sql(const QString& database_path, const QString& sql);
};

// A TempOdbc with the data source TeeSync on a fresh copy of the schema.
class TeeSyncDatabase : public TempOdbc {
public:
    TeeSyncDatabase();
    QString database() const { return database_; }
    // Puts the freshly made database back in place (no connection to it may be
    // open).
    void restore_fresh();

private:
    QString database_;
    QString fresh_;
};

// A suite's TeeSync database: made the first time, put back fresh after.
void make_or_restore(std::unique_ptr<TeeSyncDatabase>& db);

// Puts the dialog seam into test mode and clears it.
void use_test_seam();

} // namespace testsupport
