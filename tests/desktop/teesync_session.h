#pragma once
// Shared by the window tests: a fresh TeeSync database for each test with
// Connection1 open and the dialog seam in test mode, and reads of its rows.
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/ui/dialogs.h"
#include "tests/support/schema_file.h"
#include "tests/support/server_database.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>
#include <memory>

namespace teesync_session {

// TeeSync on a database of a test server: one for the whole process (unixODBC
// reads its configuration once per process), made afresh from its schema for
// each test.
class ServerTeeSync {
public:
    // server: "postgresql" or "mariadb" (its server that keeps table names
    // in lower case, as TeeSync needs there).
    explicit ServerTeeSync(const QString& server)
        : database_(server == "mariadb" ? QString("mariadb-teesync") : server) {
        if (database_.available())
            database_.add_data_source(odbc_, "TeeSync");
    }
    const testsupport::ServerDatabase& database() const { return database_; }
    // Every table made again with its seed rows (no connection may be in a
    // transaction).
    void make_fresh() const {
        QStringList statements;
        if (database_.is_mariadb()) {
            const QString name = database_.database();
            statements << "DROP DATABASE " + name
                       << "CREATE DATABASE " + name + " CHARACTER SET utf8mb4"
                       << "USE " + name;
            statements += testsupport::schema_statements(MARIADB_SCHEMA_SQL);
        } else {
            statements << "DROP SCHEMA public CASCADE"
                       << "CREATE SCHEMA public";
            statements += testsupport::schema_statements(POSTGRESQL_SCHEMA_SQL);
        }
        database_.run_sql(statements);
    }

private:
    testsupport::TempOdbc odbc_;
    testsupport::ServerDatabase database_;
};

// The server the TeeSync sessions of this process use: "" for a file (the
// default), "postgresql" or "mariadb" for a test server's. Chosen before the
// first session starts.
inline QString& session_server() {
    static QString server;
    return server;
}

inline ServerTeeSync& server_tee_sync() {
    static ServerTeeSync tee_sync(session_server());
    return tee_sync;
}

// One data source for the whole test class (unixODBC reads its configuration
// once per process); each test starts on a fresh copy of the database. On a
// server that is not running, start() skips the test.
class TeeSyncSession {
public:
    void start() {
        testsupport::use_test_seam();
        Main_module::reset_globals();
        reset_DataEnvironment1();
        if (!session_server().isEmpty()) {
            const ServerTeeSync& server = server_tee_sync();
            if (!server.database().available())
                QSKIP(qPrintable(server.database().skip_reason()));
            server.make_fresh();
        } else {
            testsupport::make_or_restore(db_);
        }
        DataEnvironment1().Connection1.open();
    }
    // After the test's windows are unloaded.
    void stop() {
        reset_DataEnvironment1();
        Main_module::reset_globals();
        ui::seam::clear();
    }
    QString database() const {
        return session_server().isEmpty() ? db_->database()
                                          : server_tee_sync().database().database();
    }

private:
    std::unique_ptr<testsupport::TeeSyncDatabase> db_;
};

inline data::Connection& connection() {
    return DataEnvironment1().Connection1;
}

inline QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}) {
    return connection().query(sql, params);
}

inline int count(const QString& table) {
    return rows("select count(*) from " + table).at(0).at(0).toInt();
}

} // namespace teesync_session
