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
