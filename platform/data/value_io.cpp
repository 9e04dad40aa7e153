#include "platform/data/value_io.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <charconv>

namespace data {

namespace {

ValueKind kind_of(SQLSMALLINT sql_type) {
    switch (sql_type) {
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
        return ValueKind::Int;
    case SQL_DOUBLE:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return ValueKind::Double;
    case SQL_BIT:
        return ValueKind::Bool;
    default:
        return ValueKind::Text;
    }
}

// A table column declared without a type. The SQLite driver then names a type
// in lower case, guessed from the first row's value, although other rows of the
// column may hold other kinds (a work-table column with texts in some rows and
// numbers in others); declared types come upper-cased, expressions without a
// table. Such columns are read as text, so no row loses its value.
// Expressions have no table: the driver guesses their type from the first
// row, so they are read as text and settled value by value.
ValueKind untyped_kind(SQLHSTMT stmt, SQLUSMALLINT column, bool& expression) {
    SQLCHAR type_name[128] = {0}, table[256] = {0};
    SQLSMALLINT length = 0;
    expression = false;
    if (!SQL_SUCCEEDED(SQLColAttribute(stmt, column, SQL_DESC_TYPE_NAME, type_name,
                                       sizeof(type_name), &length, nullptr)) ||
        !SQL_SUCCEEDED(SQLColAttribute(stmt, column, SQL_DESC_TABLE_NAME, table, sizeof(table),
                                       &length, nullptr)))
        return ValueKind::Null;
    if (table[0] == 0) {
        expression = true;
        return ValueKind::Text;
    }
    const QString type = from_odbc(reinterpret_cast<const char*>(type_name));
    if (!type.isEmpty() && type == type.toLower() && type != type.toUpper())
        return ValueKind::Text;
    return ValueKind::Null;
}

// Other servers: a Boolean column that the driver hands over as a character
// ("1" or "0"), told by its type's name. Null otherwise.
ValueKind named_kind(SQLHSTMT stmt, SQLUSMALLINT column) {
    SQLCHAR type_name[128] = {0};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLColAttribute(stmt, column, SQL_DESC_TYPE_NAME, type_name,
                                       sizeof(type_name), &length, nullptr)))
        return ValueKind::Null;
    const QString type = from_odbc(reinterpret_cast<const char*>(type_name)).toLower();
    return type == "bool" || type == "boolean" ? ValueKind::Bool : ValueKind::Null;
}

} // namespace

// psqlODBC reads a table's columns from the catalogue the first time a
// result of that table is described on a connection (to tell the type of a
// column), a round trip of its own: it keeps them for the connection, and no
// setting of the driver leaves the question out.
std::vector<ColumnInfo> describe_columns(SQLHSTMT stmt, const ServerInfo& server) {
    SQLSMALLINT count = 0;
    odbc_check(SQLNumResultCols(stmt, &count), SQL_HANDLE_STMT, stmt, "Describing the result");
    std::vector<ColumnInfo> columns(count);
    for (SQLSMALLINT c = 0; c < count; ++c) {
        SQLCHAR name[512] = {0};
        SQLSMALLINT name_length = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        odbc_check(SQLDescribeCol(stmt, c + 1, name, sizeof(name), &name_length, &type, &size,
                                  &digits, &nullable),
                   SQL_HANDLE_STMT, stmt, "Describing a column");
        columns[c].name = from_odbc(reinterpret_cast<const char*>(name));
        columns[c].sql_type = type;
        columns[c].size = size;
        const ValueKind untyped =
            server.is_sqlite() ? untyped_kind(stmt, SQLUSMALLINT(c + 1), columns[c].expression)
                               : named_kind(stmt, SQLUSMALLINT(c + 1));
        columns[c].kind = untyped != ValueKind::Null ? untyped : kind_of(type);
        columns[c].loose_integer =
            server.is_sqlite() && untyped == ValueKind::Null && columns[c].kind == ValueKind::Int;
    }
    return columns;
}

