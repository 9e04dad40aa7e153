#include "platform/report/page_view.h"

#include "platform/report/report_pages.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace report {
namespace {

constexpr qreal page_gap = 12;

} // namespace

class PageCanvas : public QWidget {
public:
    PageCanvas(const PageView& view, const ReportPages& pages) : view_(view), pages_(pages) {
        setObjectName(QStringLiteral("pages"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0x90, 0x90, 0x90));
        const qreal zoom = view_.zoom();
        const QPageLayout layout = pages_.page_layout();
        const QRectF paper = layout.fullRectPixels(96);
        const QRectF printable = layout.paintRectPixels(96);
        const qreal left = std::max<qreal>(page_gap, (width() / zoom - paper.width()) / 2);
        for (int i = 0; i < pages_.page_count(); ++i) {
            const qreal top = page_gap + i * (paper.height() + page_gap);
            const QRectF shown(left * zoom, top * zoom, paper.width() * zoom,
                               paper.height() * zoom);
            if (!shown.intersects(event->rect()))
                continue;
            painter.fillRect(shown, Qt::white);
            painter.save();
            painter.scale(zoom, zoom);
            painter.translate(left + printable.left(), top + printable.top());
            pages_.paint_page(painter, i);
            painter.restore();
        }
    }

private:
    const PageView& view_;
    const ReportPages& pages_;
};

PageView::PageView(const ReportPages& pages, QWidget* parent) : QScrollArea(parent), pages_(pages) {
    setObjectName(QStringLiteral("view"));
    setWidget(new PageCanvas(*this, pages));
    setAlignment(Qt::AlignHCenter);
    resize_canvas();
}

void PageView::set_zoom(qreal zoom) {
    zoom_ = std::clamp<qreal>(zoom, 0.25, 4);
    resize_canvas();
    canvas()->update();
}

void PageView::resize_canvas() {
    const QRectF paper = pages_.page_layout().fullRectPixels(96);
    const int count = std::max(pages_.page_count(), 1);
    canvas()->resize(int(std::ceil((paper.width() + 2 * page_gap) * zoom_)),
                     int(std::ceil((page_gap + count * (paper.height() + page_gap)) * zoom_)));
}

void PageView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QScrollArea::wheelEvent(event);
        return;
    }
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        set_zoom(zoom_ * std::pow(1.1, steps));
    event->accept();
}

} // namespace report
