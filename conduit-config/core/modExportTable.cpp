#include "conduit-config/core/modExportTable.h"

#include "platform/data/recordset.h"
#include "platform/data/value_io.h"

#include <sqlext.h>

namespace modExportTable {

std::unique_ptr<data::Recordset> OpenTableRecordset(data::Connection& db, const QString& table,
                                                    QString& error) {
    for (const QString& name : {table, QStringLiteral("dbo.") + table}) {
        auto rs = std::make_unique<data::Recordset>(
            db, table, QStringLiteral("SELECT * FROM ") + data::quote_identifier(name),
            data::CursorType::Static, data::LockType::ReadOnly);
        try {
            rs->open();
            error.clear();
            return rs;
        } catch (const data::DataError& e) {
            error = e.description();
        }
    }
    return nullptr;
}

QList<tFieldDef> FieldDefsOf(const data::Recordset& rs) {
    data::Statement stmt(rs.connection().handle());
    QByteArray sql = data::to_odbc(rs.command_text());
    stmt.check(SQLPrepare(stmt.handle(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS),
               QStringLiteral("Describing the fields of ") + rs.name());
    QList<tFieldDef> defs;
    for (const data::ColumnInfo& c : data::describe_columns(stmt.handle()))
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

bool OpenExportTable(tExportParams& params, data::Connection& db,
                     std::unique_ptr<data::Recordset>& holder, QString& error) {
    holder.reset();
    params.Recordset = nullptr;
    params.TableChosen = false;
    holder = OpenTableRecordset(db, params.TableName, error);
    if (!holder)
        return false;
    try {
        params.FieldDefs = FieldDefsOf(*holder);
    } catch (const data::DataError& e) {
        error = e.description();
        holder.reset();
        return false;
    }
    params.FieldCount = static_cast<qint32>(params.FieldDefs.size());
    params.RecordCount = holder->record_count();
    params.Recordset = holder.get();
    params.TableChosen = true;
    params.TypeID = QStringLiteral("DATA");
    return true;
}

} // namespace modExportTable
