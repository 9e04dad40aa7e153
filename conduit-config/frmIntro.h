#pragma once
#include "conduit-config/wizard_page.h"

class QGroupBox;

// Step 0: what the wizard does and what to prepare before starting.
class frmIntro : public WizardPage {
    Q_OBJECT
public:
    frmIntro();

    QLabel* lblStart;   // "Click next to Next to get started!"
    QLabel* lblSteps;   // which steps are required
    QGroupBox* fraNote; // "Important Note"
    QLabel* lblNote;
};
