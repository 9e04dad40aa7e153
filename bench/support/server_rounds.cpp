/*
 * Copies the tables of a SQLite file into a database server. copy_rounds_to_server runs the schema
 * file's statements on the server, opens the SQLite file through its ODBC driver and lists its
 * tables by name. For each table, copy_table clears the server table and refills it with multi-row
 * INSERTs of up to 200 rows, built as SQL literals by literal(). The server's column names are the
 * SQLite names in lower case. On PostgreSQL, ANALYZE runs once the copy is done. Any
 * data::DataError becomes a std::runtime_error.
 */
#include "bench/support/server_rounds.h"

#include "platform/data/connection.h"
#include "platform/data/forward_reader.h"
#include "tests/support/schema_file.h"
#include "tests/support/temp_odbc.h"

#include <QStringList>
#include <stdexcept>

namespace bench_support {
namespace {

// A value as SQL text: numbers as they are, Booleans as 1 or 0, texts as
// quoted literals (the server reads a quoted number as its column's type).
QString literal(const data::FetchedValue& v, bool backslash_escapes) {
    switch (v.kind) {
    case data::ValueKind::Null:
        return QStringLiteral("NULL");
    case data::ValueKind::Int:
        return QString::number(v.i);
    case data::ValueKind::Bool:
        // Quoted on purpose: the server reads '1' or '0' as the type of the target column.
        return v.i ? QStringLiteral("'1'") : QStringLiteral("'0'");
    case data::ValueKind::Double:
        // 17 significant digits are enough for a double to read back as the same value.
        return QString::number(v.d, 'g', 17);
    case data::ValueKind::Text:
        break;
    }
    QString text = data::from_odbc(v.text, v.text_length);
    // MariaDB treats a backslash in a string literal as an escape by default, so each one is
    // doubled.
    if (backslash_escapes)
        text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return data::quote_literal(text);
}

void copy_table(data::Connection& sqlite, data::Connection& server, const QString& table) {
    const bool mariadb = server.server().is_mariadb();
    // The name is quoted for SQLite; on the server the table name is written in lower case.
    data::ForwardReader rows(sqlite, "select * from \"" + table + "\"");
    QStringList names;
    for (const data::ColumnInfo& c : rows.columns())
        names << server.server().quote_identifier(c.name.toLower());
    // Values are later joined in the reader's column order, which matches this name list.
    const QString insert = "insert into " + table.toLower() + " (" + names.join(',') + ") values ";
    server.execute("delete from " + table.toLower());
    QStringList block;
    const auto flush = [&] {
        if (!block.isEmpty())
            server.execute(insert + block.join(','));
        block.clear();
    };
    while (rows.next()) {
        QStringList values;
        for (int c = 0; c < rows.column_count(); ++c)
            values << literal(rows.value(c), mariadb);
        block << '(' + values.join(',') + ')';
        // Flushed every 200 rows; the last flush sends the rest, and an empty table gets only the
        // delete.
        if (block.size() >= 200)
            flush();
    }
    flush();
}

} // namespace

void copy_rounds_to_server(const QString& sqlite_path, const QString& server_connection,
                           const QString& schema_file) {
    try {
        data::Connection server(server_connection);
        server.open();
        for (const QString& statement : testsupport::schema_statements(schema_file))
            server.execute(statement);
        data::Connection sqlite(QString("Driver=%1;Database=%2;")
                                    .arg(testsupport::sqlite_driver_library(), sqlite_path));
        sqlite.open();
        // '!' escapes the '_' that LIKE would treat as a wildcard, so only SQLite's own sqlite_
        // tables are left out.
        for (const QVariantList& row :
             sqlite.query("select name from sqlite_master where type = 'table' and name not like "
                          "'sqlite!_%' escape '!' order by name"))
            copy_table(sqlite, server, row.value(0).toString());
        // Refreshes the planner's statistics after the bulk load.
        if (server.server().is_postgresql())
            server.execute("analyze");
    } catch (const data::DataError& e) {
        throw std::runtime_error("copying the rounds to the server failed: " +
                                 e.description().toStdString());
    }
}

} // namespace bench_support
