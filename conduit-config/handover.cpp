#include "conduit-config/handover.h"

#include "conduit-config/frmMain.h"

namespace handover {

// The editor takes this over.
void OpenConduitEditor(frmMain&) {}

} // namespace handover
