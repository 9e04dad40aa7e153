#include "platform/data/catalog.h"

#include "platform/data/odbc_handles.h"

#include <odbcinst.h>
#include <algorithm>
#include <vector>

// The driver manager's folder of its system files (ODBCSYSINI, else its
// built-in folder); exported by the installer library without a public header.
extern "C" char* odbcinst_system_file_path(char* buffer);

namespace data::catalog {
namespace {

// Reads one character column of the current row; "" for Null.
QString text_column(const Statement& st, SQLUSMALLINT column) {
    std::vector<char> buffer(256, '\0');
    QByteArray value;
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN rc = SQLGetData(st.handle(), column, SQL_C_CHAR, buffer.data(),
                                  SQLLEN(buffer.size()), &indicator);
        if (rc == SQL_NO_DATA || indicator == SQL_NULL_DATA)
            break;
        st.check(rc, "SQLGetData");
        if (rc == SQL_SUCCESS) {
            value.append(buffer.data());
            break;
        }
        value.append(buffer.data(), qsizetype(buffer.size()) - 1); // truncated: more follows
    }
    return from_odbc(value.constData(), value.size());
}

int int_column(const Statement& st, SQLUSMALLINT column) {
    SQLINTEGER value = 0;
    SQLLEN indicator = 0;
    st.check(SQLGetData(st.handle(), column, SQL_C_SLONG, &value, 0, &indicator), "SQLGetData");
    return indicator == SQL_NULL_DATA ? 0 : int(value);
}

bool fetched(const Statement& st, SQLRETURN rc, bool first) {
    if (rc == SQL_NO_DATA)
        return false;
    if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO)
        return true;
    if (first)
        st.check(rc, "SQLFetch");
    return false; // a later failure ends the list
}

} // namespace

QList<DataSourceEntry> data_sources(int name_buffer, int description_buffer) {
    QList<DataSourceEntry> result;
    SQLHENV env = odbc_environment();
    std::vector<SQLCHAR> name(size_t(qMax(name_buffer, 1)));
    std::vector<SQLCHAR> description(size_t(qMax(description_buffer, 1)));
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLSMALLINT name_length = 0, description_length = 0;
        std::fill(name.begin(), name.end(), 0);
        std::fill(description.begin(), description.end(), 0);
        SQLRETURN rc = SQLDataSources(env, direction, name.data(), SQLSMALLINT(name.size()),
                                      &name_length, description.data(),
                                      SQLSMALLINT(description.size()), &description_length);
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
            break;
        direction = SQL_FETCH_NEXT;
        DataSourceEntry e;
        e.name = from_odbc(reinterpret_cast<const char*>(name.data()));
        e.description = from_odbc(reinterpret_cast<const char*>(description.data()));
        e.truncated = rc == SQL_SUCCESS_WITH_INFO;
        result << e;
    }
    return result;
}

QString file_dsn_folder() {
    char buffer[4096] = {};
    SQLGetPrivateProfileString("ODBC", "FileDSNPath", "", buffer, int(sizeof buffer) - 1,
                               "odbcinst.ini");
    if (buffer[0] != '\0')
        return QString::fromLocal8Bit(buffer);
    char system_path[4096] = {};
    if (!odbcinst_system_file_path(system_path) || system_path[0] == '\0')
        return {};
    return QString::fromLocal8Bit(system_path) + "/ODBCDataSources";
}

QStringList tables(SQLHDBC dbc, bool with_owner, const QString& table_types) {
    Statement st(dbc);
    QByteArray types = to_odbc(table_types);
    st.check(SQLTables(st.handle(), nullptr, SQL_NTS, nullptr, SQL_NTS, nullptr, SQL_NTS,
                       reinterpret_cast<SQLCHAR*>(types.data()), SQLSMALLINT(types.size())),
             "SQLTables");
    QStringList result;
    for (bool first = true; fetched(st, SQLFetch(st.handle()), first); first = false) {
        QString owner = text_column(st, 2);
        QString name = text_column(st, 3);
        result << (with_owner ? owner + "." + name : name);
    }
    SQLFreeStmt(st.handle(), SQL_CLOSE);
    return result;
}

QList<ColumnInfo> columns(SQLHDBC dbc, const QString& table) {
    Statement st(dbc);
    QByteArray name = to_odbc(table);
    st.check(SQLColumns(st.handle(), nullptr, 0, nullptr, 0,
                        reinterpret_cast<SQLCHAR*>(name.data()), SQLSMALLINT(name.size()),
                        nullptr, 0),
             "SQLColumns");
    QList<ColumnInfo> result;
    for (bool first = true; fetched(st, SQLFetch(st.handle()), first); first = false) {
        if (text_column(st, 3) != table) // "_" and "%" in the name are patterns
            continue;
        ColumnInfo c;
        c.name = text_column(st, 4);
        c.data_type = int_column(st, 5);
        c.type_name = text_column(st, 6);
        c.column_size = int_column(st, 7);
        c.decimal_digits = int_column(st, 9);
        c.nullable = int_column(st, 11) != SQL_NO_NULLS;
        c.ordinal = int_column(st, 17);
        result << c;
    }
    SQLFreeStmt(st.handle(), SQL_CLOSE);
    std::stable_sort(result.begin(), result.end(),
                     [](const ColumnInfo& a, const ColumnInfo& b) { return a.ordinal < b.ordinal; });
    return result;
}

} // namespace data::catalog
