#pragma once
#include "conduit-config/wizard_page.h"

// Step 6 (optional): PDB files and source modules for chosen tables of the
// new descriptor.
class stepAutoFiles : public WizardPage {
    Q_OBJECT
public:
    stepAutoFiles();
};
