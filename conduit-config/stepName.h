#pragma once
#include "conduit-config/wizard_page.h"

class QLineEdit;

// Step 1: the descriptor's name and the handheld application's Creator ID.
class stepName : public WizardPage {
    Q_OBJECT
public:
    stepName();

    QLabel* lblConduitName;
    QLineEdit* txtConduitName;
    QLabel* lblInstructions_1; // the second instruction text
    QLabel* Label1;
    QLineEdit* txtCreatorID;

    void Form_Load() override;
    void txtConduitName_Change();
    void txtCreatorID_Change();
    void CheckforNext();

protected:
    bool store_step() override;
};
