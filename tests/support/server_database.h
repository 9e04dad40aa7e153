#pragma once
#include "tests/support/temp_odbc.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A database of its own for one test, on one of three drivers:
//   "postgresql", "mariadb"  a fresh database on the test server ./test starts
//   ("mariadb-teesync": on the MariaDB server that keeps table names in
//   lower case, as TeeSync needs)
//                            (tools/test-servers; found through
//                            TEST_SERVERS_ODBC_DIR), dropped at the end;
//   "sqlite"                 a fresh file in a temporary folder.
// Outside ./test the servers are missing: available() is then false and
// skip_reason() says why (see SKIP_WITHOUT_SERVER).
class ServerDatabase {
public:
    explicit ServerDatabase(const QString& server);
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    QString server() const { return server_; }
    bool is_mariadb() const { return server_.startsWith("mariadb"); }
    bool available() const { return skip_reason_.isEmpty(); }
    QString skip_reason() const { return skip_reason_; }
    // The database's name on the server (the file path for SQLite).
    QString database() const { return database_; }
    // A complete connection string (driver by its library path).
    QString connection_string() const;
    // The same with the server's superuser, whom the test servers trust on
    // their socket without a password (to set what only it may set).
    QString superuser_connection_string() const;
    // Registers the database as the user data source dsn in odbc's files,
    // with its driver registered under the driver's usual name.
    void add_data_source(TempOdbc& odbc, const QString& dsn) const;
    // Writes the database as the file data source folder/name.dsn (driver by
    // its library path) and returns its path. The driver manager reads a file
    // data source afresh on every connection, where it keeps what it once
    // read of its user and system files.
    QString add_file_data_source(const QString& folder, const QString& name) const;
    // Runs each statement in turn on a connection of its own, outside the
    // layer under test; throws std::runtime_error with the driver's message.
    void run_sql(const QStringList& statements) const;
    // Makes a login of the server, with the password of the database's own,
    // that holds only the rights grants give it (each run by the superuser
    // on the database, "%1" standing for the login and "%2" for the
    // database), and returns the connection string of the database as that
    // login. The login goes with the database.
    QString add_login(const QStringList& grants) const;

private:
    QString server_;
    QString skip_reason_;
    QString database_;
    QString driver_name_;
    QString driver_library_;
    QMap<QString, QString> keys_; // connection keywords besides Driver
    QString admin_connection_;    // the server's own test database, to create and drop ours
    QString admin_database_;
    mutable QStringList logins_; // made by add_login
    std::unique_ptr<QTemporaryDir> sqlite_folder_;
};

// The column "server" of a data table, with one row per driver.
void add_server_rows();

} // namespace testsupport

// Skips the running test function when db's server is not running.
#define SKIP_WITHOUT_SERVER(db)                                                                    \
    do {                                                                                           \
        if (!(db).available())                                                                     \
            QSKIP(qPrintable((db).skip_reason()));                                                 \
    } while (false)
