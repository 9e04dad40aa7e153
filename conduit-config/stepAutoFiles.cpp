#include "conduit-config/stepAutoFiles.h"

stepAutoFiles::stepAutoFiles()
    : WizardPage(6, "stepAutoFiles", "Automated File Creation (optional):", "6/8",
                 "This optional step offers automated creation of Palm databases and code "
                 "modules. See the sidebar for details.") {}
