/*
 * Reads one HTML table into flat arrays, then lays it out and paints it a range of rows at a time.
 * The constructor builds four fonts and their metrics, then read() walks the tags once: it appends
 * each cell's text to the shared texts_ buffer and its measured widths to cells_, and rows_
 * records where each row's cells start. lay_out() must run before any painting or item building.
 * It turns the measured widths into the column_x_ edges, a scale and an offset, and sets heights_
 * and each cell's wraps flag. paint_rows() and add_items() then walk the same cell boxes through
 * each_cell(), so what is painted and what assistive tools read share one geometry.
 */
#include "platform/report/page_table.h"

#include "platform/report/html_scan.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace report {
namespace {

// Stands for a <br> in a cell's raw content; once the text is extracted, the cell's lines are
// split on it and joined again with '\n'.
constexpr QChar line_break(0x2028);

// Maps an align attribute to a flag; any other value, the empty one included, gives the default
// the caller passes: centred for <th>, left for <td>.
Qt::Alignment alignment(const QString& value, Qt::Alignment otherwise) {
    if (value == QLatin1String("right"))
        return Qt::AlignRight;
    if (value == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (value == QLatin1String("left"))
        return Qt::AlignLeft;
    return otherwise;
}

// An empty attribute gives an invalid colour, which the painting code takes as no background of
// its own; a name QColor cannot parse is invalid too.
QColor color(const QString& value) {
    return value.isEmpty() ? QColor() : QColor(value);
}

// Tags that end a cell's content: the next cell, a row or section, or the table itself, so a cell
// whose </td> is left out still ends.
bool ends_cell(const html::Tag& tag) {
    return tag.name == QLatin1String("td") || tag.name == QLatin1String("th") ||
           tag.name == QLatin1String("tr") || tag.name == QLatin1String("table") ||
           tag.name == QLatin1String("thead") || tag.name == QLatin1String("tbody");
}

} // namespace

// Index bit 0 is bold and bit 1 italic, matching font_index(). The fonts and metrics must exist
// before read(), because measuring each cell already calls advance().
PageTable::PageTable(QStringView html, const QFont& font) {
    for (int i = 0; i < 4; ++i) {
        fonts_[i] = font;
        fonts_[i].setBold(i & 1);
        fonts_[i].setItalic(i & 2);
        metrics_.emplace_back(fonts_[i]);
    }
    read(html);
}

void PageTable::read(QStringView html) {
    // Only a first tag named table gives the table's own attributes; otherwise they keep their
    // defaults and the rows are still read.
    html::Tag tag = html::next_tag(html, 0);
    if (tag.name == QLatin1String("table")) {
        width_percent_ = html::percent(tag.attribute(QStringLiteral("width")));
        centered_ = tag.attribute(QStringLiteral("align")) == QLatin1String("center");
        border_ = tag.attribute(QStringLiteral("border")).toInt() > 0;
        if (tag.has(QStringLiteral("cellpadding")))
            padding_ = tag.attribute(QStringLiteral("cellpadding")).toDouble();
        summary_ = tag.attribute(QStringLiteral("summary")).simplified();
    }
    // Room for every cell at once: a table of ten thousand rows is not
    // moved again and again as it grows.
    qsizetype cells = 0;
    // Counts "<td" and "<th" in any case; "<thead" matches too, so the count can run over, which
    // only reserves a little more.
    for (qsizetype at = html.indexOf(u'<'); at >= 0; at = html.indexOf(u'<', at + 1)) {
        const QStringView name = html.mid(at + 1, 2);
        cells += name.compare(u"td", Qt::CaseInsensitive) == 0 ||
                 name.compare(u"th", Qt::CaseInsensitive) == 0;
    }
    cells_.reserve(size_t(cells));
    length_ = html.size();
    bool in_head = false;
    bool body_seen = false;
    QString raw; // a cell's content, its capacity kept from cell to cell
    while (!tag.name.isEmpty()) {
        // A caption is taken only before the first row; its HTML runs to "</caption" or, if
        // unclosed, to the end, and reading resumes from there.
        if (tag.name == QLatin1String("caption") && !tag.closing && rows_.isEmpty()) {
            const qsizetype close =
                html::index_of_tag_text(html, QLatin1String("</caption"), tag.end);
            const qsizetype stop = close < 0 ? html.size() : close;
            caption_html_ = html.mid(tag.end, stop - tag.end).trimmed().toString();
            tag = html::next_tag(html, stop);
            continue;
        }
        // Rows count as header rows only inside <thead> and before any body row, so the header
        // rows are always rows 0 to header_rows_ - 1, which header_height() sums.
        if (tag.name == QLatin1String("thead")) {
            in_head = !tag.closing;
        } else if (tag.name == QLatin1String("tr") && !tag.closing) {
            Row row;
            row.background = color(tag.attribute(QStringLiteral("bgcolor")));
            // The row's cells are the ones appended to cells_ from here on.
            row.first = qsizetype(cells_.size());
            rows_.append(row);
            if (in_head && !body_seen)
                ++header_rows_;
            else
                body_seen = true;
        } else if ((tag.name == QLatin1String("td") || tag.name == QLatin1String("th")) &&
                   !tag.closing && !rows_.isEmpty()) {
            // Reached only inside a row. A <th> starts bold and centred and marks the cell as a
            // header.
            const bool caption = tag.name == QLatin1String("th");
            const html::Attributes attributes = tag.attributes();
            const auto attribute = [&](QStringView name) {
                return html::attribute(attributes, name);
            };
            Cell cell;
            cell.bold = caption;
            cell.header = caption;
            cell.align = alignment(attribute(u"align"), caption ? Qt::AlignHCenter : Qt::AlignLeft);
            CellLook look;
            look.background = color(attribute(u"bgcolor"));
            // A missing, zero or negative colspan gives a span of 1.
            cell.span = std::max(1, attribute(u"colspan").toInt());
            look.percent = html::percent(attribute(u"width"));
            look.min_height = attribute(u"height").toDouble();
            // Only cells with a colour, width or height get a CellLook, which keeps Cell small;
            // otherwise look stays -1.
            if (look.background.isValid() || look.percent != 0 || look.min_height != 0) {
                cell.look = int(looks_.size());
                looks_.push_back(look);
            }
            const bool nowrap = attribute(u"style").contains(QLatin1String("nowrap"));
            // The content: text runs between the tags up to the cell's end.
            raw.resize(0);
            // Gathers the text between inner tags up to a tag that ends the cell, or up to the end
            // of the html. That tag becomes the current one so the outer loop handles it, e.g. the
            // next <td> when </td> is left out.
            qsizetype pos = tag.end;
            for (;;) {
                const html::Tag inner = html::next_tag(html, pos);
                const qsizetype stop = inner.name.isEmpty() ? html.size() : inner.begin;
                raw += html.mid(pos, stop - pos);
                if (inner.name.isEmpty() || ends_cell(inner)) {
                    tag = inner;
                    break;
                }
                // A <b> or <i> anywhere in the cell makes the whole cell bold or italic; a closing
                // tag never turns it off.
                if (inner.name == QLatin1String("b") || inner.name == QLatin1String("strong"))
                    cell.bold = cell.bold || !inner.closing;
                else if (inner.name == QLatin1String("i") || inner.name == QLatin1String("em"))
                    cell.italic = cell.italic || !inner.closing;
                else if (inner.name == QLatin1String("br"))
                    raw += line_break;
                pos = inner.end;
            }
            // The text goes straight to the end of texts_.
            const qsizetype from = texts_.size();
            html::append_text_of(raw, texts_);
            const QStringView added = QStringView(texts_).mid(from);
            // With line breaks the text is rebuilt, each line trimmed and joined with '\n'.
            // Without them the cell points into the trimmed part of what was appended, copying
            // nothing: an added "  12 " gives text_from = from + 2 and text_size 2.
            if (added.contains(line_break)) {
                QStringList lines = added.toString().split(line_break);
                for (QString& line : lines)
                    line = line.trimmed();
                texts_.truncate(from);
                texts_ += lines.join(u'\n');
                cell.text_from = from;
                cell.text_size = int(texts_.size() - from);
            } else {
                const QStringView trimmed = added.trimmed();
                cell.text_from = from + (trimmed.data() - added.data());
                cell.text_size = int(trimmed.size());
            }
            // Measured now, while the cell's text is at hand; lay_out() later only compares these
            // widths.
            measure(cell, nowrap);
            cells_.push_back(std::move(cell));
            ++rows_.last().count;
            // A closing </td> or </th> is stepped over; any other ending tag is left for the outer
            // loop without advancing.
            if (tag.closing && (tag.name == QLatin1String("td") || tag.name == QLatin1String("th")))
                tag = html::next_tag(html, tag.end);
            continue;
        }
        // length_ marks where the table ends so the caller can go on after it; if the table is not
        // closed it stays at the whole html.
        if (tag.name == QLatin1String("table") && tag.closing) {
            length_ = tag.end;
            break;
        }
        tag = html::next_tag(html, tag.end);
    }
    // The column count is the widest row, counted in spans: a row of cells spanning 2 and 1 makes
    // 3.
    for (const Row& row : rows_) {
        int width = 0;
        for (const Cell& cell : cells_of(row))
            width += cell.span;
        columns_ = std::max(columns_, width);
    }
    caption_rows_ = header_rows_;
    // Without a <thead>, the leading rows made only of <th> cells are the caption rows; an empty
    // row stops the count.
    if (caption_rows_ == 0)
        while (caption_rows_ < rows_.size() && rows_.at(caption_rows_).count > 0 &&
               std::ranges::all_of(cells_of(rows_.at(caption_rows_)),
                                   [](const Cell& cell) { return cell.header; }))
            ++caption_rows_;
    // The first column names the rows when some header row starts with a one-column cell that has
    // text.
    for (int r = 0; r < header_rows_ && !names_rows_; ++r) {
        const std::span<const Cell> cells = cells_of(rows_.at(r));
        names_rows_ = !cells.empty() && cells.front().span == 1 && cells.front().text_size > 0;
    }
}

namespace {

// The characters of figures and dates ("-1234.5", "12%", "2024-05-01 10:30:00").
constexpr char16_t figure_characters[] = u"0123456789.,-+:%/ ";

// True when c is one of figure_characters; the length leaves out the string's terminating null.
bool is_figure(QChar c) {
    return std::char_traits<char16_t>::find(figure_characters, std::size(figure_characters) - 1,
                                            c.unicode());
}

} // namespace

// Worked out once per font and cached. Each figure character's advance is measured, then every
// ordered pair together. Any pair whose advance differs from the sum of its two widths turns the
// fast path off for that font. All figure characters are ASCII, so width[128] holds them.
bool PageTable::figures_add_up(int font) {
    Figures& figures = figures_[size_t(font)];
    if (figures.checked)
        return figures.add_up;
    figures.checked = true;
    const QFontMetricsF& metrics = metrics_[size_t(font)];
    const QStringView characters(figure_characters, std::size(figure_characters) - 1);
    for (QChar c : characters)
        figures.width[c.unicode()] = metrics.horizontalAdvance(QString(c));
    figures.add_up = true;
    for (QChar a : characters)
        for (QChar b : characters)
            if (metrics.horizontalAdvance(QString(a) + b) !=
                figures.width[a.unicode()] + figures.width[b.unicode()])
                figures.add_up = false;
    return figures.add_up;
}

qreal PageTable::advance(int font, const QString& text) {
    // A figure or a date (most are found once in a report) is added up
    // character by character where the font sets no two of them closer or
    // further apart than their own widths; other texts are shaped, once each.
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(), is_figure) &&
        figures_add_up(font)) {
        const Figures& figures = figures_[size_t(font)];
        qreal width = 0;
        for (QChar c : text)
            width += figures.width[c.unicode()];
        return width;
    }
    // The key is a copy of its own because text is often a raw view into texts_, which keeps
    // growing while cells are read and could leave such a key pointing at freed memory.
    auto it = advances_[font].constFind(text);
    if (it == advances_[font].cend())
        it = advances_[font].insert(QString(text.constData(), text.size()), // its own copy
                                    metrics_[size_t(font)].horizontalAdvance(text));
    return it.value();
}

