#include "platform/data/forward_reader.h"

namespace data {

ForwardReader::ForwardReader(Connection& connection, const QString& sql)
    : stmt_(connection.handle()) {
    QByteArray text = to_odbc(sql);
    stmt_.check(SQLExecDirect(stmt_.handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS),
                "Running " + sql);
    columns_ = describe_columns(stmt_.handle());
    buffers_.resize(columns_.size());
    values_.resize(columns_.size());
}

bool ForwardReader::next() {
    const SQLRETURN rc = SQLFetch(stmt_.handle());
    if (rc == SQL_NO_DATA)
        return false;
    stmt_.check(rc, "Fetching a row");
    for (size_t c = 0; c < columns_.size(); ++c) {
        fetch_value(stmt_.handle(), SQLUSMALLINT(c + 1), columns_[c].kind, buffers_[c], values_[c]);
        if (columns_[c].expression)
            settle_expression_value(values_[c]);
    }
    return true;
}

} // namespace data
