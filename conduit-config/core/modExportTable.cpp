/*
 * Prepares a table of an open ODBC connection for export by learning its fields and its row count.
 * OpenExportTable tries the plain name, then the name under dbo; for each, FieldDefsOf prepares
 * SELECT * and describes the result columns, mapping each SQL type through FieldTypeOfSqlType, and
 * a COUNT(*) query gives the row count. The first name for which both succeed fills the export
 * record.
 */
#include "conduit-config/core/modExportTable.h"

#include "platform/data/connection.h"
#include "platform/data/value_io.h"

#include <sqlext.h>

namespace modExportTable {

QList<tFieldDef> FieldDefsOf(data::Connection& db, const QString& sql) {
    data::Statement stmt(db.handle());
    QByteArray text = data::to_odbc(sql);
    // Preparing is enough to describe the result columns; the statement is never executed, so no
    // row is read.
    stmt.check(SQLPrepare(stmt.handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS),
               QStringLiteral("Describing the fields of ") + sql);
    QList<tFieldDef> defs;
    for (const data::ColumnInfo& c : data::describe_columns(stmt.handle(), db.server()))
        defs.append({c.name, FieldTypeOfSqlType(c.sql_type), QString()});
    return defs;
}

qint16 FieldTypeOfSqlType(int sql_type) {
    switch (sql_type) {
    case SQL_BIT:
        return dao_type::Boolean;
    case SQL_TINYINT:
        return dao_type::Byte;
    case SQL_SMALLINT:
        return dao_type::Integer;
    case SQL_INTEGER:
        return dao_type::Long;
    case SQL_BIGINT:
        return dao_type::BigInt;
    case SQL_REAL:
        return dao_type::Single;
    case SQL_FLOAT:
        return dao_type::Float;
    case SQL_DOUBLE:
        return dao_type::Double;
    case SQL_NUMERIC:
        return dao_type::Numeric;
    case SQL_DECIMAL:
        return dao_type::Decimal;
    case SQL_CHAR:
    case SQL_WCHAR:
        return dao_type::Char;
    case SQL_VARCHAR:
    case SQL_WVARCHAR:
        return dao_type::Text;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        return dao_type::Memo;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return dao_type::Date;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return dao_type::Time;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return dao_type::TimeStamp;
    case SQL_GUID:
        return dao_type::GUID;
    case SQL_VARBINARY:
        return dao_type::VarBinary;
    case SQL_LONGVARBINARY:
        return dao_type::LongBinary;
    default:
        return dao_type::Binary; // SQL_BINARY and anything unknown: not exported
    }
}

bool OpenExportTable(tExportParams& params, data::Connection& db, QString& error) {
    // Cleared first, so a failure leaves no connection or SQL from an earlier table.
    params.Connection = nullptr;
    params.SelectSQL.clear();
    params.TableChosen = false;
    for (const QString& name : {params.TableName, QStringLiteral("dbo.") + params.TableName}) {
        const QString source = db.server().quote_identifier(name);
        try {
            params.FieldDefs = FieldDefsOf(db, QStringLiteral("SELECT * FROM ") + source);
            const QList<QVariantList> count =
                db.query(QStringLiteral("SELECT COUNT(*) FROM ") + source);
            // An empty result makes value(0) give invalid values, and toInt turns that into 0.
            params.RecordCount = count.value(0).value(0).toInt();
        } catch (const data::DataError& e) {
            // error keeps the message of the latest failed attempt, so a double failure reports
            // the dbo attempt; success clears it.
            error = e.description();
            continue;
        }
        error.clear();
        params.FieldCount = static_cast<qint32>(params.FieldDefs.size());
        // The record holds the caller's connection by address, so that connection must outlive the
        // record's use.
        params.Connection = &db;
        params.SelectSQL = QStringLiteral("SELECT * FROM ") + source;
        params.TableChosen = true;
        params.TypeID = QStringLiteral("DATA");
        return true;
    }
    return false;
}

} // namespace modExportTable
