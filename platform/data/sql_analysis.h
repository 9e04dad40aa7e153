#pragma once
#include <QString>
#include <QStringList>

// Reading the shape of SQL texts: which SELECTs read one table (and so can
// be written back row by row), and which table a data-changing statement
// writes. Literals, quoted names and comments are never mistaken for words.
namespace data::sql {

struct SelectShape {
    bool single_table = false; // one table, plain columns: writable row by row
    QString select_list;
    QString table;      // unquoted
    QString table_text; // as written
    QString where;      // the condition after WHERE, or empty
    QString order_by;   // the items after ORDER BY, or empty
};

SelectShape analyse_select(const QString& sql);

// The query of a single-table shape with the columns that locate a row
// (SQL texts: "rowid", or a key's quoted columns) fetched first: rows in their
// order without ORDER BY, ties of an ORDER BY broken by them. With none, the
// shape's own query.
QString locating_query(const SelectShape& shape, const QStringList& locating);
// The shape's own query, its rows ordered as locating_query orders them, for
// a select list that holds the key columns already (a bare *).
QString key_ordered_query(const SelectShape& shape, const QStringList& key);

// The locating columns and the shape's columns of the one row whose locating
// columns equal the parameters; of rows such rows, the parameters giving
// each row's locating values in turn.
QString row_query(const SelectShape& shape, const QStringList& locating, int rows = 1);

// The table a data-changing statement writes ("main.t" gives "t"), or empty
// when it cannot tell. is_query is set for SELECT, WITH, PRAGMA, VALUES and
// EXPLAIN texts.
QString written_table(const QString& sql, bool& is_query);

// Whether a statement makes or drops an index, and changes no table or
// column.
bool changes_indexes_only(const QString& sql);

} // namespace data::sql
