#pragma once
#include <QRectF>
#include <QString>

namespace report {

// One thing a page shows, as assistive tools read it: a line of the band, a
// paragraph or heading (the part of it on the page), a table with its
// captions and cells. A page's items come in reading order, each placed on
// the page's printable area (pixels at 96 to the inch) and held by the item
// at parent (-1: the page itself). A table holds its captions and cells row
// by row, as a grid: its caption rows first, then the rows of the page.
struct PageItem {
    enum Kind {
        Line,
        Heading,
        Paragraph,
        Table,
        Caption, // a cell of a caption row: the header of the columns below it
        Cell,
        Summary // a table's summary: read with the table, never shown
    };
    Kind kind = Line;
    QString text;
    QRectF rect;
    int parent = -1;

    // A caption or cell: its row on the page (caption rows first), its
    // first column and the columns it covers.
    int row = 0;
    int column = 0;
    int span = 1;

    // A table: its rows on the page (caption rows included) and columns;
    // whether the cell of its first column names each row; the item of its
    // caption when the page shows it (-1: none).
    int rows = 0;
    int columns = 0;
    bool named_rows = false;
    int caption = -1;
};

} // namespace report
