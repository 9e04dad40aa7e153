/*
 * Gives each test a database of its own. For SQLite that is a file in a temporary folder. For the
 * server kinds it is a database created through the data source of that kind in the servers'
 * odbc.ini, reached over ODBC by the driver's library path. The constructor reads that data
 * source, creates the database and keeps the admin connection that the destructor later uses to
 * drop it, together with any logins that add_login() made. The remaining methods turn the
 * connection keywords in keys_ into connection strings, data source entries or SQL runs.
 */
#include "tests/support/server_database.h"

#include "platform/data/odbc_handles.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QtTest>
#include <atomic>
#include <stdexcept>

namespace testsupport {
namespace {

// Ties a server name to its data source and driver name in the servers' ini files.
struct ServerKind {
    const char* server;
    const char* data_source; // in the servers' odbc.ini
    const char* driver_name; // the name the driver is registered under
    const char* title;
};

constexpr ServerKind server_kinds[] = {
    {"postgresql", "TestPostgreSQL", "PostgreSQL Unicode", "PostgreSQL"},
    {"mariadb", "TestMariaDB", "MariaDB Unicode", "MariaDB"},
    // Table names in lower case, as a TeeSync database on MariaDB needs.
    {"mariadb-teesync", "TestMariaDBTeeSync", "MariaDB Unicode", "MariaDB (TeeSync)"},
};

// Throws for any name not in server_kinds, so a misspelt server fails at once.
const ServerKind& kind_of(const QString& server) {
    for (const ServerKind& k : server_kinds) {
        if (server == QLatin1String(k.server))
            return k;
    }
    throw std::invalid_argument("unknown test server " + server.toStdString());
}

// The keys of one [section] of an ini file.
QMap<QString, QString> read_section(const QString& file, const QString& section) {
    // Keys before any section header are ignored. A repeated key keeps its last value, and a value
    // keeps any '=' after the first one.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + file.toStdString());
    QMap<QString, QString> keys;
    bool inside = false;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith('['))
            inside = line == '[' + section + ']';
        else if (inside && line.contains('='))
            keys.insert(line.section('=', 0, 0).trimmed(), line.section('=', 1).trimmed());
    }
    return keys;
}

// QMap orders keys by name, so {Database=x, Port=5432} gives "Driver=lib;Database=x;Port=5432;".
QString connection_string_of(const QString& driver_library, const QMap<QString, QString>& keys) {
    QString s = "Driver=" + driver_library + ';';
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        s += it.key() + '=' + it.value() + ';';
    return s;
}

// Opens its own connection, runs the statements in order and stops at the first that fails. The
// driver's DataError becomes a std::runtime_error carrying its description.
void execute(const QString& connection_string, const QStringList& statements) {
    SQLHDBC dbc = SQL_NULL_HDBC;
    data::odbc_check(SQLAllocHandle(SQL_HANDLE_DBC, data::odbc_environment(), &dbc), SQL_HANDLE_ENV,
                     data::odbc_environment(), "Allocating a connection");
    // Frees the handle on every way out, and disconnects only once the connect has succeeded.
    struct Disconnect {
        SQLHDBC dbc;
        bool connected = false;
        ~Disconnect() {
            if (connected)
                SQLDisconnect(dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        }
    } guard{dbc};
    try {
        QByteArray in = data::to_odbc(connection_string);
        SQLCHAR out[1024];
        SQLSMALLINT out_length = 0;
        data::odbc_check(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(in.data()),
                                          SQL_NTS, out, sizeof(out), &out_length,
                                          SQL_DRIVER_NOPROMPT),
                         SQL_HANDLE_DBC, dbc, "Connecting");
        guard.connected = true;
        for (const QString& sql : statements) {
            data::Statement stmt(dbc);
            QByteArray text = data::to_odbc(sql);
            stmt.check(
                SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS),
                sql);
        }
    } catch (const data::DataError& e) {
        throw std::runtime_error(e.description().toStdString());
    }
}

// The keys with the server's superuser in place of the login, whom the test
// servers trust on their socket without a password.
QMap<QString, QString> as_superuser(QMap<QString, QString> keys, bool mariadb) {
    // MariaDB's driver takes the user as "User" and PostgreSQL's as "Username".
    keys.remove("Password");
    keys.insert(mariadb ? "User" : "Username", mariadb ? "root" : "postgres");
    return keys;
}

} // namespace

