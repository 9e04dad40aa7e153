#pragma once
#include <QString>
#include <QStringList>

// Reading the shape of SQL texts: which SELECTs read one table (and so can
// be written back by rowid), and which table a data-changing statement
// writes. Literals, quoted names and comments are never mistaken for words.
namespace data::sql {

struct SelectShape {
    bool single_table = false; // one table, plain columns: writable by rowid
    QString select_list;
    QString table;      // unquoted
    QString table_text; // as written
    QString where;      // the condition after WHERE, or empty
    QString order_by;   // the items after ORDER BY, or empty
};

SelectShape analyse_select(const QString& sql);

// The query of a single-table shape with the rowid fetched first: rows in
// rowid order without ORDER BY, ties of an ORDER BY broken by rowid.
QString rowid_query(const SelectShape& shape);

// The same columns of one row by its rowid.
QString row_query(const SelectShape& shape);

// The table a data-changing statement writes ("main.t" gives "t"), or empty
// when it cannot tell. is_query is set for SELECT, WITH, PRAGMA, VALUES and
// EXPLAIN texts.
QString written_table(const QString& sql, bool& is_query);

} // namespace data::sql
