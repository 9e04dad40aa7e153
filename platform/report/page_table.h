#pragma once
#include "platform/report/page_item.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

class QPainter;

namespace report {

// One table of a report, read from its HTML and painted row by row, so that
// a table of ten thousand rows costs ten times one of a thousand.
//
// The HTML read is the subset the layouts use: <table width="N%" border
// cellpadding align="center">, <thead> rows (the captions, repeated at the
// top of every page the table continues on), <tr bgcolor>, <td>/<th> with
// align, bgcolor, colspan, width="N%" and height="N". Inside a cell <b>,
// <i> and <br> count; other tags are dropped. Lines break between words
// only: a number, a date or a caption never splits. A table wider than the
// width given is drawn smaller, whole.
class PageTable {
public:
    // html runs from "<table" to its "</table>"; font is the report's body
    // font, sized in pixels (96 to the inch).
    PageTable(const QString& html, const QFont& font);

    // Column widths and row heights for the width available.
    void lay_out(qreal available);

    int header_rows() const { return header_rows_; }
    int row_count() const { return int(rows_.size()); }
    // The height of a row as painted (scale included).
    qreal row_height(int row) const { return heights_.at(row) * scale_; }
    qreal header_height() const;

    // Paints rows first to last - 1 with their top at y.
    void paint_rows(QPainter& painter, qreal y, int first, int last) const;

    // Appends rows first to last - 1, their top at y, to items as rows
    // holding their cells, under the item at parent.
    void add_items(QList<PageItem>& items, int parent, qreal y, int first, int last) const;

    // The text of every cell, row by row (cells separated by tabs).
    QString plain_text() const;

private:
    struct Cell {
        QString text; // lines separated by '\n'
        Qt::Alignment align = Qt::AlignLeft;
        QColor background;
        int span = 1;
        bool bold = false;
        bool italic = false;
        qreal percent = 0;
        qreal min_height = 0;
        qreal natural = 0;   // the widest line
        qreal narrowest = 0; // the widest word
        bool wraps = false;  // set by lay_out
    };
    struct Row {
        QList<Cell> cells;
        QColor background;
    };

    void read(const QString& html);
    void measure(Cell& cell) const;
    const QFont& font_of(const Cell& cell) const;
    qreal cell_width(int row, int cell_index, int& first_column) const;
    void paint_text(QPainter& painter, const Cell& cell, const QRectF& box) const;
    template <class Paint> void each_cell(int first, int last, Paint&& paint) const;

    QFont fonts_[4]; // plain, bold, italic, bold italic
    QList<Row> rows_;
    int header_rows_ = 0;
    int columns_ = 0;
    qreal width_percent_ = 0; // 0: as wide as its content
    bool centered_ = false;
    bool border_ = false;
    qreal padding_ = 1;

    QList<qreal> column_x_; // columns_ + 1 edges, unscaled
    QList<qreal> heights_;  // unscaled
    qreal offset_ = 0;      // left edge when centered
    qreal scale_ = 1;
};

} // namespace report
