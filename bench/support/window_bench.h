#pragma once
// Benchmarks that show the program's windows run them offscreen, unless a
// platform is chosen, with every message box answered by the test seam.
#include "platform/ui/dialogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>

namespace bench {

// Call before the QApplication is made.
inline void prepare_windows() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::seam::set_test_mode(true);
}

// Returns once a window just shown is on the screen and painted with what
// it holds, as the golfer first sees it (the minute only guards against a
// window that never shows).
inline void wait_until_painted(QWidget* window) {
    const QDeadlineTimer guard(60000);
    while ((!window->windowHandle() || !window->windowHandle()->isExposed()) && !guard.hasExpired())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents(); // the layouts put off until now
    window->repaint();
}

} // namespace bench
