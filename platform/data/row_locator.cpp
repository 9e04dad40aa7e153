#include "platform/data/row_locator.h"

#include "platform/data/connection.h"
#include "platform/data/odbc_handles.h"
#include "platform/data/value_io.h"

#include <QMap>
#include <QRegularExpression>
#include <sqlext.h>

namespace data {

namespace {

QList<QVariantList> run_direct(SQLHDBC dbc, const ServerInfo& server, const QString& sql) {
    Statement stmt(dbc);
    QByteArray text = to_odbc(sql);
    // Run directly, not prepared first: a locked database then makes the
    // driver wait for its time-out once.
    stmt.check(SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS),
               "Opening the recordset");
    return fetch_all(stmt.handle(), describe_columns(stmt.handle(), server));
}

// Whether name is an ordinary SQLite table (with rowids), not a view or a
// table WITHOUT ROWID.
bool sqlite_rowid_table(SQLHDBC dbc, const ServerInfo& server, const QString& name) {
    // A quoted literal, not a parameter: with parameters the driver prepares
    // the statement twice and a lock makes it wait twice.
    const QString literal = quote_literal(name);
    const auto rows = run_direct(
        dbc, server,
        "select type, sql from sqlite_master where name = " + literal +
            " collate nocase union all select type, sql from sqlite_temp_master where name = " +
            literal + " collate nocase");
    static const QRegularExpression without_rowid(R"(\bwithout\s+rowid\b)",
                                                  QRegularExpression::CaseInsensitiveOption);
    return !rows.isEmpty() && rows[0].value(0).toString() == "table" &&
           !without_rowid.match(rows[0].value(1).toString()).hasMatch();
}

// The rows of a catalogue call, every column as text.
template <typename Call>
QList<QStringList> catalogue_rows(SQLHDBC dbc, const ServerInfo& server, Call call) {
    Statement stmt(dbc);
    stmt.check(call(stmt.handle()), "Reading the catalogue");
    QList<QStringList> out;
    for (const QVariantList& row :
         fetch_all(stmt.handle(), describe_columns(stmt.handle(), server))) {
        QStringList texts;
        for (const QVariant& v : row)
            texts << (v.isNull() ? QString() : v.toString());
        out << texts;
    }
    return out;
}

SQLCHAR* text_of(QByteArray& bytes) {
    return reinterpret_cast<SQLCHAR*>(bytes.data());
}

// The name under which the server keeps the table (servers that fold
// unquoted names keep them in lower case), or empty when it is no table.
QString stored_table_name(SQLHDBC dbc, const ServerInfo& server, const QString& table) {
    QByteArray types = "TABLE";
    for (const QString& name : {table, table.toLower()}) {
        QByteArray pattern = to_odbc(name);
        const auto rows = catalogue_rows(dbc, server, [&](SQLHSTMT s) {
            return SQLTables(s, nullptr, 0, nullptr, 0, text_of(pattern), SQL_NTS, text_of(types),
                             SQL_NTS);
        });
        // The name is a pattern ('_' is any one character): keep the exact one.
        for (const QStringList& row : rows)
            if (row.value(2) == name)
                return name;
    }
    return {};
}

QStringList primary_key(SQLHDBC dbc, const ServerInfo& server, const QString& table) {
    QByteArray name = to_odbc(table);
    QMap<int, QString> by_sequence;
    for (const QStringList& row : catalogue_rows(dbc, server, [&](SQLHSTMT s) {
             return SQLPrimaryKeys(s, nullptr, 0, nullptr, 0, text_of(name), SQL_NTS);
         }))
        by_sequence.insert(row.value(4).toInt(), row.value(3));
    return by_sequence.values();
}

// The columns of the table's first unique index, in their order.
QStringList unique_index(SQLHDBC dbc, const ServerInfo& server, const QString& table) {
    QByteArray name = to_odbc(table);
    QMap<QString, QMap<int, QString>> indexes;
    for (const QStringList& row : catalogue_rows(dbc, server, [&](SQLHSTMT s) {
             return SQLStatistics(s, nullptr, 0, nullptr, 0, text_of(name), SQL_NTS,
                                  SQL_INDEX_UNIQUE, SQL_QUICK);
         })) {
        if (row.value(6).toInt() == SQL_TABLE_STAT || row.value(3).toInt() != 0)
            continue;
        indexes[row.value(5)].insert(row.value(7).toInt(), row.value(8));
    }
    return indexes.isEmpty() ? QStringList() : indexes.first().values();
}

} // namespace

QStringList RowLocator::locating(const ServerInfo& server) const {
    if (kind == Kind::Rowid)
        return {"rowid"};
    QStringList out;
    for (const QString& c : columns)
        out << server.quote_identifier(c);
    return out;
}

RowLocator find_row_locator(SQLHDBC dbc, const ServerInfo& server, const QString& table,
                            const QString& stored_name) {
    RowLocator locator;
    if (server.is_sqlite()) {
        if (sqlite_rowid_table(dbc, server, table)) {
            locator.kind = RowLocator::Kind::Rowid;
            locator.table = table;
        }
        return locator;
    }
    locator.table = stored_name.isEmpty() ? stored_table_name(dbc, server, table) : stored_name;
    if (locator.table.isEmpty())
        return locator;
    locator.columns = primary_key(dbc, server, locator.table);
    if (locator.columns.isEmpty())
        locator.columns = unique_index(dbc, server, locator.table);
    locator.kind =
        locator.columns.isEmpty() ? RowLocator::Kind::EveryColumn : RowLocator::Kind::Key;
    return locator;
}

QHash<QString, QString> column_defaults(SQLHDBC dbc, const ServerInfo& server,
                                        const QString& table) {
    QHash<QString, QString> defaults;
    if (server.is_sqlite()) {
        for (const QVariantList& col :
             run_direct(dbc, server, "pragma table_info(" + server.quote_identifier(table) + ")"))
            if (!col.value(4).isNull())
                defaults.insert(col.value(1).toString().toLower(), col.value(4).toString());
        return defaults;
    }
    QByteArray name = to_odbc(table);
    for (const QStringList& row : catalogue_rows(dbc, server, [&](SQLHSTMT s) {
             return SQLColumns(s, nullptr, 0, nullptr, 0, text_of(name), SQL_NTS, nullptr, 0);
         }))
        if (!row.value(12).isNull())
            defaults.insert(row.value(3).toLower(), row.value(12));
    return defaults;
}

} // namespace data
