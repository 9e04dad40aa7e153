#include "platform/data/forward_reader.h"

#include "platform/data/sql_analysis.h"

#include <cstring>

namespace data {

ForwardReader::ForwardReader(Connection& connection, const QString& sql)
    : connection_(connection), stmt_(connection.handle()) {
    QByteArray text = to_odbc(sql);
    Connection::OneLockWait wait(connection, false);
    try {
        stmt_.check(SQLExecDirect(stmt_.handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS),
                    "Running " + sql);
    } catch (const DataError& e) {
        wait.failed(e);
        throw;
    }
    columns_ = describe_columns(stmt_.handle(), connection.server());
    // A reader hands each value over as the driver types it: a Boolean that
    // the driver sends as characters stays the characters it sent.
    for (ColumnInfo& c : columns_)
        if (c.kind == ValueKind::Bool && c.sql_type != SQL_BIT)
            c.kind = ValueKind::Text;
    buffers_.resize(columns_.size());
    values_.resize(columns_.size());
    SQLUINTEGER extensions = 0;
    if (SQL_SUCCEEDED(SQLGetInfo(connection.handle(), SQL_GETDATA_EXTENSIONS, &extensions,
                                 sizeof extensions, nullptr)) &&
        (extensions & SQL_GD_BOUND))
        bind_columns();
}

namespace {
constexpr SQLLEN bound_text_size = 256;
} // namespace

void ForwardReader::bind_columns() {
    bound_buffers_.resize(columns_.size());
    indicators_.assign(columns_.size(), 0);
    for (size_t c = 0; c < columns_.size(); ++c) {
        SQLSMALLINT c_type = SQL_C_CHAR;
        SQLLEN size = bound_text_size;
        switch (fetch_kind(columns_[c])) {
        case ValueKind::Int:
            c_type = SQL_C_SBIGINT;
            size = sizeof(SQLBIGINT);
            break;
        case ValueKind::Double:
        case ValueKind::Bool: // as a number, as fetch_value reads it
            c_type = SQL_C_DOUBLE;
            size = sizeof(double);
            break;
        default:
            break;
        }
        bound_buffers_[c].resize(size_t(size));
        stmt_.check(SQLBindCol(stmt_.handle(), SQLUSMALLINT(c + 1), c_type,
                               bound_buffers_[c].data(), size, &indicators_[c]),
                    "Binding a column");
    }
    bound_ = true;
}

// The value of a bound column as fetch_value would give it.
void ForwardReader::take_bound(int column) {
    const size_t c = size_t(column);
    FetchedValue& out = values_[c];
    const SQLLEN indicator = indicators_[c];
    const char* data = bound_buffers_[c].data();
    out.kind = fetch_kind(columns_[c]);
    if (indicator == SQL_NULL_DATA) {
        out.kind = ValueKind::Null;
        return;
    }
    switch (out.kind) {
    case ValueKind::Int: {
        SQLBIGINT v;
        std::memcpy(&v, data, sizeof v);
        out.i = v;
        return;
    }
    case ValueKind::Double: {
        std::memcpy(&out.d, data, sizeof out.d);
        return;
    }
    case ValueKind::Bool: {
        double v;
        std::memcpy(&v, data, sizeof v);
        out.i = v != 0 ? 1 : 0;
        return;
    }
    default:
        if (indicator == SQL_NO_TOTAL || indicator >= bound_text_size) {
            // Longer than the buffer: read again whole.
            fetch_value(stmt_.handle(), SQLUSMALLINT(c + 1), out.kind, buffers_[c], out);
            return;
        }
        out.text = data;
        out.text_length = indicator;
    }
}

bool ForwardReader::next() {
    const SQLRETURN rc = SQLFetch(stmt_.handle());
    if (rc == SQL_NO_DATA)
        return false;
    if (!SQL_SUCCEEDED(rc)) {
        try {
            stmt_.check(rc, "Fetching a row");
        } catch (const DataError& e) {
            connection_.fetch_failed(e); // SQLite steps to the first row here
            throw;
        }
    }
    for (size_t c = 0; c < columns_.size(); ++c) {
        if (bound_)
            take_bound(int(c));
        else
            fetch_value(stmt_.handle(), SQLUSMALLINT(c + 1), fetch_kind(columns_[c]), buffers_[c],
                        values_[c]);
        settle_value(columns_[c], values_[c]);
    }
    return true;
}

bool query_has_rows(Connection& connection, const QString& sql) {
    // A query of one table is asked for one row of that table and its
    // condition only: no columns read, no order. (The driver's own row limit
    // is not used: MariaDB's adds a LIMIT to the text, which a text with a
    // LIMIT of its own then refuses.)
    const sql::SelectShape shape = sql::analyse_select(sql);
    const ServerInfo& server = connection.server();
    QString probe = sql;
    if (shape.single_table &&
        (server.is_sqlite() || server.is_postgresql() || server.is_mariadb())) {
        probe = "select 1 from " + shape.table_text;
        if (!shape.where.isEmpty())
            probe += " where " + shape.where;
        probe += " limit 1";
    }
    Statement stmt(connection.handle());
    QByteArray text = to_odbc(probe);
    Connection::OneLockWait wait(connection, false);
    try {
        stmt.check(SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS),
                   "Running " + sql);
        const SQLRETURN rc = SQLFetch(stmt.handle());
        if (rc == SQL_NO_DATA)
            return false;
        stmt.check(rc, "Fetching a row");
        return true;
    } catch (const DataError& e) {
        wait.failed(e);
        throw;
    }
}

} // namespace data
