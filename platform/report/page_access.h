#pragma once

class QWidget;

// What assistive tools (screen readers) read of a page view: the canvas is a
// document named after the report, holding the page under the middle of the
// view ("Page 2 of 7"), which holds what the page shows in reading order
// (ReportPages::page_items): the title and range, headings and paragraphs,
// tables, the date printed and the page number. Moving to another page
// replaces the page held, and tells the tools so.
//
// A table offers Qt's table interface and each of its cells the table-cell
// interface, laid out as Qt's bridge to the desktop's tools asks: it takes a
// column's header from the cell in the table's first row, and a row's header
// from the row's cell in the first column. So the rows of a table are its
// innermost caption row (the captions right above the figures) and the rows
// of the page; caption rows above it head the captions under them and are
// read before them, in no row of their own. A cell's column headers are the
// captions over it, nearest first, each caption heading its own column too;
// where the table's first column names its rows, the cell of that column
// (its caption in the caption row) is the row header of every cell of the
// row, its own included.
namespace report {

// Lets Qt's accessibility find the pages of every page view (once).
void install_page_access();

// The view's canvas shows another page, or its pages were laid out again.
void refresh_page_access(QWidget* canvas);

// The page the canvas shows takes the tools' focus (its view has the
// keyboard's): a screen reader speaks its name.
void focus_page_access(QWidget* canvas);

} // namespace report
