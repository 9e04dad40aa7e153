#include "platform/data/catalog.h"

#include "platform/data/odbc_handles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <sqlext.h>
#include <vector>

// The driver manager's built-in folder of its system files; exported by the
// installer library without a public header.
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

// One value of an INI file (section and key without regard to case), or "".
QString ini_value(const QString& path, const QString& section, const QString& key) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inside = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        QString line = QString::fromLocal8Bit(raw).trimmed();
        if (line.startsWith('[')) {
            inside = line.compare("[" + section + "]", Qt::CaseInsensitive) == 0;
            continue;
        }
        qsizetype eq = line.indexOf('=');
        if (inside && eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return {};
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

// The catalog as an argument of a catalog function: a null pointer for "".
struct CatalogArgument {
    QByteArray text;
    explicit CatalogArgument(SQLHDBC dbc) : text(to_odbc(current_catalog(dbc))) {}
    SQLCHAR* pointer() {
        return text.isEmpty() ? nullptr : reinterpret_cast<SQLCHAR*>(text.data());
    }
    SQLSMALLINT length() const { return text.isEmpty() ? 0 : SQLSMALLINT(text.size()); }
};

} // namespace

QString current_catalog(SQLHDBC dbc) {
    char has_catalogs[4] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(
            SQLGetInfo(dbc, SQL_CATALOG_NAME, has_catalogs, sizeof(has_catalogs) - 1, &length)) ||
        has_catalogs[0] != 'Y')
        return {};
    char buffer[512] = {};
    SQLINTEGER catalog_length = 0;
    if (!SQL_SUCCEEDED(SQLGetConnectAttr(dbc, SQL_ATTR_CURRENT_CATALOG, buffer, sizeof(buffer) - 1,
                                         &catalog_length)))
        return {};
    return from_odbc(buffer);
}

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
        // The driver manager may cut a text without saying so: the lengths tell.
        e.truncated = rc == SQL_SUCCESS_WITH_INFO || name_length >= SQLSMALLINT(name.size()) ||
                      description_length >= SQLSMALLINT(description.size());
        result << e;
    }
    return result;
}

QString driver_file() {
    // ODBCSYSINI and ODBCINSTINI are read here each time: the driver manager
    // keeps the first answer of its own calls for the life of the process.
    QString folder = qEnvironmentVariable("ODBCSYSINI");
    if (folder.isEmpty()) {
        char buffer[4096] = {};
        const char* built_in = odbcinst_system_file_path(buffer);
        folder = QString::fromLocal8Bit(built_in ? built_in : "/etc");
    }
    return QDir(folder).filePath(qEnvironmentVariable("ODBCINSTINI", "odbcinst.ini"));
}

QString file_dsn_folder() {
    const QString file = driver_file();
    QString configured = ini_value(file, "ODBC", "FileDSNPath");
    return configured.isEmpty() ? QFileInfo(file).path() + "/ODBCDataSources" : configured;
}

QStringList tables(SQLHDBC dbc, bool with_owner, const QString& table_types) {
    Statement st(dbc);
    // Blanks around the items are dropped: some drivers do not skip them.
    QStringList items = table_types.split(',', Qt::SkipEmptyParts);
    for (QString& item : items)
        item = item.trimmed();
    QByteArray types = to_odbc(items.join(','));
    CatalogArgument catalog(dbc);
    st.check(SQLTables(st.handle(), catalog.pointer(), catalog.length(), nullptr, SQL_NTS, nullptr,
                       SQL_NTS, reinterpret_cast<SQLCHAR*>(types.data()),
                       SQLSMALLINT(types.size())),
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

namespace {

// SQLColumns of the connection's own catalog for a table name pattern ("%"
// for every table): by table name, the columns in order; where tables of one
// name sit in several schemas, those of the first schema the driver gives.
// only: keep that table's rows alone ("_" and "%" are patterns).
QMap<QString, QList<ColumnInfo>> column_rows(SQLHDBC dbc, const QString& pattern,
                                             const QString& only = {}) {
    Statement st(dbc);
    QByteArray name = to_odbc(pattern);
    CatalogArgument catalog(dbc);
    st.check(SQLColumns(st.handle(), catalog.pointer(), catalog.length(), nullptr, 0,
                        reinterpret_cast<SQLCHAR*>(name.data()), SQLSMALLINT(name.size()), nullptr,
                        0),
             "SQLColumns");
    QMap<QString, QList<ColumnInfo>> result;
    QHash<QString, QString> schema_of; // the schema kept for each table
    for (bool first = true; fetched(st, SQLFetch(st.handle()), first); first = false) {
        const QString row_schema = text_column(st, 2); // columns in order: not every
        const QString table = text_column(st, 3);      // driver reads back
        if (!only.isEmpty() && table != only)
            continue;
        const auto kept = schema_of.constFind(table);
        if (kept == schema_of.constEnd())
            schema_of.insert(table, row_schema);
        else if (*kept != row_schema)
            continue;
        ColumnInfo c;
        c.name = text_column(st, 4);
        c.data_type = int_column(st, 5);
        c.type_name = text_column(st, 6);
        c.column_size = int_column(st, 7);
        c.decimal_digits = int_column(st, 9);
        c.nullable = int_column(st, 11) != SQL_NO_NULLS;
        c.ordinal = int_column(st, 17);
        result[table] << c;
    }
    SQLFreeStmt(st.handle(), SQL_CLOSE);
    for (QList<ColumnInfo>& columns : result)
        std::stable_sort(
            columns.begin(), columns.end(),
            [](const ColumnInfo& a, const ColumnInfo& b) { return a.ordinal < b.ordinal; });
    return result;
}

} // namespace

QList<ColumnInfo> columns(SQLHDBC dbc, const QString& table) {
    return column_rows(dbc, table, table).value(table);
}

QMap<QString, QList<ColumnInfo>> every_table_columns(SQLHDBC dbc) {
    return column_rows(dbc, QStringLiteral("%"));
}

} // namespace data::catalog
