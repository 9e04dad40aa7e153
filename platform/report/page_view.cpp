/*
 * Shows a report's pages stacked top to bottom on a canvas inside a scroll area, zoomed by keys or
 * Ctrl+wheel. PageView owns the geometry: sheet() and on_canvas() turn page and printable-area
 * coordinates into canvas pixels, and PageCanvas paints each visible page through them. Each
 * scroll, resize, zoom or change of pages leads to follow_current_page(), which picks the page
 * under the viewport's middle, and to settle(), which updates page access and emits
 * current_page_changed(). The held_ counter makes settle() wait until a zoom or page change has
 * finished, so only the page it ends on is announced.
 */
#include "platform/report/page_view.h"

#include "platform/report/page_access.h"
#include "platform/report/page_canvas.h"
#include "platform/report/report_pages.h"

#include <QAction>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace report {
namespace {

// Unzoomed pixels around and between sheets.
constexpr qreal page_gap = 12;
// One notch of the wheel; a key zooms by two.
constexpr qreal wheel_step = 1.1;
// Two wheel notches: 1.1 × 1.1 = 1.21 per key press.
constexpr qreal key_step = wheel_step * wheel_step;

// Empty bindings and repeats are dropped, since the platform's own zoom bindings may already hold
// the keys added. WindowShortcut makes them work wherever the focus is in the window.
QAction* zoom_action(PageView* view, const QList<QKeySequence>& keys) {
    auto* action = new QAction(view);
    QList<QKeySequence> shortcuts;
    for (const QKeySequence& key : keys)
        if (!key.isEmpty() && !shortcuts.contains(key))
            shortcuts << key;
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    view->addAction(action);
    return action;
}

} // namespace

PageCanvas::PageCanvas(const PageView& view) : view_(view) {
    setObjectName(QStringLiteral("pages"));
    // paintEvent fills the whole rectangle it is given, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0x90, 0x90, 0x90));
    const qreal zoom = view_.zoom();
    const ReportPages& pages = view_.pages();
    for (int i = 0; i < pages.page_count(); ++i) {
        // Pages whose sheet misses the rectangle to repaint are skipped, so a long report costs
        // only the pages in view.
        const QRectF shown = view_.sheet(i);
        if (!shown.intersects(event->rect()))
            continue;
        painter.fillRect(shown, Qt::white);
        painter.save();
        // An empty rect yields the printable area's top-left on the canvas; the page paints in
        // unzoomed pixels from there.
        painter.translate(view_.on_canvas(i, QRectF()).topLeft());
        painter.scale(zoom, zoom);
        pages.paint_page(painter, i);
        painter.restore();
    }
}

PageView::PageView(const ReportPages& pages, QWidget* parent) : QScrollArea(parent), pages_(pages) {
    install_page_access();
    setObjectName(QStringLiteral("view"));
    setAccessibleName(pages.title());
    setWidget(new PageCanvas(*this));
    setAlignment(Qt::AlignHCenter);
    // Key zooms keep the point at the viewport's middle in place.
    const auto middle = [this] { return QPointF(viewport()->rect().center()); };
    // The keyboard's own zoom keys (XF86ZoomIn, XF86ZoomOut) as well.
    zoomInAction = zoom_action(this, QKeySequence::keyBindings(QKeySequence::ZoomIn) +
                                         QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                                             QKeySequence(Qt::CTRL | Qt::Key_Equal),
                                                             QKeySequence(Qt::Key_ZoomIn)});
    zoomOutAction =
        zoom_action(this, QKeySequence::keyBindings(QKeySequence::ZoomOut) +
                              QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Minus),
                                                  QKeySequence(Qt::Key_ZoomOut)});
    zoomResetAction = zoom_action(this, {QKeySequence(Qt::CTRL | Qt::Key_0)});
    connect(zoomInAction, &QAction::triggered, this, [=, this] { zoom_by(key_step, middle()); });
    connect(zoomOutAction, &QAction::triggered, this,
            [=, this] { zoom_by(1 / key_step, middle()); });
    // The factor takes the zoom from its current value back to the starting one.
    connect(zoomResetAction, &QAction::triggered, this,
            [=, this] { zoom_by(starting_zoom_ / zoom_, middle()); });
    resize_canvas();
}

void PageView::set_zoom(qreal zoom) {
    // Clamped to between a quarter and four times.
    zoom_ = std::clamp<qreal>(zoom, 0.25, 4);
    resize_canvas();
    canvas()->update();
}

void PageView::set_starting_zoom(qreal zoom) {
    set_zoom(zoom);
    // The clamped value is stored, so the reset key returns to a zoom set_zoom accepts.
    starting_zoom_ = zoom_;
}

void PageView::zoom_by(qreal factor, const QPointF& anchor) {
    // On its way the zoom may bring another page under the middle for a
    // moment: the tools hear of the page it ends on.
    ++held_;
    // The anchor is in viewport pixels; subtracting the canvas position (negative when scrolled)
    // and dividing by the zoom gives the unzoomed canvas point under it. The scroll bars are then
    // set so the same point lands under the anchor. E.g. zoom 1, anchor y 200, canvas y -300:
    // point y 500, and at zoom 2 the vertical value becomes 1000 - 200 = 800.
    const QPointF point = (anchor - QPointF(canvas()->pos())) / zoom_;
    set_zoom(zoom_ * factor);
    horizontalScrollBar()->setValue(qRound(point.x() * zoom_ - anchor.x()));
    verticalScrollBar()->setValue(qRound(point.y() * zoom_ - anchor.y()));
    --held_;
    settle();
}

