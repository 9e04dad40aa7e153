#pragma once
#include "platform/data/value_io.h"

#include <QByteArray>
#include <cstring>
#include <vector>

namespace data {

// Reads the rows of an executed statement through bound column buffers,
// many rows per call, instead of one SQLGetData per value. A text longer
// than its buffer is read again whole when one row is fetched per call;
// with more rows per call the driver cannot do that: value() says so, and
// widths() tells the buffer widths a new attempt needs.
class BoundFetch {
public:
    // kinds: how to read each result column (1-based column c is kinds[c - 1]).
    // widths: text buffer widths in bytes by column (0 or missing: from the
    // declared size).
    BoundFetch(SQLHSTMT stmt, const std::vector<ColumnInfo>& columns, SQLULEN block,
               const std::vector<SQLLEN>& widths = {});
    ~BoundFetch();
    BoundFetch(const BoundFetch&) = delete;
    BoundFetch& operator=(const BoundFetch&) = delete;

    // Fetches the next rows; how many there are (0 at the end).
    SQLULEN next();
    // Column (0-based) of row (0-based within the rows last fetched). A
    // text points into this object's buffers until the next call. False for
    // a text cut short while many rows are fetched per call.
    bool value(SQLULEN row, size_t column, FetchedValue& out) {
        const Buffer& b = buffers_[column];
        const SQLLEN indicator = b.indicators[row];
        const char* p = b.data.data() + size_t(b.width) * row;
        out.kind = indicator == SQL_NULL_DATA ? ValueKind::Null : b.kind;
        switch (out.kind) {
        case ValueKind::Null:
            return true;
        case ValueKind::Int:
            std::memcpy(&out.i, p, sizeof out.i);
            return true;
        case ValueKind::Double:
            std::memcpy(&out.d, p, sizeof out.d);
            return true;
        case ValueKind::Bool: {
            double v;
            std::memcpy(&v, p, sizeof v);
            out.i = v != 0 ? 1 : 0;
            return true;
        }
        case ValueKind::Text:
            break;
        }
        if (indicator != SQL_NO_TOTAL && indicator < b.width) {
            out.text = p;
            out.text_length = indicator;
            return true;
        }
        return long_text(column, out);
    }

    // The widths used, grown for texts found cut short.
    std::vector<SQLLEN> widths() const;

private:
    bool long_text(size_t column, FetchedValue& out);

    struct Buffer {
        ValueKind kind;
        SQLLEN width;
        SQLLEN wanted; // the width a text cut short needed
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
