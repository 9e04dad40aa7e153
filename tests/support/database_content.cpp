/*
 * Turns a SQLite database into comparable text and reports how two snapshots differ. The first
 * overload lists the tables from sqlite_master, renders each row as one comma-joined line, and
 * sorts each table's lines. The file overload opens its own connection through the SQLite driver
 * library and hands it to the first. `content_difference` then compares two snapshots table by
 * table.
 */
#include "tests/support/database_content.h"

#include "platform/data/connection.h"
#include "tests/support/temp_odbc.h"

#include <QSet>

namespace testsupport {

DatabaseContent database_content(data::Connection& connection) {
    DatabaseContent content;
    for (const QVariantList& table :
         connection.query("select name from sqlite_master where type = 'table' order by name")) {
        const QString name = table.value(0).toString();
        QStringList rows;
        // The table name is quoted by the server so that names needing quotes still form valid
        // SQL.
        for (const QVariantList& row :
             connection.query("select * from " + connection.server().quote_identifier(name))) {
            QStringList values;
            for (const QVariant& v : row)
                values << (v.isNull() ? QStringLiteral("<null>") : '"' + v.toString() + '"');
            rows << values.join(',');
        }
        // Sorting makes the comparison ignore the order in which rows were stored.
        rows.sort();
        content.insert(name, rows);
    }
    return content;
}

DatabaseContent database_content(const QString& file) {
    data::Connection connection(
        QString("Driver=%1;Database=%2;NoCreat=1;").arg(sqlite_driver_library(), file));
    connection.open();
    return database_content(connection);
}

QString content_difference(const DatabaseContent& before, const DatabaseContent& after) {
    QStringList lines;
    QStringList tables = before.keys() + after.keys();
    tables.removeDuplicates();
    for (const QString& table : tables) {
        const QStringList was = before.value(table);
        const QStringList is = after.value(table);
        // `value()` gives an empty list for a missing table. The `contains` checks keep an empty
        // table that was made or dropped from passing as unchanged.
        if (was == is && before.contains(table) == after.contains(table))
            continue;
        lines << table + (before.contains(table) ? "" : " (made)") +
                     (after.contains(table) ? "" : " (gone)") + ':';
        // Only membership is compared, so a row held once before and twice after is not listed as
        // a difference.
        const QSet<QString> was_set(was.cbegin(), was.cend());
        const QSet<QString> is_set(is.cbegin(), is.cend());
        for (const QString& row : was)
            if (!is_set.contains(row))
                lines << "  - " + row.left(200);
        for (const QString& row : is)
            if (!was_set.contains(row))
                lines << "  + " + row.left(200);
    }
    return lines.join('\n');
}

} // namespace testsupport