QRectF PageView::sheet(int page) const {
    const QRectF paper = pages_.page_layout().fullRectPixels(96);
    // Sheets are centred on the canvas but kept at least one gap from its left edge.
    const qreal left = std::max<qreal>(page_gap, (canvas()->width() / zoom_ - paper.width()) / 2);
    const qreal top = page_gap + page * (paper.height() + page_gap);
    return QRectF(left * zoom_, top * zoom_, paper.width() * zoom_, paper.height() * zoom_);
}

QRectF PageView::on_canvas(int page, const QRectF& rect) const {
    const QPointF printable = pages_.page_layout().paintRectPixels(96).topLeft();
    // rect is in the printable area's unzoomed pixels.
    const QPointF origin = sheet(page).topLeft() + (printable + rect.topLeft()) * zoom_;
    return QRectF(origin, rect.size() * zoom_);
}

void PageView::pages_changed() {
    ++held_;
    resize_canvas();
    --held_;
    canvas()->update();
    // The page's items moved, whatever page is shown now; "Page 1 of 7" may
    // now be "Page 1 of 5".
    const bool moved = current_page_ != page_read_;
    page_read_ = current_page_;
    refresh_page_access(canvas());
    if (moved)
        emit current_page_changed(current_page_);
    settle();
}

void PageView::resize_canvas() {
    const QRectF paper = pages_.page_layout().fullRectPixels(96);
    // At least one sheet's height, so an empty report still gets a canvas.
    const int count = std::max(pages_.page_count(), 1);
    canvas()->resize(int(std::ceil((paper.width() + 2 * page_gap) * zoom_)),
                     int(std::ceil((page_gap + count * (paper.height() + page_gap)) * zoom_)));
    // The scroll range has changed, so the page in view may have changed too.
    follow_current_page();
}

void PageView::follow_current_page() {
    // At the top the first page is shown, at the bottom the last, whatever
    // the zoom shows around the middle.
    const QScrollBar* bar = verticalScrollBar();
    const int last = std::max(pages_.page_count() - 1, 0);
    int page = 0;
    // Example: sheet height 1123 and gap 12 give a pitch of 1135, and an unzoomed middle at 1700
    // gives floor(1694 / 1135) = 1, the second page.
    if (bar->maximum() > bar->minimum() && bar->value() >= bar->maximum()) {
        page = last;
    } else if (bar->value() > bar->minimum()) {
        const qreal pitch = pages_.page_layout().fullRectPixels(96).height() + page_gap;
        const qreal middle = (viewport()->height() / 2.0 - canvas()->y()) / zoom_;
        page = std::clamp(int(std::floor((middle - page_gap / 2) / pitch)), 0, last);
    }
    current_page_ = page;
    settle();
}

void PageView::settle() {
    // Does nothing while a zoom or a page change is under way.
    if (held_ > 0)
        return;
    if (current_page_ != page_read_) {
        page_read_ = current_page_;
        refresh_page_access(canvas());
        emit current_page_changed(current_page_);
    }
    const QString told = pages_.page_count() > 0 ? pages_.page_number(current_page_) : QString();
    // The page's number text can change with no change of page, when only the count changes; only
    // then, and only with focus, is the page focused again for the tools.
    if (told == page_told_)
        return;
    page_told_ = told;
    if (hasFocus())
        focus_page_access(canvas());
}

void PageView::focusInEvent(QFocusEvent* event) {
    QScrollArea::focusInEvent(event);
    // The tools are told of the view's focus after this: the page's comes
    // next, so that it is what they read last.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                focus_page_access(canvas());
        },
        Qt::QueuedConnection);
}

void PageView::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool home_or_end = event->key() == Qt::Key_Home || event->key() == Qt::Key_End;
    // Only Home and End, alone or with Ctrl (the keypad flag ignored), are handled here; every
    // other key scrolls as usual.
    if (!home_or_end || (modifiers != Qt::NoModifier && modifiers != Qt::ControlModifier)) {
        QScrollArea::keyPressEvent(event);
        return;
    }
    // The first page from its top; the last from its top too, or as near
    // as the view scrolls.
    QScrollBar* bar = verticalScrollBar();
    const int last = std::max(pages_.page_count() - 1, 0);
    // End aims at one gap above the last sheet, capped at the scroll range.
    bar->setValue(event->key() == Qt::Key_Home
                      ? bar->minimum()
                      : std::min(bar->maximum(), qRound(sheet(last).top() - page_gap * zoom_)));
    event->accept();
}

void PageView::scrollContentsBy(int dx, int dy) {
    QScrollArea::scrollContentsBy(dx, dy);
    // Every scroll, one made by zoom_by() included, picks the current page again.
    follow_current_page();
}

void PageView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    follow_current_page();
}

void PageView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // A touchpad turns the wheel by less than a notch at a time.
    const qreal notches = event->angleDelta().y() / 120.0;
    if (notches != 0)
        zoom_by(std::pow(wheel_step, notches), event->position());
    // Accepted even when there is no vertical turn, so a Ctrl turn never scrolls.
    event->accept();
}

} // namespace report
