#pragma once
#include <QScrollArea>

class QAction;

namespace report {

class ReportPages;

// The pages of a report on screen, one under the other, at a zoom that
// scales everything on them alike. Ctrl and the mouse wheel zoom in and out
// around the point under the pointer; Ctrl++ and Ctrl+- (the platform's zoom keys, and
// the keyboard's own zoom keys) zoom around the middle of the view, Ctrl+0 comes back to the
// report's starting zoom. Home and End (Ctrl+Home and Ctrl+End too) go to the
// first and the last page.
//
// The page under the middle of the view (the first page at the top, the last
// at the bottom) is the one assistive tools read (platform/report/
// page_access.h), named "Page 2 of 7" ("Page 2 de 7"). While the view has the
// keyboard, that page takes the tools' focus when the view gets it and each
// time another page comes under the middle (keys, scrolling, zoom, the pages
// laid out again), so a screen reader speaks its name: once a move is over,
// and only when the page (or the count) changed.
class PageView : public QScrollArea {
    Q_OBJECT
public:
    explicit PageView(const ReportPages& pages, QWidget* parent = nullptr);

    const ReportPages& pages() const { return pages_; }

    // 1 is the page at its size (96 pixels to the inch); kept within 0.25 to 4.
    void set_zoom(qreal zoom);
    qreal zoom() const { return zoom_; }
    // The report's own zoom, the one Ctrl+0 comes back to; sets the zoom too.
    void set_starting_zoom(qreal zoom);
    qreal starting_zoom() const { return starting_zoom_; }
    // Multiplies the zoom by factor, the point at anchor (on the viewport)
    // staying where it is.
    void zoom_by(qreal factor, const QPointF& anchor);

    // The widget the pages are painted on.
    QWidget* canvas() const { return widget(); }
    // The page under the middle of the view.
    int current_page() const { return current_page_; }
    // Where a rectangle of a page's printable area (pixels at 96 to the
    // inch) is on the canvas at the zoom shown.
    QRectF on_canvas(int page, const QRectF& rect) const;
    // The whole sheet of a page, on the same terms.
    QRectF sheet(int page) const;

    // The pages were laid out again (on other paper).
    void pages_changed();

    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    QAction* zoomResetAction = nullptr;

signals:
    void current_page_changed(int page);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void resize_canvas();
    void follow_current_page();
    // Tells assistive tools of the page now shown, unless a move is still
    // under way (held).
    void settle();

    const ReportPages& pages_;
    qreal zoom_ = 1;
    qreal starting_zoom_ = 1;
    int current_page_ = 0;
    int held_ = 0;      // moves under way that settle at their end
    int page_read_ = 0; // the page the tools were given
    QString page_told_; // its name when they were last told
};

} // namespace report
