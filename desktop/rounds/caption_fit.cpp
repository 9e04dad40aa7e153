/*
 * Makes captions fit a window laid out for a narrower font, and makes grid headings fit their
 * columns. fit_captions works in two passes over root: first each frame's title is shrunk, then
 * each unwrapped label, check box and option button is widened toward the next control on its line
 * and, if still too narrow, has its font stepped down half a point at a time to a 6-point floor.
 * The grid helpers measure each heading in bold with the header's margins on both sides.
 * fit_header_captions widens columns to that width, and share_grid_width takes back width in
 * proportion to what each column can spare above its need.
 */
#include "desktop/rounds/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>

namespace caption_fit {

namespace {

constexpr double smallest_point_size = 6.0;
// title_width adds this on each side, so a title needs its text advance plus 16 pixels.
constexpr int title_margin = 8; // beside a frame's title, each side

// Only labels and buttons have a caption; any other widget gives an empty text, which makes fit
// leave it alone.
QString caption_of(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    return QString();
}

// The width the caption needs with the widget's current font.
int needed_width(const QWidget* w) {
    // For a label, the text advance plus the widget's own frame and margins (its width minus its
    // contents width); a button's size hint already counts its indicator and spacing.
    if (qobject_cast<const QLabel*>(w))
        return w->fontMetrics().horizontalAdvance(caption_of(w)) +
               (w->width() - w->contentsRect().width());
    return w->sizeHint().width();
}

// The room to the right of w: up to the nearest sibling on its line, or the
// parent's inner edge.
int room_for(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    // QRect::right() is inclusive, hence the + 1 to reach the first pixel past the inner edge.
    int right = parent->contentsRect().right() + 1;
    const QRect g = w->geometry();
    for (const QObject* o : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(o);
        if (!sibling || sibling == w || sibling->isWindow())
            continue;
        const QRect s = sibling->geometry();
        // A sibling limits w only when it starts to the right of w's left edge and overlaps w
        // vertically, so controls above, below or to the left never count.
        if (s.left() > g.left() && s.top() < g.bottom() && s.bottom() > g.top())
            right = std::min(right, s.left());
    }
    // Never less than w's current width, so the resize in fit can widen a widget but never narrow
    // it.
    return std::max(right - g.left(), g.width());
}

void fit(QWidget* w) {
    if (caption_of(w).isEmpty() || needed_width(w) <= w->width())
        return;
    const int room = room_for(w);
    // Widened only as far as the room allows: a caption needing 120 pixels with 100 of room gets
    // 100, and the loop below shrinks the font for the rest.
    w->resize(std::min(needed_width(w), room), w->height());
    QFont font = w->font();
    // needed_width is measured again after each step, so the loop stops at the first size that
    // fits or at 6 points, even if the caption is still cut. A font sized in pixels reports a
    // point size of -1 and is never shrunk.
    while (needed_width(w) > w->width() && font.pointSizeF() > smallest_point_size) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        w->setFont(font);
    }
}

// A frame's title takes a smaller font where it is too long for the frame;
// the controls inside keep the frame's first font.
void fit_title(QGroupBox* frame) {
    const QString title = frame->title();
    if (title.isEmpty() || title_width(frame) <= frame->width())
        return;
    const QFont original = frame->font();
    // Children that do not have a font of their own are given the frame's current font before it
    // shrinks, so they stop inheriting it and keep their size.
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->testAttribute(Qt::WA_SetFont))
            child->setFont(original);
    QFont font = original;
    while (title_width(frame) > frame->width() && font.pointSizeF() > smallest_point_size) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        frame->setFont(font);
    }
}

} // namespace

int title_width(const QGroupBox* frame) {
    return frame->fontMetrics().horizontalAdvance(frame->title()) + 2 * title_margin;
}

void fit_captions(QWidget* root) {
    // Frames come first, so their children's fonts are pinned before any label inside is measured
    // and fitted.
    for (QGroupBox* frame : root->findChildren<QGroupBox*>())
        fit_title(frame);
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Word-wrapped labels are skipped because they wrap to more lines instead of needing more
        // width.
        if (qobject_cast<QLabel*>(w) && !static_cast<QLabel*>(w)->wordWrap())
            fit(w);
        else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            fit(w);
    }
}

int heading_width(const QTableView& grid, int column) {
    const QHeaderView* header = grid.horizontalHeader();
    const QAbstractItemModel* model = grid.model();
    if (!model)
        return 0;
    QFont bold = header->font();
    bold.setBold(true);
    // PM_HeaderMargin is the margin on one side of a heading, so it is doubled.
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QString caption = model->headerData(column, Qt::Horizontal).toString();
    return QFontMetrics(bold).horizontalAdvance(caption) + margin;
}

void fit_header_captions(QTableView& grid) {
    const QAbstractItemModel* model = grid.model();
    if (!model)
        return;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid.isColumnHidden(c))
            continue;
        const int needed = heading_width(grid, c);
        if (grid.columnWidth(c) < needed)
            grid.setColumnWidth(c, needed);
    }
}

void share_grid_width(QTableView& grid, const QMap<int, int>& need) {
    const QAbstractItemModel* model = grid.model();
    if (!model)
        return;
    const QHeaderView* rows = grid.verticalHeader();
    // The room always keeps space for a vertical scroll bar, even when none is shown, and leaves
    // out the row header only when that header is hidden.
    const int room = grid.width() - 2 * grid.frameWidth() -
                     (rows->isHidden() ? 0 : rows->sizeHint().width()) -
                     grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    int total = 0, spare = 0;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!grid.isColumnHidden(c)) {
            total += grid.columnWidth(c);
            // A column missing from need counts its own width as its need, so it has nothing to
            // spare and is never narrowed.
            spare += std::max(0, grid.columnWidth(c) - need.value(c, grid.columnWidth(c)));
        }
    const int excess = total - room;
    // Nothing is done when the columns already fit or no column has width to give.
    if (excess <= 0 || spare <= 0)
        return;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid.isColumnHidden(c))
            continue;
        const int own = std::max(0, grid.columnWidth(c) - need.value(c, grid.columnWidth(c)));
        // Each gives its share of the excess, rounded up, never below its need.
        const int cut = std::min(own, int((qint64(excess) * own + spare - 1) / spare));
        grid.setColumnWidth(c, grid.columnWidth(c) - cut);
    }
}

} // namespace caption_fit
