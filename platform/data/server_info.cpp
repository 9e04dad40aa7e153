/*
 * Reads the server's name and identifier quote once from the driver through SQLGetInfo; the is_
 * tests compare only the start of that name, and quote_identifier wraps a name in the quote read,
 * doubling any quote inside.
 */
#include "platform/data/server_info.h"

#include "platform/data/odbc_handles.h"

#include <algorithm>

namespace data {

namespace {

// The text the driver gives for what; false when it does not answer.
bool info_text(SQLHDBC dbc, SQLUSMALLINT what, QString& text) {
    char buffer[256] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(dbc, what, buffer, sizeof(buffer), &length)))
        return false;
    // The length is clamped to the buffer less its terminator, so a longer answer is cut to its
    // first 255 bytes.
    text = from_odbc(buffer, std::clamp<qsizetype>(length, 0, sizeof(buffer) - 1));
    return true;
}

} // namespace

bool ServerInfo::is_sqlite() const {
    return dbms_name.startsWith("SQLite", Qt::CaseInsensitive);
}

bool ServerInfo::is_postgresql() const {
    return dbms_name.startsWith("PostgreSQL", Qt::CaseInsensitive);
}

bool ServerInfo::is_mariadb() const {
    return dbms_name.startsWith("MariaDB", Qt::CaseInsensitive) ||
           dbms_name.startsWith("MySQL", Qt::CaseInsensitive);
}

QString ServerInfo::quote_identifier(const QString& name) const {
    if (identifier_quote.isEmpty())
        return name;
    QString s = name;
    return identifier_quote + s.replace(identifier_quote, identifier_quote + identifier_quote) +
           identifier_quote;
}

ServerInfo read_server_info(SQLHDBC dbc) {
    ServerInfo info;
    if (!dbc)
        return info;
    // An unanswered name stays empty, so every is_ test is then false.
    info_text(dbc, SQL_DBMS_NAME, info.dbms_name);
    QString quote;
    if (info_text(dbc, SQL_IDENTIFIER_QUOTE_CHAR, quote))
        info.identifier_quote = quote.trimmed(); // blank: the server has no quote
    return info;
}

} // namespace data
