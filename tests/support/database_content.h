#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

namespace data {
class Connection;
}

namespace testsupport {

// Every row of every table of an SQLite database, as text (a value per
// column, Null told from empty text), by table name; each table's rows
// sorted, so that two databases holding the same rows compare equal
// whatever order they were stored in.
using DatabaseContent = QMap<QString, QStringList>;

// As the connection sees it (its own writes not yet committed included).
DatabaseContent database_content(data::Connection& connection);
// As the file holds it for everyone: read on a connection of its own.
DatabaseContent database_content(const QString& file);

// The tables whose rows differ between two contents, each with its rows
// that only one of them holds ("-" before, "+" after), for a failure message.
QString content_difference(const DatabaseContent& before, const DatabaseContent& after);

} // namespace testsupport
