#pragma once
#include "platform/data/server_info.h"
#include "platform/data/value_io.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The SQL of a recordset's writes: INSERT, UPDATE and DELETE of one row, with
// bound parameters. A row is found by the columns that locate it (the rowid
// or a key); an UPDATE or DELETE also matches the values the recordset read,
// so a row replaced under the same locator (or changed by another writer) is
// not touched. A table without a key is matched on its read values alone.
namespace data::write_sql {

// Parameters of one statement at most: well below what each server takes
// (SQLite 32766, PostgreSQL and MariaDB 65535), so that rows written in bulk
// go in as few statements as they can.
constexpr int max_parameters = 30000;

struct Statement {
    QString sql;
    QVariantList params;
};

struct ColumnValue {
    QString column;
    QVariant value;
};

// A value as the recordset read it, read as kind.
struct Original {
    QString column;
    QVariant value;
    ValueKind kind = ValueKind::Text;
};

// The row a write goes to: its table, the SQL of its locating columns and
// their values (both empty for a table without a key).
struct Target {
    QString table;
    QStringList locating;
    QVariantList values;
};

// values: the columns to store; none gives DEFAULT VALUES. returning: the
// SQL of columns the server hands back from the new row (PostgreSQL).
Statement insert_row(const ServerInfo& server, const QString& table,
                     const QList<ColumnValue>& values, const QString& returning = {});
Statement update_row(const ServerInfo& server, const Target& target,
                     const QList<ColumnValue>& values, const QList<Original>& originals);
Statement delete_row(const ServerInfo& server, const Target& target,
                     const QList<Original>& originals);
// A row as read: what locates it and every value read.
struct ReadRow {
    Target target;
    QList<Original> originals;
};
// One DELETE of every row that still holds what was read (each found by what
// locates it and matched on every value read); the server's count of rows
// deleted tells whether they all did.
Statement delete_rows(const ServerInfo& server, const QString& table, const QList<ReadRow>& rows);
// One INSERT of several rows: columns, then each row's values in that order.
Statement insert_rows(const ServerInfo& server, const QString& table, const QStringList& columns,
                      const QList<QVariantList>& rows, const QString& returning = {});

// How many rows of the table hold every original value.
Statement count_matching(const ServerInfo& server, const QString& table,
                         const QList<Original>& originals);

// The condition that a stored column still holds original (as read through
// the driver, which may have rounded or converted it).
QString still_holds(const ServerInfo& server, const Original& original, QVariantList& params);

} // namespace data::write_sql
