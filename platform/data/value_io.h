#pragma once
#include "platform/data/odbc_handles.h"
#include "platform/data/server_info.h"
#include <QByteArray>
#include <QVariant>
#include <climits>
#include <vector>

// Reading result columns and binding parameters: shared by Connection and
// Recordset.
namespace data {

enum class ValueKind : unsigned char { Null, Int, Double, Bool, Text };

struct ColumnInfo {
    QString name;
    SQLSMALLINT sql_type = SQL_VARCHAR;
    SQLULEN size = 0; // the declared size (characters of a text)
    ValueKind kind = ValueKind::Text;
    // An expression (sum(v), CASE ...): read as text, numbers become numbers.
    bool expression = false;
    // SQLite keeps whatever it is given in a column declared as a whole
    // number (a REAL such as 2^63, a text such as "12abc"), and its driver
    // would hand such a value over as the whole number its leading digits
    // make (9, 12). The column is read as text instead and each value settled
    // by settle_loose_integer: only a whole number comes as one.
    bool loose_integer = false;
};

// The result columns of a statement run on server. Only SQLite guesses the
// type of an untyped column or an expression; other servers say their types.
std::vector<ColumnInfo> describe_columns(SQLHSTMT stmt, const ServerInfo& server);

// One value of the row last fetched. Text points into the caller's buffer.
struct FetchedValue {
    ValueKind kind = ValueKind::Null;
    qint64 i = 0;
    double d = 0;
    const char* text = nullptr;
    qsizetype text_length = 0;
};

// Reads column (1-based) of the current row as kind.
void fetch_value(SQLHSTMT stmt, SQLUSMALLINT column, ValueKind kind, QByteArray& buffer,
                 FetchedValue& out);
// The one rule for values of expression columns: a text in the form SQLite
// gives numbers ("12", "-3", "4.5", "1.0e+20") becomes that number.
void settle_expression_value(FetchedValue& v);
// The one rule for values of a loose integer column: the text of a whole
// number within 64 bits becomes that number, the text of another number
// ("9.22337203685478e+18", "0.5") that double; any other text stays text.
void settle_loose_integer(FetchedValue& v);
// How a column's values are fetched: a loose integer column's as text.
inline ValueKind fetch_kind(const ColumnInfo& column) {
    return column.loose_integer ? ValueKind::Text : column.kind;
}
// A value as fetched, settled as its column says.
inline void settle_value(const ColumnInfo& column, FetchedValue& v) {
    if (column.expression)
        settle_expression_value(v);
    else if (column.loose_integer)
        settle_loose_integer(v);
}
QVariant to_variant(const FetchedValue& v);
// A whole number as int when it fits, else as qlonglong.
inline QVariant int_variant(qint64 i) {
    if (i >= INT_MIN && i <= INT_MAX)
        return QVariant(int(i));
    return QVariant(qlonglong(i));
}

// Runs a prepared statement's query and hands each row as a QVariantList.
QList<QVariantList> fetch_all(SQLHSTMT stmt, const std::vector<ColumnInfo>& columns);

} // namespace data