void PageTable::measure(Cell& cell, bool nowrap) {
    const int font = font_index(cell);
    const QString text = text_of(cell);
    // A single line that cannot wrap, because of nowrap or because it has no space, is one piece,
    // so its natural and narrowest widths are equal.
    if (!text.contains(u'\n') && (nowrap || !text.contains(u' '))) {
        cell.natural = cell.narrowest = advance(font, text);
        return;
    }
    // Otherwise natural is the widest line and narrowest the widest space-separated word. With
    // nowrap the narrowest is the widest line, so lay_out() never squeezes it below that.
    for (const QString& line : text.split(u'\n')) {
        cell.natural = std::max(cell.natural, advance(font, line));
        if (!nowrap)
            for (const QString& word : line.split(u' ', Qt::SkipEmptyParts))
                cell.narrowest = std::max(cell.narrowest, advance(font, word));
    }
    if (nowrap)
        cell.narrowest = cell.natural;
}

void PageTable::lay_out(qreal available) {
    // At least one column, so an empty table still gets two column edges.
    const int n = std::max(columns_, 1);
    // natural: the widest line of the column; lines: the widest line of its
    // figures (captions left out), kept whole before captions are wrapped.
    QList<qreal> natural(n, 0), lines(n, 0), minimum(n, 0), asked(n, 0);
    for (int r = 0; r < rows_.size(); ++r) {
        int c = 0;
        for (const Cell& cell : cells_of(rows_.at(r))) {
            // Only one-column cells set a column's widths; cells that span several are left to fit
            // the columns they cover. The first width="N%" found in a column is the one kept.
            if (cell.span == 1 && c < n) {
                natural[c] = std::max(natural[c], cell.natural + 2 * padding_);
                // lines leaves out header rows, so the first shrinking pass below can wrap
                // captions while keeping body figures whole.
                if (r >= header_rows_)
                    lines[c] = std::max(lines[c], cell.natural + 2 * padding_);
                minimum[c] = std::max(minimum[c], cell.narrowest + 2 * padding_);
                if (look_of(cell).percent > 0 && asked[c] == 0)
                    asked[c] = look_of(cell).percent;
            }
            c += cell.span;
        }
    }
    qreal natural_sum = 0;
    for (qreal w : natural)
        natural_sum += w;
    // With width="N%" the table takes that share of the available width; otherwise it takes its
    // natural width, capped at the available width.
    const qreal target =
        width_percent_ > 0 ? available * width_percent_ / 100 : std::min(available, natural_sum);
    QList<qreal> width(n);
    for (int c = 0; c < n; ++c)
        width[c] = asked[c] > 0 ? std::max(minimum[c], target * asked[c] / 100) : natural[c];
    qreal sum = 0;
    for (qreal w : width)
        sum += w;
    if (sum < target) {
        // The room left goes to the columns without a width of their own,
        // in the measure of their content (or to all alike).
        qreal weight = 0;
        // Example: target 300 with widths 100 (asked), 50 and 50 leaves 100 over, split 50/50 by
        // natural width, giving 100, 100 and 100. When every column asked for a width, or all
        // natural widths are zero, each column gets an equal share.
        for (int c = 0; c < n; ++c)
            weight += asked[c] > 0 ? 0 : natural[c];
        for (int c = 0; c < n; ++c) {
            const qreal share = weight > 0 ? (asked[c] > 0 ? 0 : natural[c] / weight) : 1.0 / n;
            width[c] += (target - sum) * share;
        }
    } else if (sum > target) {
        // Captions wrap first; then every column gives up room in the
        // measure of what it has beyond its widest word.
        for (const bool captions_first : {true, false}) {
            QList<qreal> floor(n);
            qreal slack = 0;
            for (int c = 0; c < n; ++c) {
                floor[c] = captions_first ? std::max(minimum[c], std::min(width[c], lines[c]))
                                          : minimum[c];
                slack += width[c] - floor[c];
            }
            const qreal cut = std::min(sum - target, slack);
            // Each column loses cut in proportion to its own slack; with no slack nothing changes.
            for (int c = 0; c < n; ++c)
                if (slack > 0)
                    width[c] -= (width[c] - floor[c]) * cut / slack;
            sum -= cut;
            // Stops within a hundredth of a pixel of the target, which absorbs rounding.
            if (sum <= target + 0.01)
                break;
        }
    }
    column_x_ = QList<qreal>(n + 1, 0);
    for (int c = 0; c < n; ++c)
        column_x_[c + 1] = column_x_[c] + width[c];
    const qreal total = column_x_[n];
    // When even the widest words exceed the available width, the whole table is drawn smaller by
    // this factor rather than splitting words.
    scale_ = total > available && total > 0 ? available / total : 1;
    // Centring uses the scaled width and never puts the table left of 0.
    offset_ = centered_ ? std::max<qreal>(0, (available - total * scale_) / 2) : 0;

    heights_.resize(rows_.size());
    for (int r = 0; r < rows_.size(); ++r) {
        const std::span<Cell> cells = cells_of(rows_.at(r));
        // Each row is at least one line of the plain font plus padding, empty rows included.
        qreal height = QFontMetricsF(fonts_[0]).lineSpacing() + 2 * padding_;
        int first = 0;
        for (int i = 0; i < int(cells.size()); ++i) {
            Cell& cell = cells[size_t(i)];
            const qreal inner = cell_width(r, i, first) - 2 * padding_;
            const QFontMetricsF metrics(font_of(cell));
            // A cell wraps when its widest line is wider than its column's inner width; the
            // hundredth absorbs rounding. Wrapped text is measured by word-wrapping it into that
            // width with a height that never limits it; otherwise each '\n' adds a line.
            cell.wraps = cell.natural > inner + 0.01;
            const qreal text_height =
                cell.wraps ? metrics
                                 .boundingRect(QRectF(0, 0, std::max<qreal>(inner, 1), 1e6),
                                               Qt::TextWordWrap | cell.align, text_of(cell))
                                 .height()
                           : metrics.lineSpacing() * (text_of(cell).count(u'\n') + 1);
            height = std::max({height, text_height + 2 * padding_, look_of(cell).min_height});
        }
        heights_[r] = height;
    }
}

