#pragma once
#include "conduit-config/wizard_page.h"

// Step 8: the descriptor is stored; OK brings the list window back.
class stepFinish : public WizardPage {
    Q_OBJECT
public:
    stepFinish();

protected:
    void finish() override;
    QString nav_procedure() const override { return "SQConifg.stepFinish.cmdNav_Click"; }
};
