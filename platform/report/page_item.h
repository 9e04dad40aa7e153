#pragma once
#include <QRectF>
#include <QString>

namespace report {

// One thing a page shows, as assistive tools read it: a line of the band, a
// paragraph or heading (the part of it on the page), a table with its rows
// and their cells. A page's items come in reading order, each placed on the
// page's printable area (pixels at 96 to the inch) and held by the item at
// parent (-1: the page itself).
struct PageItem {
    enum Kind { Line, Heading, Paragraph, Table, Row, Caption, Cell };
    Kind kind = Line;
    QString text;
    QRectF rect;
    int parent = -1;
};

} // namespace report