// first_column carries the running column from call to call, so a row's cells must be asked for in
// order from index 0, which resets it. Both edges are clamped to the last one, so a span past the
// table's columns reaches only its right edge.
qreal PageTable::cell_width(int row, int cell_index, int& first_column) const {
    if (cell_index == 0)
        first_column = 0;
    const Cell& cell = cells_of(rows_.at(row))[size_t(cell_index)];
    const int last = int(column_x_.size()) - 1;
    const int from = std::min(first_column, last);
    const int to = std::min(first_column + cell.span, last);
    first_column += cell.span;
    return column_x_.at(to) - column_x_.at(from);
}

// Rows 0 to header_rows_ - 1, summed as painted, scale included.
qreal PageTable::header_height() const {
    qreal h = 0;
    for (int r = 0; r < header_rows_; ++r)
        h += row_height(r);
    return h;
}

void PageTable::paint_text(QPainter& painter, const Cell& cell, const QRectF& box) const {
    const QFont& font = font_of(cell);
    // The font is set only when it differs, because neighbouring cells mostly share one.
    if (painter.font() != font)
        painter.setFont(font);
    const QRectF inner = box.adjusted(padding_, padding_, -padding_, -padding_);
    const QString text = text_of(cell);
    // Wrapped or multi-line text goes through Qt's word-wrapping layout. A single line is placed
    // by hand with the width already measured in cell.natural, so it is not measured again.
    if (cell.wraps || text.contains(u'\n')) {
        painter.drawText(inner, int(cell.align | Qt::AlignVCenter | Qt::TextWordWrap), text);
        return;
    }
    const QFontMetricsF metrics(font);
    qreal x = inner.left();
    if (cell.align & Qt::AlignRight)
        x = inner.right() - cell.natural;
    else if (cell.align & Qt::AlignHCenter)
        x = inner.left() + (inner.width() - cell.natural) / 2;
    // The baseline centres the font's height in the box: the top plus half the spare height, then
    // down by the ascent.
    const qreal baseline = inner.top() + (inner.height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPointF(x, baseline), text);
}

