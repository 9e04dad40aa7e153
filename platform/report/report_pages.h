#pragma once
#include "platform/report/page_item.h"

#include <QDate>
#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

namespace report {

class PageTable;

// A rendered report laid out on pages: what the report window shows, prints
// and saves as PDF, the same pages for all three. Every page carries a band
// with the report's title and range above, the date printed and "Page 2 of
// 7" ("Page 2 de 7") below. Tables are painted row by row and continue on
// the next page under their captions; the last rows of a table (its totals)
// never go alone onto a page, nor does what follows the table.
//
// Sizes are pixels at 96 to the inch on the paper given with 15 mm margins;
// the layout's <title> names the report, <meta name="range" content="...">
// gives its range and <meta name="orientation" content="landscape"> turns the
// page.
class ReportPages {
public:
    ReportPages(const QString& html, bool french, const QDate& printed, const QPageSize& paper);
    ~ReportPages();

    QString title() const { return title_; }
    QString range() const { return range_; }
    // The paper the pages are laid out on: at first the paper given in the
    // report's orientation, 15 mm margins.
    QPageLayout page_layout() const { return page_layout_; }
    // Lays the report out again on other paper (the one chosen to print on).
    void set_page_layout(const QPageLayout& layout);

    // Lays the report out on pages whose printable area is area (pixels at
    // 96 to the inch); the constructor lays it out for page_layout().
    void lay_out(const QSizeF& area);
    QSizeF area() const { return area_; }
    int page_count() const { return int(pages_.size()); }
    // "Page 2 of 7" ("Page 2 de 7"), as the page's band shows it.
    QString page_number(int page) const;
    // Paints one page, its printable area's top left corner at the origin.
    void paint_page(QPainter& painter, int page) const;

    // What one page shows, in reading order: the title and range above, the
    // paragraphs and tables (rows and cells) of the body, the date printed
    // and the page's number below.
    QList<PageItem> page_items(int page) const;

    // The text of the report, block after block (for searching and tests).
    QString plain_text() const;

private:
    struct Block;
    struct Piece {
        int block = 0;
        qreal y = 0;    // top on the page's body
        qreal from = 0; // flow: the part of the block shown
        qreal to = 0;
        int first = 0; // table: rows first to last - 1, under the captions
        int last = 0;
    };
    using Page = QList<Piece>;

    void read(const QString& html);
    void paint_band(QPainter& painter, int page) const;
    QString printed_text() const;
    void add_flow_items(QList<PageItem>& items, const Piece& piece) const;
    qreal band_height() const;
    qreal place_table(int block, qreal y);
    qreal place_flow(int block, qreal y);

    bool french_;
    QDate printed_;
    QString title_;
    QString range_;
    bool landscape_ = false;
    QPageLayout page_layout_;
    QFont body_font_;
    QFont band_font_;
    std::vector<Block> blocks_;
    QList<Page> pages_;
    QSizeF area_;
    qreal body_height_ = 0;
};

} // namespace report
