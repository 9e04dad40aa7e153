/*
 * Counts the rows of one SELECT through ODBC block fetching. It sets the row-array size and the
 * rows-fetched counter, executes the SQL, describes each result column and binds a column-wise
 * array for it. Integer types are bound as 64-bit integers, floating types as doubles and all
 * others as character buffers. It then adds up the rows of each SQLFetch until a fetch fails or
 * runs out of data.
 */
#include "bench/support/raw_fetch.h"

#include "platform/data/odbc_handles.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace bench {

long long raw_fetch(data::Connection& conn, const QByteArray& select, SQLULEN block) {
    data::Statement stmt(conn.handle());
    SQLULEN fetched = 0;
    // ODBC passes this integer attribute in the pointer argument itself.
    SQLSetStmtAttr(stmt.handle(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(block), 0);
    // The driver writes the number of rows in each block here on every SQLFetch; the last block
    // may be short.
    SQLSetStmtAttr(stmt.handle(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    QByteArray sql = select;
    stmt.check(SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS),
               "raw select");
    SQLSMALLINT count = 0;
    SQLNumResultCols(stmt.handle(), &count);
    struct Column {
        SQLSMALLINT c_type = SQL_C_CHAR;
        SQLLEN width = 0;
        std::unique_ptr<char[]> values; // not cleared: the driver writes what it fetches
        std::unique_ptr<SQLLEN[]> indicators;
    };
    std::vector<Column> columns(static_cast<size_t>(count));
    for (SQLSMALLINT c = 0; c < count; ++c) {
        SQLCHAR name[256];
        SQLSMALLINT name_length = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeCol(stmt.handle(), SQLUSMALLINT(c + 1), name, sizeof name, &name_length, &type,
                       &size, &digits, &nullable);
        Column& col = columns[size_t(c)];
        switch (type) {
        case SQL_INTEGER:
        case SQL_SMALLINT:
        case SQL_TINYINT:
        case SQL_BIGINT:
        case SQL_BIT:
            col.c_type = SQL_C_SBIGINT;
            col.width = 8;
            break;
        case SQL_DOUBLE:
        case SQL_FLOAT:
        case SQL_REAL:
            col.c_type = SQL_C_DOUBLE;
            col.width = 8;
            break;
        default:
            // Column size clamped to 1..1024, four bytes per character plus a NUL: size 10 gives
            // 41, size 0 gives 5, size 5000 gives 4097.
            col.width = SQLLEN(std::min<SQLULEN>(std::max<SQLULEN>(size, 1), 1024) * 4 + 1);
        }
        // One buffer for the whole block: block values, each width bytes, with one indicator per
        // row.
        col.values = std::make_unique_for_overwrite<char[]>(size_t(col.width) * block);
        col.indicators = std::make_unique_for_overwrite<SQLLEN[]>(block);
        SQLBindCol(stmt.handle(), SQLUSMALLINT(c + 1), col.c_type, col.values.get(), col.width,
                   col.indicators.get());
    }
    long long rows = 0;
    // Stops at SQL_NO_DATA or at any error; rows of a failed fetch are not counted.
    while (SQL_SUCCEEDED(SQLFetch(stmt.handle())))
        rows += static_cast<long long>(fetched);
    return rows;
}

} // namespace bench
