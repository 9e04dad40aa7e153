/*
 * Manages ODBC handles and turns failing return codes into DataError. One environment is allocated
 * lazily for the whole process, and a Statement frees its handle when destroyed. A failure
 * reported through Statement::check goes to fail(), which adds one to the count kept for the
 * statement's connection handle before odbc_check throws with the driver's diagnostic text and
 * SQLSTATE. That count lives in a map that is never destroyed, so failed_statements can still be
 * asked at shutdown whether anything failed on a connection since its count was last forgotten.
 */
#include "platform/data/odbc_handles.h"

#include <QHash>
#include <QStringList>

namespace data {

SQLHENV odbc_environment() {
    // A static local whose initialiser throws counts as not initialised, so the next call tries
    // the allocation again.
    static SQLHENV env = [] {
        SQLHENV h = SQL_NULL_HENV;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h)))
            throw DataError("The ODBC driver manager could not be initialised.");
        SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return h;
    }();
    return env;
}

QString odbc_diagnostics(SQLSMALLINT handle_type, SQLHANDLE handle) {
    QStringList parts;
    // Records are numbered from 1 and read until SQLGetDiagRec stops succeeding; a text repeated
    // by several records is kept once.
    for (SQLSMALLINT i = 1;; ++i) {
        SQLCHAR state[6] = {0};
        SQLCHAR message[1024] = {0};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQLGetDiagRec(handle_type, handle, i, state, &native, message,
                                     sizeof(message), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        QString text = from_odbc(reinterpret_cast<const char*>(message)).trimmed();
        if (!text.isEmpty() && !parts.contains(text))
            parts << text;
    }
    return parts.join("\n");
}

QString odbc_state(SQLSMALLINT handle_type, SQLHANDLE handle) {
    SQLCHAR state[6] = {0};
    // Only the state is wanted, so the message buffer is tiny; a truncated message returns
    // SQL_SUCCESS_WITH_INFO, which SQL_SUCCEEDED still accepts.
    SQLCHAR message[8] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (SQL_SUCCEEDED(SQLGetDiagRec(handle_type, handle, 1, state, &native, message,
                                    sizeof(message), &length)))
        return QString::fromLatin1(reinterpret_cast<const char*>(state));
    return {};
}

void odbc_check(SQLRETURN rc, SQLSMALLINT handle_type, SQLHANDLE handle, const QString& what) {
    // SQL_NO_DATA is not a failure, so a fetch past the last row does not throw.
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return;
    QString diag = handle ? odbc_diagnostics(handle_type, handle) : QString();
    QString state = handle ? odbc_state(handle_type, handle) : QString();
    // With no diagnostics the text names the step, e.g. "Allocating a statement failed (ODBC
    // return code -1).".
    if (diag.isEmpty())
        diag = QString("%1 failed (ODBC return code %2).").arg(what).arg(rc);
    throw DataError(diag, state);
}

namespace {

// Never destroyed: connections held by other statics close after it would be.
QHash<SQLHDBC, quint64>& failures() {
    static auto* counts = new QHash<SQLHDBC, quint64>;
    return *counts;
}

} // namespace

quint64 failed_statements(SQLHDBC dbc) {
    return failures().value(dbc, 0);
}

void forget_failed_statements(SQLHDBC dbc) {
    failures().remove(dbc);
}

void Statement::fail(SQLRETURN rc, const QString& what) const {
    // Counted before odbc_check, because odbc_check throws and nothing after it runs.
    ++failures()[dbc_];
    odbc_check(rc, SQL_HANDLE_STMT, stmt_, what);
    throw DataError(what); // odbc_check threw already; the compiler cannot tell
}

Statement::Statement(SQLHDBC dbc) : dbc_(dbc) {
    if (!dbc)
        throw DataError("Operation is not allowed when the object is closed.");
    // The statement handle was not created, so diagnostics come from the connection handle.
    odbc_check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt_), SQL_HANDLE_DBC, dbc,
               "Allocating a statement");
}

Statement::~Statement() {
    if (stmt_ != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
}

} // namespace data
