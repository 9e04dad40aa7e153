#pragma once
#include "platform/data/connection.h"
#include "platform/data/odbc_handles.h"
#include "platform/data/value_io.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace data {

// One forward-only, read-only pass over a query's rows. Each row is read
// into buffers that the next row reuses, so nothing grows with the number
// of rows. Values come as a recordset reads them (same kinds, expression
// columns settled the same way), without becoming QVariants. Where the
// driver allows it, the columns are bound, so a row comes in one fetch; a
// text longer than its bound buffer is then read again whole.
class ForwardReader {
public:
    // Runs the query; DataError when it cannot.
    ForwardReader(Connection& connection, const QString& sql);

    const std::vector<ColumnInfo>& columns() const { return columns_; }
    int column_count() const { return int(columns_.size()); }
    // Reads the next row; false past the last one.
    bool next();
    // A value of the row last read (0-based column); its text stays valid
    // until the next call of next().
    const FetchedValue& value(int column) const { return values_[size_t(column)]; }

private:
    void bind_columns();
    void take_bound(int column);

    Connection& connection_;
    Statement stmt_;
    std::vector<ColumnInfo> columns_;
    std::vector<QByteArray> buffers_;
    std::vector<FetchedValue> values_;
    bool bound_ = false;
    std::vector<std::vector<char>> bound_buffers_;
    std::vector<SQLLEN> indicators_;
};

// Whether the query gives a row; only its first row is read, and a query of
// one table asks the server for one row. DataError when it cannot run.
bool query_has_rows(Connection& connection, const QString& sql);

} // namespace data
