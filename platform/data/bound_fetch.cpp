#include "platform/data/bound_fetch.h"

#include <cstring>

namespace data {

BoundFetch::BoundFetch(SQLHSTMT stmt, const std::vector<ColumnInfo>& columns, SQLULEN block,
                       const std::vector<SQLLEN>& widths)
    : stmt_(stmt), block_(block) {
    odbc_check(
        SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(block_), 0),
        SQL_HANDLE_STMT, stmt_, "Setting the rows per fetch");
    odbc_check(SQLSetStmtAttr(stmt_, SQL_ATTR_ROWS_FETCHED_PTR, &fetched_, 0), SQL_HANDLE_STMT,
               stmt_, "Setting the rows per fetch");
    buffers_.resize(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        Buffer& b = buffers_[c];
        b.kind = columns[c].kind;
        SQLSMALLINT c_type = SQL_C_CHAR;
        switch (b.kind) {
        case ValueKind::Int:
            c_type = SQL_C_SBIGINT;
            b.width = sizeof(SQLBIGINT);
            break;
        case ValueKind::Double:
        case ValueKind::Bool: // as a number: True may be stored as -1
            c_type = SQL_C_DOUBLE;
            b.width = sizeof(double);
            break;
        default: {
            // Room for the declared size in UTF-8; longer texts are read again.
            const SQLULEN chars = std::clamp<SQLULEN>(columns[c].size, 8, 1024);
            b.width = c < widths.size() && widths[c] > 0 ? widths[c] : SQLLEN(chars * 4 + 1);
            break;
        }
        }
        b.wanted = b.width;
        b.data.resize(size_t(b.width) * block_);
        b.indicators.resize(block_);
        odbc_check(SQLBindCol(stmt_, SQLUSMALLINT(c + 1), c_type, b.data.data(), b.width,
                              b.indicators.data()),
                   SQL_HANDLE_STMT, stmt_, "Binding a column");
    }
}

BoundFetch::~BoundFetch() {
    SQLFreeStmt(stmt_, SQL_UNBIND);
    SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
    SQLSetStmtAttr(stmt_, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
}

SQLULEN BoundFetch::next() {
    fetched_ = 0;
    const SQLRETURN rc = SQLFetch(stmt_);
    if (rc == SQL_NO_DATA)
        return 0;
    odbc_check(rc, SQL_HANDLE_STMT, stmt_, "Fetching rows");
    return fetched_;
}

// A text cut short by its buffer: read whole, one row per call only.
bool BoundFetch::long_text(size_t column, FetchedValue& out) {
    if (block_ == 1) {
        fetch_value(stmt_, SQLUSMALLINT(column + 1), ValueKind::Text, long_text_, out);
        return true;
    }
    // The widths the longest texts of the rows at hand need (twice the width
    // when the driver gives no total).
    for (Buffer& b : buffers_) {
        if (b.kind != ValueKind::Text)
            continue;
        for (SQLULEN r = 0; r < fetched_; ++r) {
            const SQLLEN indicator = b.indicators[r];
            if (indicator == SQL_NO_TOTAL)
                b.wanted = std::max(b.wanted, b.width * 2);
            else if (indicator >= b.width)
                b.wanted = std::max(b.wanted, indicator + 1);
        }
    }
    return false;
}

std::vector<SQLLEN> BoundFetch::widths() const {
    std::vector<SQLLEN> out;
    for (const Buffer& b : buffers_)
        out.push_back(b.kind == ValueKind::Text ? b.wanted : 0);
    return out;
}

} // namespace data
