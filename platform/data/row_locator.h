#pragma once
#include "platform/data/server_info.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <sql.h>

namespace data {

// How the rows of a table are found again to write them.
struct RowLocator {
    enum class Kind {
        ReadOnly,   // a view, or not a table this layer can write
        Rowid,      // SQLite: the rowid
        Key,        // the table's primary key, else a unique index
        EveryColumn // no key: the row whose every column holds what was read
    };
    Kind kind = Kind::ReadOnly;
    QString table;       // as the server names it
    QStringList columns; // the key's columns (Key)

    bool writable() const { return kind != Kind::ReadOnly; }
    // The SQL of the columns fetched before a row's own to locate it: "rowid",
    // the key's quoted columns, or none.
    QStringList locating(const ServerInfo& server) const;
};

// How rows of table are located on the server of dbc: on SQLite ordinary
// tables by rowid (views and WITHOUT ROWID tables are read-only); elsewhere
// tables by their primary key or a unique index, else by every column.
// Raises DataError when the server cannot be asked (a locked database).
// stored_name: the table's name as the server keeps it, when known already.
RowLocator find_row_locator(SQLHDBC dbc, const ServerInfo& server, const QString& table,
                            const QString& stored_name = {});

// The declared default of each column of a table (lower-case column name ->
// the server's text of the default); only the defaults the server states.
QHash<QString, QString> column_defaults(SQLHDBC dbc, const ServerInfo& server,
                                        const QString& table);

} // namespace data
