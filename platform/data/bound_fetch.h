#pragma once
#include "platform/data/value_io.h"

#include <QByteArray>
#include <cstring>
#include <memory>
#include <vector>

namespace data {

// Hands the text of row r to sink as settle makes it: the number it stands
// for, or the text as it is.
template <class Sink>
void hand_settled(Sink& sink, SQLULEN r, const char* text, SQLLEN length,
                  void (*settle)(FetchedValue&)) {
    FetchedValue v;
    v.kind = ValueKind::Text;
    v.text = text;
    v.text_length = length;
    settle(v);
    if (v.kind == ValueKind::Int)
        sink.integer(r, v.i);
    else if (v.kind == ValueKind::Double)
        sink.real(r, v.d);
    else
        sink.text(r, text, length);
}

// Reads the rows of an executed statement through bound column buffers,
// many rows per call, instead of one SQLGetData per value. The first call
// fetches a few rows and each full block doubles the next, up to the largest
// block asked for: a result of a few rows gets buffers of its size, and no
// buffer is cleared before the driver writes it. A text longer than its buffer
// is read again whole when one row is fetched per call; with more rows per
// call the driver cannot do that: read_column() says so, and widths() tells
// the buffer widths a new attempt needs.
class BoundFetch {
public:
    // kinds: how to read each result column (1-based column c is kinds[c - 1]).
    // widths: text buffer widths in bytes by column (0 or missing: from the
    // declared size). block: the most rows fetched per call.
    BoundFetch(SQLHSTMT stmt, const std::vector<ColumnInfo>& columns, SQLULEN block,
               const std::vector<SQLLEN>& widths = {});
    // Rows fetched by the first call (fewer when block is smaller).
    static constexpr SQLULEN first_block = 16;
    ~BoundFetch();
    BoundFetch(const BoundFetch&) = delete;
    BoundFetch& operator=(const BoundFetch&) = delete;

    // Fetches the next rows; how many there are (0 at the end).
    SQLULEN next();
    // Hands each value of a column (0-based) of the rows last fetched to
    // sink, the column's kind decided once for them all: sink.null(row),
    // sink.integer(row, qint64), sink.real(row, double), sink.boolean(row,
    // bool) or sink.text(row, bytes, length); row is 0-based within the rows
    // last fetched, and a text points into this object's buffers until the
    // next call. Booleans are read as numbers: other writers store True as -1
    // or any non-zero value. False, with the rows not handed yet left out, at
    // a text cut short while many rows are fetched per call.
    template <class Sink> bool read_column(size_t column, Sink& sink) {
        const Buffer& b = buffers_[column];
        switch (b.kind) {
        case ValueKind::Int:
            if (b.loose)
                return each_text(column, b, sink, [&](SQLULEN r, const char* p, SQLLEN length) {
                    hand_settled(sink, r, p, length, settle_loose_integer);
                });
            return each_value(b, sink, [&](SQLULEN r, const char* p, SQLLEN) {
                qint64 i;
                std::memcpy(&i, p, sizeof i);
                sink.integer(r, i);
                return true;
            });
        case ValueKind::Double:
            return each_value(b, sink, [&](SQLULEN r, const char* p, SQLLEN length) {
                sink.real(r, number_text(p, length));
                return true;
            });
        case ValueKind::Bool:
            return each_value(b, sink, [&](SQLULEN r, const char* p, SQLLEN length) {
                sink.boolean(r, bool_text(p, length));
                return true;
            });
        case ValueKind::Text:
            return each_text(column, b, sink, [&](SQLULEN r, const char* p, SQLLEN length) {
                sink.text(r, p, length);
            });
        case ValueKind::Null:
            break;
        }
        return each_value(b, sink, [](SQLULEN, const char*, SQLLEN) { return true; });
    }

    // The widths used, grown for texts found cut short.
    std::vector<SQLLEN> widths() const;

private:
    struct Buffer;
    // Hands each text of a column read as text to take(row, bytes, length),
    // a text longer than its buffer read again whole.
    template <class Sink, class Take>
    bool each_text(size_t column, const Buffer& b, Sink& sink, Take&& take) {
        return each_value(b, sink, [&](SQLULEN r, const char* p, SQLLEN length) {
            if (length != SQL_NO_TOTAL && length < b.width) {
                take(r, p, length);
                return true;
            }
            FetchedValue v;
            if (!long_text(column, v))
                return false;
            if (v.kind == ValueKind::Null)
                sink.null(r);
            else
                take(r, v.text, v.text_length);
            return true;
        });
    }
    // Calls read(row, bytes, indicator) for each value that is not Null,
    // sink.null(row) for the others; stops when read says false.
    template <class Sink, class Read> bool each_value(const Buffer& b, Sink& sink, Read&& read) {
        const char* p = b.data.get();
        for (SQLULEN r = 0; r < fetched_; ++r, p += b.width) {
            const SQLLEN indicator = b.indicators[r];
            if (indicator == SQL_NULL_DATA)
                sink.null(r);
            else if (!read(r, p, indicator))
                return false;
        }
        return true;
    }
    bool long_text(size_t column, FetchedValue& out);
    // Gives every column buffers for rows rows per call and binds them.
    void bind(SQLULEN rows);
    // Doubles and booleans come as text, read here: quicker than the
    // driver's conversion.
    static double number_text(const char* p, SQLLEN length);
    static bool bool_text(const char* p, SQLLEN length);

    struct Buffer {
        ValueKind kind;
        bool loose; // a loose integer column, read as text
        bool text() const { return kind == ValueKind::Text || loose; }
        SQLSMALLINT c_type;
        SQLLEN width;
        SQLLEN wanted; // the width a text cut short needed
        std::unique_ptr<char[]> data;
        std::unique_ptr<SQLLEN[]> indicators;
    };
    SQLHSTMT stmt_;
    SQLULEN max_block_; // the block grows up to this
    SQLULEN block_ = 0; // rows per call now
    SQLULEN fetched_ = 0;
    std::vector<Buffer> buffers_;
    QByteArray long_text_;
};

} // namespace data
