#pragma once
#include <QHash>
#include <QString>
#include <stdexcept>

namespace data {
class Connection;
}

// Report layouts: HTML templates whose placeholders read the work tables.
//
// A layout file ("name.rpt" in French, "name_en.rpt" in English) is an HTML
// page (the subset QTextDocument renders: tables, <thead>, align, bgcolor,
// font sizes, <hr>, page breaks with style="page-break-before: always").
// Header rows of a table (<thead>) repeat at the top of every printed page.
// Placeholders stand between double braces. Tables are read in their stored
// order (rowid order); rows and columns count from 0; columns are the column
// positions of the table, as the statistics write them.
//
//   {{TABLE[ROW].COL}}        one cell: {{r_card[1].37}}, {{stat_sticks[0].11}}
//   {{TABLE[ROW].A-B}}        the sum of columns A to B of that row
//   {{#each TABLE}}...{{/each}}
//                             the block once per row of the table;
//   {{#each TABLE[A-B]}}...{{/each}}
//                             the block once per row A to B (rows that do not
//                             exist are skipped);
//   {{#each TABLE by COL}}, {{#each TABLE[A-B] by COL}}
//                             the same with the rows in the text order of
//                             column COL (round keys: date order) before the
//                             row range is taken. Inside a block:
//   {{.COL}}, {{.A-B}}        a cell, or the sum of columns A to B, of the
//                             block's current row
//   {{#row}}                  the block's current row number, from 1
//   {{sum TABLE.COL}}, {{sum TABLE.A-B}}
//                             the sum over every row of the column (or of the
//                             columns A to B)
//   {{avg TABLE.COL}}, {{avg TABLE.A-B}}
//                             that sum divided by the number of rows (empty
//                             when the table has no row)
//   {{min TABLE.COL}}, {{max TABLE.COL}}
//                             the smallest / largest value of the column, as
//                             text compared (round keys compare in date order)
//   {{count TABLE}}           the number of rows
//   {{text NAME}}             a named text the report's owner passed with the
//                             layout (ReportViewer::set_text); nothing when
//                             no text of that name was passed
//
// Any placeholder may end with a format after "|":
//   |stamp    a round key "yyyymmddhhmmss" as "yyyy-mm-dd hh:mm:ss"
//   |int      a number rounded to a whole number
//   |fixed:N  a number with N decimals (0 to 6)
//   |percent  a share as a whole number followed by "%" (" 66.6" and
//             " 100%" give "67%" and "100%")
//   |words    a text with one blank between words and none before a comma
//   |text     the value as stored (the default: numbers in their plain text
//             form with "." as decimal point, Null as nothing)
// A format followed by " nonzero" ("|int nonzero") shows nothing for a value
// of 0. A value that is no number gives nothing under int, fixed and percent;
// numbers written as text may end with "%". Every value is HTML-escaped.
// Sums and averages treat Null and non-numbers as 0.
//
// Write "{{{{" for a literal "{{". Anything else between braces is an error:
// render_layout raises LayoutError naming the placeholder and its line.
namespace report {

class LayoutError : public std::runtime_error {
public:
    explicit LayoutError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The HTML of a layout, every placeholder replaced by what it reads through
// the connection. Raises LayoutError for a malformed placeholder, an unknown
// table or a column or row outside the table; data::DataError for a failing
// query. texts are the named texts {{text NAME}} reads.
QString render_layout(const QString& layout, data::Connection& connection,
                      const QHash<QString, QString>& texts = {});

} // namespace report
