/*
 * A tab bar whose before-hook can veto a click: each change is undone, the hook is asked, and only
 * then is the tab selected again and reported as tab_clicked with a 1-based number.
 */
#include "desktop/rounds/veto_tab_bar.h"

#include <QSignalBlocker>

VetoTabBar::VetoTabBar(QWidget* parent) : QTabBar(parent) {
    connect(this, &QTabBar::currentChanged, this, &VetoTabBar::on_current_changed);
}

bool VetoTabBar::select_tab(int n) {
    setCurrentIndex(n - 1);
    // The return value is false when the hook refused the change.
    return currentIndex() == n - 1;
}

void VetoTabBar::reset_to(int n) {
    const QSignalBlocker block(this);
    setCurrentIndex(n - 1);
    // No hook runs and no tab_clicked is sent; the tab becomes the accepted one.
    accepted_ = currentIndex();
}

void VetoTabBar::on_current_changed(int index) {
    if (reverting_ || index == accepted_)
        return;
    if (accepted_ < 0) { // the first tab added
        accepted_ = index;
        return;
    }
    // While the hook decides, the tab strip still shows the tab it leaves.
    reverting_ = true;
    // Shows the tab being left again, with reverting_ set so this handler ignores the signals its
    // own setCurrentIndex calls cause.
    setCurrentIndex(accepted_);
    reverting_ = false;
    bool cancel = false;
    if (before_)
        before_(cancel);
    if (cancel)
        return;
    reverting_ = true;
    setCurrentIndex(index);
    reverting_ = false;
    accepted_ = index;
    emit tab_clicked(index + 1);
}