void fetch_value(SQLHSTMT stmt, SQLUSMALLINT column, ValueKind kind, QByteArray& buffer,
                 FetchedValue& out) {
    SQLLEN indicator = 0;
    SQLRETURN rc;
    out.kind = kind;
    switch (kind) {
    case ValueKind::Int: {
        SQLBIGINT v = 0;
        rc = SQLGetData(stmt, column, SQL_C_SBIGINT, &v, sizeof(v), &indicator);
        out.i = v;
        break;
    }
    case ValueKind::Double: {
        double v = 0;
        rc = SQLGetData(stmt, column, SQL_C_DOUBLE, &v, sizeof(v), &indicator);
        out.d = v;
        break;
    }
    case ValueKind::Bool: {
        // As a number: other writers store True as -1 or any non-zero value.
        double v = 0;
        rc = SQLGetData(stmt, column, SQL_C_DOUBLE, &v, sizeof(v), &indicator);
        out.i = v != 0 ? 1 : 0;
        break;
    }
    default: {
        if (buffer.size() < 256)
            buffer.resize(256);
        qsizetype used = 0;
        for (;;) {
            rc = SQLGetData(stmt, column, SQL_C_CHAR, buffer.data() + used, buffer.size() - used,
                            &indicator);
            if (rc == SQL_SUCCESS_WITH_INFO && indicator != SQL_NULL_DATA) {
                // Truncated: the driver filled the buffer but for the terminator.
                qsizetype got = buffer.size() - used - 1;
                used += got;
                qsizetype more = indicator == SQL_NO_TOTAL ? buffer.size() : indicator - got;
                buffer.resize(used + more + 1);
                continue;
            }
            if (rc == SQL_NO_DATA) {
                rc = SQL_SUCCESS;
                indicator = used;
                break;
            }
            if (SQL_SUCCEEDED(rc) && indicator >= 0)
                indicator += used;
            break;
        }
        out.text = buffer.constData();
        out.text_length = indicator >= 0 ? indicator : 0;
        break;
    }
    }
    odbc_check(rc, SQL_HANDLE_STMT, stmt, "Reading a value");
    if (indicator == SQL_NULL_DATA)
        out.kind = ValueKind::Null;
}

void settle_expression_value(FetchedValue& v) {
    if (v.kind != ValueKind::Text || v.text_length == 0 || v.text_length > 40)
        return;
    const char* p = v.text;
    const char* const end = v.text + v.text_length;
    if (*p == '-')
        ++p;
    const char* digits = p;
    while (p < end && *p >= '0' && *p <= '9')
        ++p;
    if (p == digits || (*digits == '0' && p - digits > 1))
        return;
    const QByteArray text(v.text, v.text_length);
    bool ok = false;
    if (p == end) {
        const qint64 i = text.toLongLong(&ok);
        if (ok) {
            v.kind = ValueKind::Int;
            v.i = i;
        }
        return;
    }
    if (*p != '.' || ++p == end || *p < '0' || *p > '9')
        return;
    while (p < end && *p >= '0' && *p <= '9')
        ++p;
    if (p < end && *p == 'e') {
        ++p;
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        const char* exponent = p;
        while (p < end && *p >= '0' && *p <= '9')
            ++p;
        if (p == exponent)
            return;
    }
    if (p != end)
        return;
    const double d = text.toDouble(&ok);
    if (ok) {
        v.kind = ValueKind::Double;
        v.d = d;
    }
}

void settle_loose_integer(FetchedValue& v) {
    if (v.kind != ValueKind::Text || v.text_length == 0)
        return;
    const char* const end = v.text + v.text_length;
    qint64 i = 0;
    auto whole = std::from_chars(v.text, end, i);
    if (whole.ec == std::errc() && whole.ptr == end) {
        v.kind = ValueKind::Int;
        v.i = i;
        return;
    }
    double d = 0;
    auto number = std::from_chars(v.text, end, d);
    if (number.ec == std::errc() && number.ptr == end) {
        v.kind = ValueKind::Double;
        v.d = d;
    }
}

QVariant to_variant(const FetchedValue& v) {
    switch (v.kind) {
    case ValueKind::Null:
        return QVariant();
    case ValueKind::Int:
        return int_variant(v.i);
    case ValueKind::Double:
        return QVariant(v.d);
    case ValueKind::Bool:
        return QVariant(v.i != 0);
    case ValueKind::Text:
        return QVariant(from_odbc(v.text, v.text_length));
    }
    return {};
}

QList<QVariantList> fetch_all(SQLHSTMT stmt, const std::vector<ColumnInfo>& columns) {
    QList<QVariantList> rows;
    QByteArray buffer;
    FetchedValue v;
    for (;;) {
        SQLRETURN rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA)
            break;
        odbc_check(rc, SQL_HANDLE_STMT, stmt, "Fetching a row");
        QVariantList row;
        row.reserve(int(columns.size()));
        for (size_t c = 0; c < columns.size(); ++c) {
            fetch_value(stmt, SQLUSMALLINT(c + 1), fetch_kind(columns[c]), buffer, v);
            settle_value(columns[c], v);
            row << to_variant(v);
        }
        rows << row;
    }
    return rows;
}

} // namespace data
