#pragma once

class QWidget;

// What assistive tools (screen readers) read of a page view: the canvas is a
// document named after the report, holding the page under the middle of the
// view ("Page 2 of 7"), which holds what the page shows in reading order
// (ReportPages::page_items): the title and range, headings and paragraphs,
// tables, the date printed and the page number. A table offers Qt's table
// interface (its caption rows and the rows of the page, its columns, its
// caption and summary) and each of its cells the table-cell interface: its
// row and column, the captions over it as column headers and, where the
// table's first column names its rows, that column's cell as row header.
// Moving to another page replaces the page held, and tells the tools so.
namespace report {

// Lets Qt's accessibility find the pages of every page view (once).
void install_page_access();

// The view's canvas shows another page, or its pages were laid out again.
void refresh_page_access(QWidget* canvas);

} // namespace report
