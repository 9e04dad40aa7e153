#pragma once
#include "conduit-config/core/based_array.h"

#include <QList>
#include <QString>
#include <memory>
#include <sql.h>

namespace data {
class Connection;
}

// The data sources of the machine, the tables of one data source and the
// columns of one table, and the one data source open at a time that the
// wizard pages, the editor and the export share.
namespace modODBC {

// One error of the last failed data-access operation.
struct DAOError {
    int Number = 0;
    QString Description;
};

// The data-access engine: keeps the errors of the last failure.
struct DBEngine {
    QList<DAOError> Errors;
};

// The workspace the data source is opened in.
struct Workspace {
    QString UserName;
};

// Set by the first GetTableList or RetrieveColumnNames that finds gDB empty;
// released by CloseDatabase. gDB is the data source, opened read-only.
extern std::shared_ptr<DBEngine> gDBEngine;
extern std::shared_ptr<Workspace> gWS;
extern std::shared_ptr<data::Connection> gDB;

// Machine data-source names (driver manager order), then file data-source
// paths; from 0, or empty.
BasedArray<QString> GetDSNList();

// Tables and views of the data source (of gDB when it is open); from 0, or empty.
BasedArray<QString> GetTableList(const QString& dsn);

// Tables of a connection through the driver's catalogue; from 0, or empty
// on any failure.
BasedArray<QString> ListODBCTables(SQLHDBC connection, bool with_owner, const QString& table_types);

// Column names of a table in column order: column k (0-based) is element
// k + 1; empty when the table cannot be opened.
BasedArray<QString> RetrieveColumnNames(const QString& dsn, const QString& table);

void CloseDatabase();

// One message per error of the engine: number, blank, description.
void ShowDAOErrors();

} // namespace modODBC
