#pragma once
#include <QString>
#include <QTemporaryDir>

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

// A temporary ODBC configuration: ODBCSYSINI and ODBCINI both point at files
// in a temporary folder (so the user's and the system's ODBC files are never
// touched), with the SQLite3 driver registered there.
class TempOdbc {
public:
    TempOdbc();
    ~TempOdbc();
    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Makes a database file from schema.sql (or empty when schema is false).
    QString make_database(const QString& file_name, bool schema = true);
    // Registers a user data source for an SQLite file.
    void add_data_source(const QString& dsn, const QString& database_path);
    // Writes a file data source (.dsn) into folder and returns its path.
    QString add_file_data_source(const QString& folder, const QString& name,
                                 const QString& database_path);
    // Runs SQL on a database file directly (sqlite3), outside the layer under test.
    static void run_sql(const QString& database_path, const QString& sql);

private:
    QTemporaryDir dir_;
    QByteArray old_sysini_, old_ini_;
};

// A TempOdbc with the data source TeeSync on a fresh copy of the schema.
class TeeSyncDatabase : public TempOdbc {
public:
    TeeSyncDatabase();
    QString database() const { return database_; }
    // Puts the freshly made database back in place (no connection to it may be
    // open). unixODBC reads its configuration once per process, so tests that
    // need a fresh database use one fixture and restore it between tests.
    void restore_fresh();

private:
    QString database_;
    QString fresh_;
};

// Puts the dialog seam into test mode and clears it.
void use_test_seam();

} // namespace testsupport
