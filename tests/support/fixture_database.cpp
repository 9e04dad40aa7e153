/*
 * Builds a test's database file from the given SQL, registers it as the data source dsn, then
 * connects through that data source.
 */
#include "tests/support/fixture_database.h"

namespace testsupport {

FixtureDatabase::FixtureDatabase(const QString& dsn, const QString& sql) {
    database_ = make_database(dsn + ".db", false);
    run_sql(database_, sql);
    add_data_source(dsn, database_);
    connection_ = std::make_unique<data::Connection>("DSN=" + dsn + ";");
    connection_->open();
}

FixtureDatabase::~FixtureDatabase() = default;

} // namespace testsupport
