#pragma once
#include "conduit-config/core/mdlExportTypes.h"

#include <QString>
#include <memory>

namespace data {
class Connection;
class Recordset;
} // namespace data

// Opening a table of the open data source for an export.
namespace modExportTable {

// The table's rows, read-only: SELECT * FROM "table", else from "dbo.table".
// Returns nullptr with the data source's message in `error` when neither
// opens.
std::unique_ptr<data::Recordset> OpenTableRecordset(data::Connection& db, const QString& table,
                                                    QString& error);

// The field definitions of an open recordset, in field order: name, type
// code, empty description.
QList<tFieldDef> FieldDefsOf(const data::Recordset& rs);

// The type code of an ODBC SQL data type (SQL_INTEGER -> Long, ...).
qint16 FieldTypeOfSqlType(int sql_type);

// Opens params.TableName into `holder` and fills the record as the export
// and the module writer need it: Recordset, FieldDefs, FieldCount,
// RecordCount (the count at opening), TableChosen and TypeID "DATA". False,
// with the message in `error`, when the table cannot be opened.
bool OpenExportTable(tExportParams& params, data::Connection& db,
                     std::unique_ptr<data::Recordset>& holder, QString& error);

} // namespace modExportTable
