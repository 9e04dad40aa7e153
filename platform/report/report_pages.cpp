/*
 * Turns a report's HTML into pages of a fixed body height, then paints or describes them. read()
 * splits the body into blocks, each a QTextDocument flow or a PageTable, and picks up the title,
 * range, orientation and body font on the way. lay_out() walks the blocks in order, and
 * place_table() and place_flow() append Pieces to the current page, opening new pages as needed; a
 * Piece is a slice of one block at a height on the body. paint_page() and page_items() only read
 * pages_, so they show whatever the last lay_out() built, and each lay_out() rebuilds pages_ from
 * one empty page.
 */
#include "platform/report/report_pages.h"

#include "platform/report/html_scan.h"
#include "platform/report/page_table.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace report {
namespace {

// A table's last rows (its totals and a few lines before them) move to the
// next page together rather than leave one line and the totals alone there.
constexpr int rows_kept_with_the_end = 6;
// Space between a band's text line and the body; band_height() adds it to the band font's line
// spacing, and the grey rules are drawn at its middle.
constexpr qreal band_gap = 6;

// Builds the body font from an inline CSS style, starting from DejaVu Sans 9 pt. Only font-family
// (its first family, quotes stripped) and font-size in pt with a positive value are read. For
// example "font-family: 'Arial', sans; font-size: 10.5pt" gives Arial 10.5 pt, while "font-size:
// 12px" or "font-size: 0pt" keeps 9 pt; declarations without a colon are skipped, so an empty
// style gives the default.
QFont font_of_style(const QString& style) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    for (const QString& declaration : style.split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        const QString name = declaration.left(colon).trimmed().toLower();
        const QString value = declaration.mid(colon + 1).trimmed();
        if (name == QLatin1String("font-family")) {
            QString family = value.section(u',', 0, 0).trimmed();
            family.remove(u'\'');
            family.remove(u'"');
            if (!family.isEmpty())
                font.setFamily(family);
        } else if (name == QLatin1String("font-size") && value.endsWith(QLatin1String("pt"))) {
            const qreal points = value.chopped(2).toDouble();
            if (points > 0)
                font.setPointSizeF(points);
        }
    }
    return font;
}

} // namespace

// One item of the body in document order; read() sets either flow or table. height is only filled
// for flows, by lay_out() at the current width.
struct ReportPages::Block {
    std::unique_ptr<QTextDocument> flow;
    std::unique_ptr<PageTable> table;
    qreal height = 0;     // flow: as laid out
    bool caption = false; // flow: the caption of the table that follows
};