// Calls paint(cell, box, row number) for every cell of rows first to last - 1,
// the first row's top at 0.
template <class Paint> void PageTable::each_cell(int first, int last, Paint&& paint) const {
    qreal top = 0;
    // Rows past the table's end are skipped; boxes are unscaled and the caller applies the scale.
    for (int r = first; r < last && r < rows_.size(); ++r) {
        const std::span<const Cell> cells = cells_of(rows_.at(r));
        int column = 0;
        for (int i = 0; i < int(cells.size()); ++i) {
            // The left edge is read before cell_width() moves column on to the next cell.
            const qreal left = column_x_.at(std::min<int>(column, int(column_x_.size()) - 1));
            const qreal width = cell_width(r, i, column);
            paint(cells[size_t(i)], QRectF(left, top, width, heights_.at(r)), r);
        }
        top += heights_.at(r);
    }
}

void PageTable::paint_rows(QPainter& painter, qreal y, int first, int last) const {
    // Backgrounds, then the rules, then the texts: a few changes of pen for
    // a whole page, not several for each cell.
    painter.save();
    // Boxes are in unscaled table coordinates; translating by offset_ and y and then scaling puts
    // them where row_height() and header_height() say.
    painter.translate(offset_, y);
    painter.scale(scale_, scale_);
    each_cell(first, last, [&](const Cell& cell, const QRectF& box, int r) {
        const QColor& row_background = rows_.at(r).background;
        const QColor& own = look_of(cell).background;
        // A cell's own colour wins over its row's; with neither, nothing is filled.
        const QColor& background = own.isValid() ? own : row_background;
        if (background.isValid())
            painter.fillRect(box, background);
    });
    if (border_) {
        // Each row's top rule and the left edge of each cell, the right edge
        // of its last cell; the bottom rule once under the last row.
        QList<QLineF> rules;
        int previous = -1;
        QRectF last_box;
        each_cell(first, last, [&](const Cell&, const QRectF& box, int r) {
            // On each new row: the right edge of the previous row's last cell, then a rule across
            // the whole table width along the new row's top.
            if (r != previous) {
                if (previous >= 0)
                    rules << QLineF(last_box.topRight(), last_box.bottomRight());
                rules << QLineF(QPointF(0, box.top()), QPointF(column_x_.last(), box.top()));
                previous = r;
            }
            rules << QLineF(box.topLeft(), box.bottomLeft());
            last_box = box;
        });
        // After the last row come its last cell's right edge and the bottom rule, which close the
        // table whatever range of rows was painted.
        if (previous >= 0)
            rules << QLineF(last_box.topRight(), last_box.bottomRight())
                  << QLineF(QPointF(0, last_box.bottom()),
                            QPointF(column_x_.last(), last_box.bottom()));
        // The pen width is in scaled table units, so a table drawn smaller gets thinner rules.
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.75));
        painter.drawLines(rules);
    }
    painter.setPen(Qt::black);
    each_cell(first, last, [&](const Cell& cell, const QRectF& box, int) {
        if (cell.text_size > 0)
            paint_text(painter, cell, box);
    });
    painter.restore();
}