ServerDatabase::ServerDatabase(const QString& server) : server_(server) {
    // SQLite needs no admin connection, so admin_connection_ stays empty and the destructor leaves
    // it alone; the temporary folder goes with sqlite_folder_.
    if (server == "sqlite") {
        sqlite_folder_ = std::make_unique<QTemporaryDir>();
        if (!sqlite_folder_->isValid())
            throw std::runtime_error("no temporary folder");
        database_ = sqlite_folder_->filePath("test.db");
        driver_name_ = "SQLite3";
        driver_library_ = sqlite_driver_library();
        keys_.insert("Database", database_);
        return;
    }
    const ServerKind& kind = kind_of(server);
    const QString folder = qEnvironmentVariable("TEST_SERVERS_ODBC_DIR");
    if (folder.isEmpty()) {
        skip_reason_ = QString("No %1 test server: ./test starts one (tools/test-servers start "
                               "FOLDER, then TEST_SERVERS_ODBC_DIR=FOLDER, does it by hand).")
                           .arg(kind.title);
        return;
    }
    // Under ./test the servers are always there: a missing one is an error.
    keys_ = read_section(folder + "/odbc.ini", kind.data_source);
    // take() removes Driver from keys_, so every connection string names the driver once, by its
    // library path.
    driver_library_ = keys_.take("Driver");
    if (driver_library_.isEmpty())
        throw std::runtime_error(std::string("no data source ") + kind.data_source + " in " +
                                 folder.toStdString() + "/odbc.ini");
    driver_name_ = kind.driver_name;
    // The admin connection uses the data source's own database, which stays in place while ours is
    // created and dropped.
    admin_connection_ = connection_string_of(driver_library_, keys_);
    admin_database_ = keys_.value("Database");

    // The process id plus a per-process counter keep the names apart across parallel test
    // processes and within one: pid 4242 gives teebook_t4242_1, then teebook_t4242_2.
    static std::atomic<int> made{0};
    database_ = QString("teebook_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    execute(admin_connection_,
            {is_mariadb() ? "CREATE DATABASE " + database_ + " CHARACTER SET utf8mb4"
                          : "CREATE DATABASE " + database_ + " ENCODING 'UTF8'"});
    keys_.insert("Database", database_);
}

ServerDatabase::~ServerDatabase() {
    if (admin_connection_.isEmpty())
        return;
    try {
        // A connection a test left open must not keep the drop waiting.
        execute(admin_connection_,
                is_mariadb()
                    ? QStringList{"SET SESSION lock_wait_timeout = 10",
                                  "DROP DATABASE IF EXISTS " + database_}
                    : QStringList{"DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)"});
        // Logins are dropped from the data source's own database, because ours is gone by now.
        QMap<QString, QString> admin = keys_;
        admin.insert("Database", admin_database_);
        for (const QString& login : logins_)
            execute(connection_string_of(driver_library_, as_superuser(admin, is_mariadb())),
                    {(is_mariadb() ? "DROP USER " : "DROP ROLE ") + login});
    } catch (const std::exception&) {
        // The server goes away with its folder at the end of ./test anyway.
    }
}

QString ServerDatabase::connection_string() const {
    return connection_string_of(driver_library_, keys_);
}

QString ServerDatabase::superuser_connection_string() const {
    return connection_string_of(driver_library_, as_superuser(keys_, is_mariadb()));
}

// The login's password is the data source's own, so the returned string differs from
// connection_string() only in its user.
QString ServerDatabase::add_login(const QStringList& grants) const {
    if (!available() || server_ == "sqlite")
        throw std::runtime_error("a login needs a test server");
    static std::atomic<int> made{0};
    const QString name = database_ + "_login" + QString::number(++made);
    // MariaDB names an account with its host; PostgreSQL names a role alone.
    const QString login = is_mariadb() ? "'" + name + "'@'localhost'" : name;
    const QString password = keys_.value("Password");
    QStringList statements{is_mariadb()
                               ? "CREATE USER " + login + " IDENTIFIED BY '" + password + "'"
                               : "CREATE ROLE " + login + " LOGIN PASSWORD '" + password + "'"};
    // Recorded before the statements run, so the destructor drops the login even when a grant
    // fails.
    logins_ << login;
    for (const QString& grant : grants)
        statements << QString(grant).replace("%1", login).replace("%2", database_);
    execute(superuser_connection_string(), statements);
    QMap<QString, QString> keys = keys_;
    keys.insert(is_mariadb() ? "User" : "Username", name);
    return connection_string_of(driver_library_, keys);
}

void ServerDatabase::add_data_source(TempOdbc& odbc, const QString& dsn) const {
    if (server_ == "sqlite") {
        odbc.add_data_source(dsn, database_);
        return;
    }
    // The driver is registered only when no section of that name has a Driver yet, so repeated
    // calls add no duplicates.
    if (!read_section(odbc.path("odbcinst.ini"), driver_name_).contains("Driver"))
        append_file(odbc.path("odbcinst.ini"),
                    QString("\n[%1]\nDriver=%2\n").arg(driver_name_, driver_library_));
    QString section = QString("\n[%1]\nDriver=%2\n").arg(dsn, driver_name_);
    for (auto it = keys_.cbegin(); it != keys_.cend(); ++it)
        section += it.key() + '=' + it.value() + '\n';
    append_file(odbc.path("user-odbc.ini"), section);
}

QString ServerDatabase::add_file_data_source(const QString& folder, const QString& name) const {
    const QString path = folder + '/' + name + ".dsn";
    // Removed first, because append_file adds to what is already there.
    QFile::remove(path);
    QString text = "[ODBC]\nDRIVER=" + driver_library_ + '\n';
    for (auto it = keys_.cbegin(); it != keys_.cend(); ++it)
        text += it.key() + '=' + it.value() + '\n';
    append_file(path, text);
    return path;
}

void ServerDatabase::run_sql(const QStringList& statements) const {
    // Throws with the reason the database is missing instead of trying to connect.
    if (!available())
        throw std::runtime_error(skip_reason_.toStdString());
    execute(connection_string(), statements);
}

void add_server_rows() {
    QTest::addColumn<QString>("server");
    // One row per server kind but mariadb-teesync, which only the tests that ask for it use.
    for (const char* server : {"sqlite", "postgresql", "mariadb"})
        QTest::newRow(server) << QString(server);
}

} // namespace testsupport
