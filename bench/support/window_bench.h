#pragma once
// Benchmarks that show the program's windows run them offscreen, unless a
// platform is chosen, with every message box answered by the test seam.
#include "platform/ui/dialogs.h"

#include <QtGlobal>

namespace bench {

// Call before the QApplication is made.
inline void prepare_windows() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::seam::set_test_mode(true);
}

} // namespace bench