void PageTable::add_items(QList<PageItem>& items, int parent, qreal y, int first, int last,
                          int& page_row) const {
    // Maps an unscaled box onto the page the same way paint_rows() transforms it.
    auto on_page = [&](const QRectF& box) {
        return QRectF(offset_ + box.left() * scale_, y + box.top() * scale_, box.width() * scale_,
                      box.height() * scale_);
    };
    int current = -1;
    int column = 0;
    each_cell(first, last, [&](const Cell& cell, const QRectF& box, int r) {
        // page_row moves on once at each change of row and once after the last row, so it ends
        // past the rows added and the next call carries on. E.g. page_row 3 and two rows: the
        // items get rows 3 and 4, and page_row ends at 5.
        if (r != current) {
            if (current >= 0)
                ++page_row;
            current = r;
            column = 0;
        }
        const QString in_place = text_of(cell);
        // text_of() points into texts_, which lives no longer than the table, while the items may
        // outlive it. Newlines become spaces for assistive tools.
        QString text(in_place.constData(), in_place.size()); // the item's own
        text.replace(u'\n', u' ');
        // Rows before caption_rows_ become Caption items, the rest Cell items.
        PageItem item{r < caption_rows_ ? PageItem::Caption : PageItem::Cell, text, on_page(box),
                      parent};
        item.row = page_row;
        item.column = column;
        // The span is clamped to the columns left, and is at least 1.
        item.span = std::max(1, std::min(cell.span, columns_ - column));
        items.append(item);
        column += cell.span;
    });
    if (current >= 0)
        ++page_row;
}

// Rows are joined by '\n' and the cells within a row by tabs.
QString PageTable::plain_text() const {
    QStringList lines;
    for (const Row& row : rows_) {
        QStringList cells;
        for (const Cell& cell : cells_of(row))
            cells << text_of(cell);
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n');
}

} // namespace report
