#pragma once
// Start-up run to a failure: the program does not start, ends with status 1
// and shows one critical message, which starts with `says` and holds the
// driver's words `driver`; no main window is shown. The message goes to
// `shown` for the caller's own checks (which stop when this failed).
#include "desktop/app/MainForm.h"
#include "desktop/app/start_up.h"
#include "desktop/shell/Main_module.h"
#include "platform/ui/dialogs.h"

#include <QtTest>

namespace testsupport {

inline void run_failed_start(const QString& says, const QString& driver, QString& shown) {
    QVERIFY(!Main_module::Main());
    QCOMPARE(Main_module::exit_status(), 1);
    QCOMPARE(ui::seam::shown().size(), 1);
    QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::Critical);
    shown = ui::seam::last_shown();
    QVERIFY2(shown.startsWith(says), qPrintable(shown));
    QVERIFY2(shown.contains(driver), qPrintable(shown));
    QVERIFY(!MainForm::current() || !MainForm::current()->isVisible());
}

} // namespace testsupport
