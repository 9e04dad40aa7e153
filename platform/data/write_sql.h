#pragma once
#include "platform/data/value_io.h"

#include <QList>
#include <QString>
#include <QVariant>

// The SQL of a recordset's writes: INSERT, UPDATE and DELETE of one row by
// its rowid, with bound parameters. An UPDATE or DELETE also matches the
// values the recordset read, so a row replaced on the same rowid (or changed
// by another writer) is not touched.
namespace data::write_sql {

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

// values: the columns to store; none gives DEFAULT VALUES.
Statement insert_row(const QString& table, const QList<ColumnValue>& values);
Statement update_row(const QString& table, const QList<ColumnValue>& values, qint64 rowid,
                     const QList<Original>& originals);
Statement delete_row(const QString& table, qint64 rowid, const QList<Original>& originals);

// The condition that a stored column still holds original (as read through
// the driver, which may have rounded or converted it).
QString still_holds(const Original& original, QVariantList& params);

} // namespace data::write_sql
