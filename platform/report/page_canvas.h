#pragma once
#include <QWidget>

namespace report {

class PageView;

// The widget a page view paints its pages on, at the view's zoom.
class PageCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PageCanvas(const PageView& view);

    const PageView& view() const { return view_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PageView& view_;
};

} // namespace report
