/*
 * Step 8 of the wizard. Its finish action refreshes the list window's descriptors, shows that
 * window, then unloads this page; the refresh comes first so the window appears already holding
 * the new entry.
 */
#include "conduit-config/stepFinish.h"

#include "conduit-config/core/modGeneral2.h"
#include "conduit-config/frmMain.h"

stepFinish::stepFinish()
    : WizardPage(8, "stepFinish", "Finished!", "8/8",
                 "Your Palm Conduit has been created and is ready to be used. If HotSync is "
                 "running, it will need to be restarted to make the conduit available.") {}

void stepFinish::finish() {
    const QString name = nav_procedure();
    modGeneral2::run_step(name, [] { frmMain::instance().RefreshConduits(); });
    modGeneral2::run_step(name, [] { frmMain::instance().show(); });
    modGeneral2::run_step(name, [this] { unload(); });
}
