#pragma once
#include <QString>
#include <sql.h>

namespace data {

// What the connected server offers, read once from the driver (SQLGetInfo).
// The data layer asks it before using anything one server alone has.
struct ServerInfo {
    QString dbms_name;               // SQL_DBMS_NAME ("SQLite", "PostgreSQL", ...)
    QString identifier_quote = "\""; // SQL_IDENTIFIER_QUOTE_CHAR; empty when none

    bool is_sqlite() const;
    bool is_postgresql() const;
    bool is_mariadb() const; // MariaDB, or the MySQL it grew from

    // name quoted with the server's own quote, the quote doubled inside
    // ("a""b", `a``b`); a bare name when the server has no quote.
    QString quote_identifier(const QString& name) const;
};

// Reads what the server of an open connection handle offers. Never throws:
// a driver that does not answer gets the standard double quote.
ServerInfo read_server_info(SQLHDBC dbc);

} // namespace data
