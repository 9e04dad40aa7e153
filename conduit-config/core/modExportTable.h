#pragma once
#include "conduit-config/core/mdlExportTypes.h"

#include <QString>

namespace data {
class Connection;
} // namespace data

// Opening a table of the open data source for an export.
namespace modExportTable {

// The field definitions of a query's result, in field order: name, type
// code, empty description. Throws DataError when the query cannot be
// prepared.
QList<tFieldDef> FieldDefsOf(data::Connection& db, const QString& sql);

// The type code of an ODBC SQL data type (SQL_INTEGER -> Long, ...).
qint16 FieldTypeOfSqlType(int sql_type);

// Finds params.TableName (SELECT * FROM "table", else from "dbo.table",
// quoted with the server's own quote)
// and fills the record as the export and the module writer need it:
// Connection, SelectSQL, FieldDefs, FieldCount, RecordCount (the count at
// opening), TableChosen and TypeID "DATA". The rows are not read here: the
// export reads them once, forward only. False, with the data source's
// message in `error`, when the table cannot be opened.
bool OpenExportTable(tExportParams& params, data::Connection& db, QString& error);

} // namespace modExportTable
