#pragma once
// Shared by the report tests: a report's tables as the desktop's screen
// readers get them through Qt's bridge (AT-SPI). The bridge answers a
// table's header of column c with the first column header of the table's
// cell at row 0 and column c, and its header of row r with the first row
// header of the cell at row r and column 0 (which it takes for granted).
#include "platform/report/page_view.h"
#include "platform/report/report_pages.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QScrollBar>
#include <QStringList>
#include <functional>

namespace report_bridge {

inline QString name(const QAccessibleInterface* node) {
    return node ? node->text(QAccessible::Name) : QString();
}

inline QStringList names(const QList<QAccessibleInterface*>& nodes) {
    QStringList out;
    for (const QAccessibleInterface* node : nodes)
        out << name(node);
    return out;
}

// The tables below node, in reading order.
inline void tables(QAccessibleInterface* node, QList<QAccessibleInterface*>& found) {
    if (node->tableInterface())
        found << node;
    for (int i = 0; i < node->childCount(); ++i)
        tables(node->child(i), found);
}

inline QList<QAccessibleInterface*> tables(QWidget* widget) {
    QList<QAccessibleInterface*> found;
    tables(QAccessible::queryAccessibleInterface(widget), found);
    return found;
}

// The bridge's header of a column (nullptr: none).
inline QAccessibleInterface* column_header(QAccessibleTableInterface* table, int column) {
    QAccessibleInterface* top = table->cellAt(0, column);
    if (!top || !top->tableCellInterface())
        return nullptr;
    const QList<QAccessibleInterface*> headers = top->tableCellInterface()->columnHeaderCells();
    return headers.isEmpty() ? nullptr : headers.first();
}

// The bridge's header of a row (nullptr: none).
inline QAccessibleInterface* row_header(QAccessibleTableInterface* table, int row) {
    QAccessibleInterface* first = table->cellAt(row, 0);
    if (!first || !first->tableCellInterface())
        return nullptr;
    const QList<QAccessibleInterface*> headers = first->tableCellInterface()->rowHeaderCells();
    return headers.isEmpty() ? nullptr : headers.first();
}

// Whether the table's first column names its rows: its cells there are row
// headers.
inline bool names_rows(QAccessibleTableInterface* table) {
    for (int r = 0; r < table->rowCount(); ++r)
        if (QAccessibleInterface* first = table->cellAt(r, 0);
            first && first->role() == QAccessible::RowHeader)
            return true;
    return false;
}

// What is wrong with the headers a screen reader gets of a table, each fault
// in a line of its own (none: right):
// - every place of the grid holds a caption or cell (the bridge takes some
//   for granted);
// - where the first column names the rows, every row whose cell there shows
//   a text has that cell as header, from the bridge and for each of the
//   row's cells; other rows, and the rows of other tables, have none;
// - where the first row holds captions, the bridge's header of each column
//   is its caption there (or, where that shows no text, the nearest above),
//   no two columns have headers of one text unless their captions read the
//   same, and every cell below has that header first among its column
//   headers.
inline QStringList header_faults(QAccessibleTableInterface* table) {
    QStringList faults;
    const auto at = [](int row, int column) { return QString("(%1, %2)").arg(row).arg(column); };
    const bool named = names_rows(table);
    for (int r = 0; r < table->rowCount(); ++r) {
        QAccessibleInterface* first = table->cellAt(r, 0);
        QAccessibleInterface* expected = named && first && !name(first).isEmpty() ? first : nullptr;
        if (row_header(table, r) != expected)
            faults << QString("row %1: the bridge's header is \"%2\", not \"%3\"")
                          .arg(r)
                          .arg(name(row_header(table, r)), name(expected));
        for (int c = 0; c < table->columnCount(); ++c) {
            QAccessibleInterface* cell = table->cellAt(r, c);
            if (!cell || !cell->tableCellInterface()) {
                faults << "no cell at " + at(r, c);
                continue;
            }
            const QList<QAccessibleInterface*> headers =
                cell->tableCellInterface()->rowHeaderCells();
            if (headers != (expected ? QList{expected} : QList<QAccessibleInterface*>{}))
                faults << QString("%1 \"%2\": row headers %3, not \"%4\"")
                              .arg(at(r, c), name(cell), names(headers).join(" | "),
                                   name(expected));
        }
    }
    QAccessibleInterface* corner = table->cellAt(0, 0);
    if (!corner || corner->role() != QAccessible::ColumnHeader)
        return faults;                   // no caption row on this page
    QHash<QString, QString> captions_of; // a header's text: the captions of its column
    for (int c = 0; c < table->columnCount(); ++c) {
        QAccessibleInterface* header = column_header(table, c);
        QAccessibleInterface* top = table->cellAt(0, c);
        if (!header || (!name(top).isEmpty() && header != top)) {
            faults << QString("column %1: the bridge's header is \"%2\", not \"%3\"")
                          .arg(c)
                          .arg(name(header), name(top));
            continue;
        }
        const QString captions = table->columnDescription(c);
        if (captions_of.contains(name(header)) && captions_of.value(name(header)) != captions)
            faults << QString("column %1: header \"%2\" is another column's too")
                          .arg(c)
                          .arg(name(header));
        captions_of.insert(name(header), captions);
        for (int r = 1; r < table->rowCount(); ++r) {
            QAccessibleInterface* cell = table->cellAt(r, c);
            if (!cell || !cell->tableCellInterface() ||
                cell->tableCellInterface()->columnExtent() > 1)
                continue;
            const QList<QAccessibleInterface*> headers =
                cell->tableCellInterface()->columnHeaderCells();
            if (headers.value(0) != header)
                faults << QString("%1 \"%2\": column headers %3, not first \"%4\"")
                              .arg(at(r, c), name(cell), names(headers).join(" | "), name(header));
        }
    }
    return faults;
}

// Brings a page under the middle of the view.
inline void show_page(report::PageView* view, int page) {
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(qRound(view->sheet(page).center().y() - view->viewport()->height() / 2.0));
}

// Calls check(table, page) for every table of every page of the view, page
// after page; false when a page could not be brought under the middle.
inline bool each_table(report::PageView* view,
                       const std::function<void(QAccessibleInterface*, int)>& check) {
    for (int p = 0; p < view->pages().page_count(); ++p) {
        show_page(view, p);
        if (view->current_page() != p)
            return false;
        for (QAccessibleInterface* table : tables(view))
            check(table, p);
    }
    return true;
}

} // namespace report_bridge
