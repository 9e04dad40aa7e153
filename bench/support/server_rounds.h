#pragma once
// A database of rounds for the benchmarks on a test server: the same rows as
// an SQLite database of rounds (round_database.h), copied table by table.
#include <QString>

namespace bench_support {

// Makes the server database (reached by server_connection, empty) from its
// schema (schema_file: schema_postgresql.sql or schema_mariadb.sql), then
// fills every table of it with the rows of the SQLite database at
// sqlite_path, in their order, a block of rows per statement. Raises
// std::runtime_error on a failure.
void copy_rounds_to_server(const QString& sqlite_path, const QString& server_connection,
                           const QString& schema_file);

} // namespace bench_support
