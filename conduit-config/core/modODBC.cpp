/*
 * Keeps one read-only ODBC connection in gDB, with gWS and gDBEngine beside it, and answers
 * questions about data sources, tables and columns. GetTableList and RetrieveColumnNames open the
 * connection on first use; once gDB is set, later calls use it whatever DSN they are given, until
 * CloseDatabase resets all three globals. Failures become a single DAOError in gDBEngine->Errors
 * through record_error and are shown by ShowDAOErrors.
 */
#include "conduit-config/core/modODBC.h"

#include "conduit-config/core/modDSNFile.h"
#include "conduit-config/core/modGeneral2.h"
#include "platform/data/catalog.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/system/runtime_error.h"
#include "platform/ui/dialogs.h"

#include <sqlext.h>

namespace modODBC {

std::shared_ptr<DBEngine> gDBEngine;
std::shared_ptr<Workspace> gWS;
std::shared_ptr<data::Connection> gDB;

namespace {

// A value inside a connection text, braced when it could end the item.
QString connect_value(const QString& value) {
    // A plain value is used as is; one holding a semicolon, a brace or outer blanks is braced with
    // inner closing braces doubled: "a;b" gives "{a;b}" and "x}y" gives "{x}}y}".
    if (!value.contains(';') && !value.contains('{') && !value.contains('}') &&
        value.trimmed() == value)
        return value;
    return "{" + QString(value).replace("}", "}}") + "}";
}

void record_error(const std::exception_ptr& error) {
    DAOError e;
    try {
        std::rethrow_exception(error);
    } catch (const sys::RuntimeError& r) {
        e = {r.number(), r.description()};
    } catch (const std::exception& x) {
        e = {sys::errors::data_access, sys::description_of(x)};
    }
    if (!gDBEngine)
        gDBEngine = std::make_shared<DBEngine>();
    // The list is replaced, not extended, so only the latest failure is shown.
    gDBEngine->Errors = {e};
}

// Opens the data source into gDB, read-only; on failure shows the errors
// and leaves gDB empty.
bool open_database(const QString& dsn, const QString& user_name) {
    if (!gDBEngine)
        gDBEngine = std::make_shared<DBEngine>();
    try {
        gWS = std::make_shared<Workspace>(Workspace{user_name});
        QString connect;
        if (modDSNFile::IsFileDSN(dsn)) {
            // FileDSNConnectString returns "" only for a file that cannot be opened, so this is a
            // readability check; the connection itself uses FILEDSN with the path.
            if (modDSNFile::FileDSNConnectString(dsn).isEmpty())
                throw sys::RuntimeError(
                    sys::errors::data_access,
                    QString("The file data source %1 cannot be read.").arg(dsn));
            connect = "FILEDSN=" + connect_value(dsn) + ";";
        } else {
            connect = "DSN=" + connect_value(dsn) + ";";
        }
        auto db = std::make_shared<data::Connection>(connect);
        db->open();
        SQLSetConnectAttr(db->handle(), SQL_ATTR_ACCESS_MODE,
                          reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
        gDB = db;
        gDBEngine->Errors.clear();
        return true;
    } catch (...) {
        record_error(std::current_exception());
        gDB.reset();
        ShowDAOErrors();
        return false;
    }
}

// The column names of a table, from the driver's catalogue (no row is
// read); throws when the data source has no table of that name.
QStringList field_names(data::Connection& db, const QString& table) {
    QStringList names;
    for (const data::catalog::ColumnInfo& column : data::catalog::columns(db.handle(), table))
        names << column.name;
    if (names.isEmpty())
        throw data::DataError(
            QString("The table '%1' was not found in the data source.").arg(table));
    return names;
}

} // namespace

BasedArray<QString> GetDSNList() {
    BasedArray<QString> list;
    // Names and descriptions that do not fit 33 and 128 characters are left out.
    for (const auto& source : data::catalog::data_sources(33, 128))
        if (!source.truncated)
            list.append(source.name);
    // File data sources come after the registered ones; a false result, for an empty or unknown
    // folder, just adds nothing.
    modDSNFile::ListFileDSNs(list);
    return list;
}

BasedArray<QString> GetTableList(const QString& dsn) {
    if (!gDB && !open_database(dsn, QString()))
        return {};
    return ListODBCTables(gDB->handle(), false, "'TABLE', 'VIEW'");
}

BasedArray<QString> ListODBCTables(SQLHDBC connection, bool with_owner,
                                   const QString& table_types) {
    try {
        return BasedArray<QString>::from(
            0, data::catalog::tables(connection, with_owner, table_types));
    } catch (...) {
        return {};
    }
}

BasedArray<QString> RetrieveColumnNames(const QString& dsn, const QString& table) {
    if (!gDB && !open_database(dsn, "admin"))
        return {};
    // The local copy keeps the connection alive during the lookup even if gDB is reset.
    std::shared_ptr<data::Connection> db = gDB;
    ui::BusyPointer busy;
    // The table by its name, then under the owner "dbo".
    std::exception_ptr last_error;
    for (const QString& source : {table, "dbo." + table}) {
        try {
            // Column lists start at 1, table lists at 0.
            return BasedArray<QString>::from(1, field_names(*db, source));
        } catch (...) {
            last_error = std::current_exception();
        }
    }
    // Only the last failure, that of the dbo attempt, is recorded and reported.
    record_error(last_error);
    modGeneral2::ReportError("SQConfig.modODBC.RetrieveColumnNames", last_error);
    ShowDAOErrors();
    return {};
}

void CloseDatabase() {
    gDBEngine.reset();
    gWS.reset();
    gDB.reset();
}

void ShowDAOErrors() {
    if (!gDBEngine)
        return;
    for (const DAOError& e : gDBEngine->Errors)
        ui::message_box(QString("%1 %2").arg(e.Number).arg(e.Description));
}

} // namespace modODBC