ReportPages::ReportPages(const QString& html, bool french, const QDate& printed,
                         const QPageSize& paper)
    : french_(french), printed_(printed) {
    band_font_ = QFont(QStringLiteral("DejaVu Sans"));
    band_font_.setPointSizeF(8);
    // read() must come before the page layout is built, since it sets landscape_ from the HTML's
    // orientation meta tag; set_page_layout() then does the first layout.
    read(html);
    set_page_layout(QPageLayout(paper, landscape_ ? QPageLayout::Landscape : QPageLayout::Portrait,
                                QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

ReportPages::~ReportPages() = default;

void ReportPages::set_page_layout(const QPageLayout& layout) {
    page_layout_ = layout;
    // Layout works in 96-dpi pixels of the printable rectangle, so the margins are already outside
    // the area given to lay_out().
    lay_out(layout.paintRectPixels(96).size());
}

// Scans the head's tags until the body opens, or until a tag other than html, head or title shows
// there is no head, in which case start stays 0. From start to the body's end, text between tables
// becomes flow blocks and each <table> becomes a PageTable block; a table's caption becomes a flow
// block of its own just before it.
void ReportPages::read(const QString& html) {
    body_font_ = font_of_style(QString());
    qsizetype start = 0;
    for (html::Tag tag = html::next_tag(html, 0); !tag.name.isEmpty();
         tag = html::next_tag(html, tag.end)) {
        if (tag.name == QLatin1String("title") && !tag.closing) {
            const qsizetype end =
                html.indexOf(QLatin1String("</title>"), tag.end, Qt::CaseInsensitive);
            // A <title> without </title> gives an empty title rather than the rest of the text.
            title_ = html::text_of(QStringView(html).mid(tag.end, end < 0 ? 0 : end - tag.end));
        } else if (tag.name == QLatin1String("meta")) {
            const QString name = tag.attribute(QStringLiteral("name"));
            if (name == QLatin1String("orientation"))
                landscape_ = tag.attribute(QStringLiteral("content")) == QLatin1String("landscape");
            else if (name == QLatin1String("range"))
                range_ = tag.attribute(QStringLiteral("content"));
        } else if (tag.name == QLatin1String("body") && !tag.closing) {
            body_font_ = font_of_style(tag.attribute(QStringLiteral("style")));
            start = tag.end;
            break;
        } else if (tag.name != QLatin1String("html") && tag.name != QLatin1String("head") &&
                   tag.name != QLatin1String("title")) {
            break; // no head: the whole text is the body
        }
    }
    // The body's end, looked for from the end of the page (before it come
    // all of the report's rows).
    qsizetype end = html.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
    // A </body> found before the body's start is ignored, and the body then runs to the end of the
    // text.
    if (end < start)
        end = -1;
    if (end < 0)
        end = html.size();
    // Each non-empty fragment gets its own document with no margin and word wrap, so the height
    // measured in lay_out() is the text alone.
    auto add_fragment = [&](const QString& fragment) {
        if (fragment.isEmpty())
            return;
        Block block;
        block.flow = std::make_unique<QTextDocument>();
        block.flow->setDefaultFont(body_font_);
        block.flow->setDocumentMargin(0);
        QTextOption option = block.flow->defaultTextOption();
        option.setWrapMode(QTextOption::WordWrap);
        block.flow->setDefaultTextOption(option);
        block.flow->setHtml(fragment);
        blocks_.push_back(std::move(block));
    };
    auto add_flow = [&](qsizetype from, qsizetype to) {
        add_fragment(html.mid(from, to - from).trimmed());
    };
    qsizetype pos = start;
    while (pos < end) {
        const qsizetype table = html::index_of_tag_text(html, QLatin1String("<table"), pos);
        if (table < 0 || table >= end) {
            add_flow(pos, end);
            break;
        }
        add_flow(pos, table);
        Block block;
        // The table is parsed from the remaining text and reports how many characters it used,
        // which moves pos past it.
        block.table =
            std::make_unique<PageTable>(QStringView(html).mid(table, end - table), body_font_);
        pos = table + block.table->length();
        // A caption is shown above its table, as a paragraph of its own.
        if (const QString caption = block.table->caption_html(); !caption.isEmpty()) {
            add_fragment(QStringLiteral("<p align=\"center\">") + caption + QStringLiteral("</p>"));
            // The fragment is never empty here, so back() is the caption block; page_items() reads
            // its text through blocks_[table - 1].
            blocks_.back().caption = true;
        }
        blocks_.push_back(std::move(block));
    }
}

qreal ReportPages::band_height() const {
    return QFontMetricsF(band_font_).lineSpacing() + band_gap;
}

void ReportPages::lay_out(const QSizeF& area) {
    area_ = area;
    // The body is what remains between the two bands, kept at least 1 pixel.
    body_height_ = std::max<qreal>(area.height() - 2 * band_height(), 1);
    // Starting with one empty page keeps pages_.last() valid while placing.
    pages_ = {Page()};
    qreal y = 0;
    for (int b = 0; b < int(blocks_.size()); ++b) {
        Block& block = blocks_[size_t(b)];
        if (block.table) {
            block.table->lay_out(area.width());
            y = place_table(b, y);
        } else {
            block.flow->setTextWidth(area.width());
            block.height = block.flow->documentLayout()->documentSize().height();
            y = place_flow(b, y);
        }
    }
}

// Places a table's body rows from height y, repeating its header rows on each page, and returns
// the height used on the last page. If the header and the first body row do not fit below earlier
// content, the table starts on a new page. A row that does not fit closes the piece only when the
// piece already holds a row, so a row taller than the body is placed alone instead of looping. A
// table with no rows adds no piece.
qreal ReportPages::place_table(int b, qreal y) {
    const PageTable& table = *blocks_[size_t(b)].table;
    const int rows = table.row_count();
    const int captions = table.header_rows();
    const qreal caption_height = table.header_height();
    if (rows == 0)
        return y;
    // When every row is a header row, all rows count as body rows and no header is repeated
    // (first_row is 0).
    int r = captions < rows ? captions : 0;
    const int first_row = r;
    if (y > 0 && y + caption_height + table.row_height(r) > body_height_) {
        pages_.append(Page());
        y = 0;
    }
    Piece piece{b, y, 0, 0, r, r};
    y += first_row > 0 ? caption_height : 0;
    while (r < rows) {
        const qreal height = table.row_height(r);
        if (y + height > body_height_ && piece.last > piece.first) {
            const int left = rows - r;
            // Fewer than six rows would go to the next page, so rows are taken back from this
            // piece until six move, keeping at least one here. Example: 40 body rows with rows 0
            // to 37 placed and row 38 not fitting gives left = 2 and back = min(4, 37) = 4, so
            // rows 34 to 39 move on.
            if (left < rows_kept_with_the_end) {
                const int back =
                    std::min(rows_kept_with_the_end - left, piece.last - piece.first - 1);
                piece.last -= back;
                r -= back;
            }
            pages_.last().append(piece);
            pages_.append(Page());
            piece = Piece{b, 0, 0, 0, r, r};
            // The next piece starts at the body top; y includes the header height because
            // paint_page() repeats the header there.
            y = first_row > 0 ? caption_height : 0;
            continue;
        }
        piece.last = r + 1;
        y += height;
        ++r;
    }
    pages_.last().append(piece);
    return y;
}

// Places a flow block from height y, splitting it over as many pages as its height needs, and
// returns the height used on the last page. A flow that does not fit below earlier content starts
// a new page. When the flow fits on one page and the page ends with a table's last rows, up to six
// of those rows move with it, keeping at least one behind.
qreal ReportPages::place_flow(int b, qreal y) {
    const qreal height = blocks_[size_t(b)].height;
    if (y > 0 && y + height > body_height_) {
        // What follows a table takes the table's last rows along.
        Page& page = pages_.last();
        Piece carried;
        bool carry = false;
        if (height <= body_height_ && !page.isEmpty() && blocks_[size_t(page.last().block)].table) {
            Piece& end = page.last();
            const PageTable& table = *blocks_[size_t(end.block)].table;
            const int move = std::min(rows_kept_with_the_end, end.last - end.first - 1);
            // Only a piece that reaches the table's last row is carried, and only when it holds at
            // least two rows.
            if (end.last == table.row_count() && move > 0) {
                carried = Piece{end.block, 0, 0, 0, end.last - move, end.last};
                end.last -= move;
                carry = true;
            }
        }
        pages_.append(Page());
        y = 0;
        if (carry) {
            const PageTable& table = *blocks_[size_t(carried.block)].table;
            pages_.last().append(carried);
            // The carried rows are painted again under the repeated header, so y counts the header
            // height plus each carried row.
            y = carried.first >= table.header_rows() && table.header_rows() > 0
                    ? table.header_height()
                    : 0;
            for (int r = carried.first; r < carried.last; ++r)
                y += table.row_height(r);
        }
    }
    qreal from = 0;
    while (from < height) {
        // Each part takes what is left of the body. For example, a 2500-pixel flow on a 1000-pixel
        // body from y 0 gives slices 0–1000, 1000–2000 and 2000–2500, ending at y 500; a
        // zero-height flow adds no piece.
        const qreal part = std::min(height - from, body_height_ - y);
        pages_.last().append(Piece{b, y, from, from + part, 0, 0});
        from += part;
        y += part;
        if (from < height) {
            pages_.append(Page());
            y = 0;
        }
    }
    return y;
}

// Draws the top band (bold title on the left, range right-aligned, grey rule under it) and the
// foot band (date printed on the left, page number on the right, grey rule above). Text is placed
// by its baseline, one font ascent below each band's top.
void ReportPages::paint_band(QPainter& painter, int page) const {
    const qreal band = band_height();
    const qreal width = area_.width();
    const QFontMetricsF metrics(band_font_);
    painter.setPen(Qt::black);
    QFont bold = band_font_;
    bold.setBold(true);
    painter.setFont(bold);
    const qreal top_line = metrics.ascent();
    painter.drawText(QPointF(0, top_line), title_);
    painter.setFont(band_font_);
    painter.drawText(QPointF(width - metrics.horizontalAdvance(range_), top_line), range_);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.75));
    painter.drawLine(QPointF(0, band - band_gap / 2), QPointF(width, band - band_gap / 2));
    // foot is the top of the foot band, one band height above the area's bottom, mirroring the top
    // band.
    const qreal foot = area_.height() - band;
    painter.drawLine(QPointF(0, foot + band_gap / 2), QPointF(width, foot + band_gap / 2));
    painter.setPen(Qt::black);
    const QString printed = printed_text();
    const QString number = page_number(page);
    const qreal bottom_line = foot + band_gap + metrics.ascent();
    painter.drawText(QPointF(0, bottom_line), printed);
    painter.drawText(QPointF(width - metrics.horizontalAdvance(number), bottom_line), number);
}

QString ReportPages::printed_text() const {
    // The date is written yyyy-MM-dd in both languages.
    return (french_ ? QStringLiteral("Imprimé le %1") : QStringLiteral("Printed %1"))
        .arg(printed_.toString(QStringLiteral("yyyy-MM-dd")));
}

QString ReportPages::page_number(int page) const {
    // page is counted from 0, so page 0 of 7 pages reads "Page 1 of 7".
    return (french_ ? QStringLiteral("Page %1 de %2") : QStringLiteral("Page %1 of %2"))
        .arg(page + 1)
        .arg(page_count());
}

// Paints the band, then each piece of the page below it; an out-of-range page paints nothing, and
// the painter's state is restored afterwards.
void ReportPages::paint_page(QPainter& painter, int page) const {
    if (page < 0 || page >= pages_.size())
        return;
    painter.save();
    paint_band(painter, page);
    const qreal top = band_height();
    for (const Piece& piece : pages_.at(page)) {
        const Block& block = blocks_[size_t(piece.block)];
        if (block.table) {
            const PageTable& table = *block.table;
            qreal y = top + piece.y;
            // A piece that starts at or after the header rows gets the header painted again at its
            // top, and its rows go below.
            if (piece.first >= table.header_rows() && table.header_rows() > 0) {
                table.paint_rows(painter, y, 0, table.header_rows());
                y += table.header_height();
            }
            table.paint_rows(painter, y, piece.first, piece.last);
        } else {
            painter.save();
            painter.translate(0, top + piece.y - piece.from);
            block.flow->drawContents(&painter,
                                     QRectF(0, piece.from, area_.width(), piece.to - piece.from));
            painter.restore();
        }
    }
    painter.restore();
}

// Describes a page in the order and coordinates paint_page() uses: band lines, flow paragraphs,
// and each table piece as a Table item followed by its header and row items, with the Table's
// index as their parent. An optional Summary follows each table, then the foot lines come last; an
// empty band text adds no item.
QList<PageItem> ReportPages::page_items(int page) const {
    QList<PageItem> items;
    if (page < 0 || page >= pages_.size())
        return items;
    const qreal band = band_height();
    const qreal width = area_.width();
    const QFontMetricsF metrics(band_font_);
    auto band_line = [&](PageItem::Kind kind, const QString& text, qreal top, bool right) {
        if (text.isEmpty())
            return;
        const qreal w = metrics.horizontalAdvance(text);
        items.append({kind, text, QRectF(right ? width - w : 0, top, w, metrics.height()), -1});
    };
    band_line(PageItem::Heading, title_, 0, false);
    band_line(PageItem::Line, range_, 0, true);
    int caption = -1; // the item of the caption just read
    for (const Piece& piece : pages_.at(page)) {
        const Block& block = blocks_[size_t(piece.block)];
        if (!block.table) {
            const qsizetype before = items.size();
            add_flow_items(items, piece);
            // caption holds the index of the caption's first item only when the flow just read is
            // a caption that showed text on this page; any other flow clears it.
            caption = block.caption && items.size() > before ? int(before) : -1;
            continue;
        }
        const PageTable& table = *block.table;
        const int at = int(items.size());
        PageItem item{PageItem::Table, QString(), QRectF(), -1};
        item.columns = table.column_count();
        item.named_rows = table.names_rows();
        // The caption block always comes just before its table, so the caption text is read even
        // when the caption itself was shown on an earlier page; item.caption then stays -1.
        const bool after_caption = piece.block > 0 && blocks_[size_t(piece.block - 1)].caption;
        if (after_caption)
            item.text = blocks_[size_t(piece.block - 1)].flow->toPlainText().simplified();
        item.caption = after_caption ? caption : -1;
        items.append(item);
        caption = -1;
        qreal y = band + piece.y;
        int row = 0;
        if (piece.first >= table.header_rows() && table.header_rows() > 0) {
            table.add_items(items, at, y, 0, table.header_rows(), row);
            y += table.header_height();
        }
        table.add_items(items, at, y, piece.first, piece.last, row);
        // row has counted the header and body row items added for this piece.
        items[at].rows = row;
        // The table's rectangle grows from an empty rect to the union of its direct children's
        // rectangles.
        for (int i = at + 1; i < items.size(); ++i)
            if (items.at(i).parent == at)
                items[at].rect |= items.at(i).rect;
        if (!table.summary().isEmpty())
            items.append({PageItem::Summary, table.summary(), items.at(at).rect, at});
    }
    // Top of the foot text, below the foot rule, matching paint_band().
    const qreal foot = area_.height() - band + band_gap;
    band_line(PageItem::Line, printed_text(), foot, false);
    band_line(PageItem::Line, page_number(page), foot, true);
    return items;
}

// The paragraphs and headings of a flow whose lines lie on the piece (a
// line cut by the page's end counts on the page that shows its middle).
void ReportPages::add_flow_items(QList<PageItem>& items, const Piece& piece) const {
    const QTextDocument& flow = *blocks_[size_t(piece.block)].flow;
    // shift turns a document y into a page y: the body top plus the piece's y, minus the slice's
    // start.
    const qreal shift = band_height() + piece.y - piece.from;
    for (QTextBlock b = flow.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        if (!layout)
            continue;
        const QPointF origin = flow.documentLayout()->blockBoundingRect(b).topLeft();
        QStringList words;
        QRectF rect;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QRectF shown = line.naturalTextRect().translated(origin);
            const qreal middle = shown.center().y();
            // A line belongs to the piece whose slice holds its vertical middle, so a line cut by
            // a page break is listed on one page only.
            if (middle < piece.from || middle >= piece.to)
                continue;
            const QString text = b.text().mid(line.textStart(), line.textLength()).simplified();
            if (text.isEmpty())
                continue;
            words << text;
            rect |= shown.translated(0, shift);
        }
        if (words.isEmpty())
            continue;
        // simplified() also makes the line breaks of <br> blanks.
        items.append({b.blockFormat().headingLevel() > 0 ? PageItem::Heading : PageItem::Paragraph,
                      words.join(u' ').simplified(), rect, -1});
    }
}

// Flows give their document's plain text and tables their own; a caption block comes out as its
// own text before its table's.
QString ReportPages::plain_text() const {
    QStringList parts;
    for (const Block& block : blocks_)
        parts << (block.table ? block.table->plain_text() : block.flow->toPlainText());
    return parts.join(u'\n');
}

} // namespace report
