#include "conduit-config/handover.h"

#include "conduit-config/frmMain.h"

namespace handover {

// The wizard and the editor take these over.
void StartNewConduitWizard(frmMain&) {}

void OpenConduitEditor(frmMain&) {}

void ShowHelp() {}

} // namespace handover
