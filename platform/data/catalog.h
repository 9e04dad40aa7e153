#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <sql.h>

// Catalogue calls of the ODBC driver manager: the machine's data sources,
// the default folder of file data sources, the tables and the columns of a
// connection.
namespace data::catalog {

struct DataSourceEntry {
    QString name;
    QString description;
    bool truncated = false; // the driver manager said the buffers were too small
};

// User and system data sources, in the driver manager's order, read with
// name and description buffers of the given sizes (in bytes, NUL included).
QList<DataSourceEntry> data_sources(int name_buffer = 256, int description_buffer = 512);

// The file the driver manager reads its drivers from: odbcinst.ini (or the
// name in ODBCINSTINI) in the folder named by ODBCSYSINI, else in its
// built-in folder.
QString driver_file();

// The folder of file data sources: FileDSNPath of [ODBC] in odbcinst.ini,
// else the driver manager's built-in folder.
QString file_dsn_folder();

// The database (catalog) the connection works in, "" when the driver has no
// catalogs. A server lists the tables of every database its user may see
// unless asked for one.
QString current_catalog(SQLHDBC dbc);

// SQLTables of the connection's own catalog (current_catalog), with no schema
// or table pattern and the given type list ("'TABLE', 'VIEW'"; blanks around
// the items are dropped); names as "owner.name" when with_owner is set.
// Throws DataError when the call or the first fetch fails; a fetch failing
// later ends the list with the rows read so far.
QStringList tables(SQLHDBC dbc, bool with_owner, const QString& table_types);

struct ColumnInfo {
    QString name;
    QString type_name;   // the driver's name of the type
    int data_type = 0;   // SQL type code (SQL_INTEGER, SQL_VARCHAR, ...)
    int column_size = 0; // characters or digits
    int decimal_digits = 0;
    bool nullable = true;
    int ordinal = 0; // 1-based position in the table
};

// SQLColumns of one table of the connection's own catalog, in column order;
// where tables of that name sit in several schemas, those of the first the
// driver gives. Throws DataError on failure.
QList<ColumnInfo> columns(SQLHDBC dbc, const QString& table);

// The same for every table (and view) of the catalog, in one catalogue call:
// by table name as the database keeps it, its columns in order.
QMap<QString, QList<ColumnInfo>> every_table_columns(SQLHDBC dbc);

} // namespace data::catalog
