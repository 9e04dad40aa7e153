#pragma once
#include "platform/data/data_error.h"
#include <QString>
#include <sql.h>
#include <sqlext.h>

namespace data {

// The process-wide ODBC environment (ODBC 3), allocated on first use.
SQLHENV odbc_environment();

// Reads the diagnostic records of a handle into one text.
QString odbc_diagnostics(SQLSMALLINT handle_type, SQLHANDLE handle);

// The SQLSTATE of the first diagnostic record of a handle, or empty.
QString odbc_state(SQLSMALLINT handle_type, SQLHANDLE handle);

// Throws DataError with the diagnostics of the handle when rc is not a success.
void odbc_check(SQLRETURN rc, SQLSMALLINT handle_type, SQLHANDLE handle, const QString& what);

// RAII owner of a statement handle.
class Statement {
public:
    explicit Statement(SQLHDBC dbc);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    SQLHSTMT handle() const { return stmt_; }
    // Throws DataError unless rc is a success; a failure is counted on the
    // statement's connection (failed_statements).
    void check(SQLRETURN rc, const QString& what) const {
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
            fail(rc, what);
    }

private:
    [[noreturn]] void fail(SQLRETURN rc, const QString& what) const;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    SQLHSTMT stmt_ = SQL_NULL_HSTMT;
};

// How many statements have failed on a connection handle since it was
// allocated (or forgotten): PostgreSQL ends a transaction in which one failed.
quint64 failed_statements(SQLHDBC dbc);
// The handle is freed: its count goes.
void forget_failed_statements(SQLHDBC dbc);

// Converts between QString and the UTF-8 bytes the driver manager speaks.
inline QByteArray to_odbc(const QString& s) {
    return s.toUtf8();
}
inline QString from_odbc(const char* s, qsizetype n = -1) {
    return QString::fromUtf8(s, n);
}

} // namespace data
