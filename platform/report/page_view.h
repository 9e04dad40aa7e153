#pragma once
#include <QScrollArea>

namespace report {

class ReportPages;

// The pages of a report on screen, one under the other, at a zoom that
// scales everything on them alike. Ctrl and the mouse wheel zoom in and out.
class PageView : public QScrollArea {
    Q_OBJECT
public:
    explicit PageView(const ReportPages& pages, QWidget* parent = nullptr);

    // 1 is the page at its size (96 pixels to the inch); kept within 0.25 to 4.
    void set_zoom(qreal zoom);
    qreal zoom() const { return zoom_; }
    // The widget the pages are painted on.
    QWidget* canvas() const { return widget(); }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class PageCanvas;
    void resize_canvas();

    const ReportPages& pages_;
    qreal zoom_ = 1;
};

} // namespace report
