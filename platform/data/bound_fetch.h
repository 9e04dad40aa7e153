#pragma once
#include "platform/data/value_io.h"

#include <QByteArray>
#include <vector>

namespace data {

// Reads the rows of an executed statement through bound column buffers,
// many rows per call, instead of one SQLGetData per value. A text longer
// than its buffer is read again whole.
class BoundFetch {
public:
    // kinds: how to read each result column (1-based column c is kinds[c - 1]).
    BoundFetch(SQLHSTMT stmt, const std::vector<ColumnInfo>& columns, SQLULEN block = 1);
    ~BoundFetch();
    BoundFetch(const BoundFetch&) = delete;
    BoundFetch& operator=(const BoundFetch&) = delete;

    // Fetches the next rows; how many there are (0 at the end).
    SQLULEN next();
    // Column (0-based) of row (0-based within the rows last fetched). A
    // text points into this object's buffers until the next call.
    void value(SQLULEN row, size_t column, FetchedValue& out);

private:
    struct Buffer {
        ValueKind kind;
        SQLLEN width;
        std::vector<char> data;
        std::vector<SQLLEN> indicators;
    };
    SQLHSTMT stmt_;
    SQLULEN block_;
    SQLULEN fetched_ = 0;
    std::vector<Buffer> buffers_;
    QByteArray long_text_;
};

} // namespace data
