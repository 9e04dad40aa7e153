/*
 * Widens each one-line label under root to fit its text, moves the controls to its right on the
 * same band over by the same amount, then grows each container up to root so it still holds its
 * children.
 */
#include "desktop/statistics/label_fit.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace label_fit {
namespace {

// The needed width is the larger of the size hint and the advance of the text in the label's font.
int needed_width(const QLabel* label) {
    return std::max(label->sizeHint().width(),
                    label->fontMetrics().horizontalAdvance(label->text()));
}

// The two rectangles share a band when their vertical spans overlap, edges included.
bool same_band(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// Grows each container up to root until it holds its children.
void hold_children(QWidget* widget, QWidget* root) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        // childrenRect().right() + 1 is the width the children need. Root gets an 8-pixel margin,
        // the containers between get 4.
        const int right = w->childrenRect().right() + 1;
        if (right > w->width())
            w->resize(right + (w == root ? 8 : 4), w->height());
        if (w == root)
            break;
    }
}

} // namespace

void fit_labels(QWidget* root) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->wordWrap())
            continue;
        const int grow = needed_width(label) - label->width();
        if (grow <= 0)
            continue;
        const QRect old = label->geometry();
        QWidget* parent = label->parentWidget();
        // For example, a label at x 10 and 50 wide whose text needs 70 has grow 20. A sibling at x
        // 80 whose rows overlap the label's moves to x 100.
        for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (sibling != label && sibling->x() > old.left() &&
                same_band(sibling->geometry(), old))
                sibling->move(sibling->x() + grow, sibling->y());
        label->resize(old.width() + grow, old.height());
        hold_children(parent, root);
    }
}

} // namespace label_fit
