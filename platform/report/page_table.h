#pragma once
#include "platform/report/page_item.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <span>
#include <vector>

class QPainter;

namespace report {

// One table of a report, read from its HTML and painted row by row, so that
// a table of ten thousand rows costs ten times one of a thousand.
//
// The HTML read is the subset the layouts use: <table width="N%" border
// cellpadding align="center" summary>, <caption>, <thead> rows (the
// captions, repeated at the top of every page the table continues on),
// <tr bgcolor>, <td>/<th> with align, bgcolor, colspan, width="N%" and
// height="N". Inside a cell <b>, <i> and <br> count; other tags are dropped. Lines break between
// words only: a number, a date or a caption never splits. A table wider than the width given is
// drawn smaller, whole.
class PageTable {
public:
    // html runs from "<table" on (to its "</table>" or further); font is the report's body
    // font, sized in pixels (96 to the inch).
    PageTable(QStringView html, const QFont& font);

    // How much of the html given the table took: up to its "</table>", or
    // all of it when the table is not closed.
    qsizetype length() const { return length_; }

    // Column widths and row heights for the width available.
    void lay_out(qreal available);

    int header_rows() const { return header_rows_; }
    int row_count() const { return int(rows_.size()); }
    int column_count() const { return columns_; }
    // The rows that caption the columns below them, as assistive tools read
    // them: the <thead> rows, or without them the first rows made of <th>
    // cells only.
    int caption_rows() const { return caption_rows_; }
    // Whether the first column names the rows: the table has a <thead>
    // that gives that column a caption of its own.
    bool names_rows() const { return names_rows_; }
    // The HTML of its <caption> (empty: none), shown above the table.
    QString caption_html() const { return caption_html_; }
    // The summary="..." of the <table>, read to assistive tools only.
    QString summary() const { return summary_; }
    // The height of a row as painted (scale included).
    qreal row_height(int row) const { return heights_.at(row) * scale_; }
    qreal header_height() const;

    // Paints rows first to last - 1 with their top at y.
    void paint_rows(QPainter& painter, qreal y, int first, int last) const;

    // Appends the cells of rows first to last - 1, their top at y, to items
    // under the table item at parent; page_row is the row on the page of the
    // first of them, and is moved past the last.
    void add_items(QList<PageItem>& items, int parent, qreal y, int first, int last,
                   int& page_row) const;

    // The text of every cell, row by row (cells separated by tabs).
    QString plain_text() const;

private:
    // What few cells have: a colour, a width or a height of their own.
    struct CellLook {
        QColor background;
        qreal percent = 0;
        qreal min_height = 0;
    };
    // Kept small: a report holds ten thousands of them.
    struct Cell {
        qsizetype text_from = 0; // its text in texts_: lines separated by '\n'
        qreal natural = 0;       // the widest line
        qreal narrowest = 0;     // the widest word
        int text_size = 0;
        int look = -1; // in looks_; -1: none
        int span = 1;
        Qt::Alignment align = Qt::AlignLeft;
        bool bold = false;
        bool italic = false;
        bool header = false; // a <th>
        bool wraps = false;  // set by lay_out
    };
    // The cell's text, read in place: kept no longer than the table.
    QString text_of(const Cell& cell) const {
        return QString::fromRawData(texts_.constData() + cell.text_from, cell.text_size);
    }
    const CellLook& look_of(const Cell& cell) const {
        static const CellLook none;
        return cell.look < 0 ? none : looks_[size_t(cell.look)];
    }
    // A row's cells lie together in cells_, from first on.
    struct Row {
        qsizetype first = 0;
        qsizetype count = 0;
        QColor background;
    };
    std::span<const Cell> cells_of(const Row& row) const {
        return {cells_.data() + row.first, size_t(row.count)};
    }
    std::span<Cell> cells_of(const Row& row) {
        return {cells_.data() + row.first, size_t(row.count)};
    }

    void read(QStringView html);
    // The cell's widest line and widest word (its widest line when it
    // does not wrap).
    void measure(Cell& cell, bool nowrap);
    // The advance of text in the font of index (see fonts_), each text
    // shaped once: a report repeats its figures row after row.
    qreal advance(int font, const QString& text);
    // Whether figures in the font of index are as wide as their characters
    // one by one (no pair of them kerned), their widths kept in figures_.
    bool figures_add_up(int font);
    static int font_index(const Cell& cell) { return (cell.bold ? 1 : 0) + (cell.italic ? 2 : 0); }
    const QFont& font_of(const Cell& cell) const { return fonts_[font_index(cell)]; }
    qreal cell_width(int row, int cell_index, int& first_column) const;
    void paint_text(QPainter& painter, const Cell& cell, const QRectF& box) const;
    template <class Paint> void each_cell(int first, int last, Paint&& paint) const;

    QFont fonts_[4];                     // plain, bold, italic, bold italic
    std::vector<QFontMetricsF> metrics_; // of fonts_
    QHash<QString, qreal> advances_[4];
    struct Figures {
        bool checked = false;
        bool add_up = false;
        qreal width[128] = {};
    };
    std::array<Figures, 4> figures_;
    QList<Row> rows_;
    std::vector<Cell> cells_; // every row's, row after row
    std::vector<CellLook> looks_;
    QString texts_; // every cell's text, one after the other
    qsizetype length_ = 0;
    int header_rows_ = 0;
    int caption_rows_ = 0;
    bool names_rows_ = false;
    QString caption_html_;
    QString summary_;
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
