#pragma once
#include "platform/data/connection.h"
#include "tests/support/temp_odbc.h"

#include <memory>

namespace testsupport {

// A small database of a test's own tables: a TempOdbc whose data source dsn
// reaches a fresh file made by sql (no schema), with an open connection.
class FixtureDatabase : public TempOdbc {
public:
    FixtureDatabase(const QString& dsn, const QString& sql);
    ~FixtureDatabase();
    data::Connection& connection() { return *connection_; }
    QString database() const { return database_; }

private:
    QString database_;
    std::unique_ptr<data::Connection> connection_;
};

} // namespace testsupport
