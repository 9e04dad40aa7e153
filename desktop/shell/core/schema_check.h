#pragma once
#include "desktop/shell/core/startup_failure.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace data {
class Connection;
}

// The tables and columns the program reads, as its schema
// (desktop/db/schema.sql, built into the program) makes them, and the start-up
// check that a database has them all.
namespace schema_check {

struct Table {
    QString name;
    QStringList columns; // in their positions
};

// Every table of the schema, in its order.
const QList<Table>& program_tables();

// What the connection's database lacks of program_tables(): a table that is
// not there, or a column missing from a table that is (names compared
// without case, as the servers fold them). Other failures to read raise
// their data-access error, and so does a part that a server hides from a
// login without a right on it (MariaDB lists only what a login may use).
QList<startup_failure::MissingPart> missing_parts(data::Connection& connection);

} // namespace schema_check
