/*
 * Fetches rows in blocks through ODBC column binding. Each column gets an array of block_ buffers,
 * width bytes each, plus an indicator array, and fetched_ receives the number of rows each
 * SQLFetch delivered. Blocks start at first_block rows and double after every full block up to the
 * requested size, with fresh buffers bound each time. Integers bind as 64-bit values; doubles and
 * booleans bind as short text that number_text and bool_text read; everything else binds as text.
 * Texts that overflowed their buffers raise wanted, and widths() returns those widths in the form
 * the constructor's widths argument takes.
 */
#include "platform/data/bound_fetch.h"

#include <QByteArray>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace data {

BoundFetch::BoundFetch(SQLHSTMT stmt, const std::vector<ColumnInfo>& columns, SQLULEN block,
                       const std::vector<SQLLEN>& widths)
    : stmt_(stmt), max_block_(std::max<SQLULEN>(block, 1)) {
    odbc_check(SQLSetStmtAttr(stmt_, SQL_ATTR_ROWS_FETCHED_PTR, &fetched_, 0), SQL_HANDLE_STMT,
               stmt_, "Setting the rows per fetch");
    buffers_.resize(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        Buffer& b = buffers_[c];
        b.kind = columns[c].kind;
        b.loose = columns[c].loose_integer;
        b.c_type = SQL_C_CHAR;
        switch (fetch_kind(columns[c])) {
        case ValueKind::Int:
            b.c_type = SQL_C_SBIGINT;
            b.width = sizeof(SQLBIGINT);
            break;
        case ValueKind::Double:
        case ValueKind::Bool:
            // Of these 64 bytes, number_text reads at most 63, which leaves room for the NUL the
            // driver writes after character data.
            b.width = 64; // as text, read by number_text
            break;
        default: {
            // Room for the declared size in UTF-8; longer texts are read again.
            const SQLULEN chars = std::clamp<SQLULEN>(columns[c].size, 8, 1024);
            b.width = c < widths.size() && widths[c] > 0 ? widths[c] : SQLLEN(chars * 4 + 1);
            break;
        }
        }
        b.wanted = b.width;
    }
    bind(std::min(first_block, max_block_));
}

void BoundFetch::bind(SQLULEN rows) {
    // Bindings point at the old arrays, so each new size allocates and binds new ones; rows
    // fetched earlier are gone after this.
    block_ = rows;
    odbc_check(
        SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(block_), 0),
        SQL_HANDLE_STMT, stmt_, "Setting the rows per fetch");
    for (size_t c = 0; c < buffers_.size(); ++c) {
        Buffer& b = buffers_[c];
        b.data = std::make_unique_for_overwrite<char[]>(size_t(b.width) * block_);
        b.indicators = std::make_unique_for_overwrite<SQLLEN[]>(block_);
        odbc_check(SQLBindCol(stmt_, SQLUSMALLINT(c + 1), b.c_type, b.data.get(), b.width,
                              b.indicators.get()),
                   SQL_HANDLE_STMT, stmt_, "Binding a column");
    }
}

BoundFetch::~BoundFetch() {
    // The statement goes back to single-row fetching with no bindings, so a later fetch on it
    // writes neither into the freed buffers nor into fetched_.
    SQLFreeStmt(stmt_, SQL_UNBIND);
    SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
    SQLSetStmtAttr(stmt_, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
}

SQLULEN BoundFetch::next() {
    // A full block of 8 makes the next block 16, capped at max_block_.
    if (fetched_ == block_ && block_ < max_block_)
        bind(std::min(block_ * 2, max_block_)); // the last block was full: more may come
    fetched_ = 0;
    const SQLRETURN rc = SQLFetch(stmt_);
    if (rc == SQL_NO_DATA)
        return 0;
    odbc_check(rc, SQL_HANDLE_STMT, stmt_, "Fetching rows");
    return fetched_;
}

double BoundFetch::number_text(const char* p, SQLLEN length) {
    // The indicator sets the length. "12.5" with length 4 reads through from_chars. " 2" fails
    // from_chars because of its leading blank, and strtod then gives 2. A NULL value (indicator
    // -1) clamps to an empty text, which gives 0.
    const char* end = p + std::clamp<SQLLEN>(length, 0, 63);
    double d = 0;
    auto [last, error] = std::from_chars(p, end, d);
    if (error == std::errc() && last == end)
        return d;
    // Other spellings ("Inf", "1e999", " 2"): as the C library reads them.
    return std::strtod(std::string(p, end).c_str(), nullptr);
}

bool BoundFetch::bool_text(const char* p, SQLLEN length) {
    const SQLLEN n = std::clamp<SQLLEN>(length, 0, 63);
    // '0' is false; any other single character, such as '1' or 'T', is true.
    if (n == 1)
        return *p != '0';
    if (n == 4 && qstrnicmp(p, "true", 4) == 0)
        return true;
    // "false" reaches number_text, which reads 0, so the result is false.
    return number_text(p, n) != 0;
}

// A text cut short by its buffer: read whole, one row per call only.
bool BoundFetch::long_text(size_t column, FetchedValue& out) {
    if (block_ == 1) {
        // Only a one-row block reads the long text here; true means out now holds the whole value.
        fetch_value(stmt_, SQLUSMALLINT(column + 1), ValueKind::Text, long_text_, out);
        return true;
    }
    // The widths the longest texts of the rows at hand need (twice the width
    // when the driver gives no total).
    for (Buffer& b : buffers_) {
        if (!b.text())
            continue;
        for (SQLULEN r = 0; r < fetched_; ++r) {
            const SQLLEN indicator = b.indicators[r];
            // With width 81, an indicator of 200 raises wanted to 201, and SQL_NO_TOTAL raises it
            // to 162. False means nothing was read.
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
        out.push_back(b.text() ? b.wanted : 0);
    return out;
}

} // namespace data
