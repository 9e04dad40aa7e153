#pragma once
#include "conduit-config/wizard_page.h"

class QListWidget;

// Step 3: the tables and views of the data source to synchronise.
class stepTables : public WizardPage {
    Q_OBJECT
public:
    stepTables();

    QLabel* Label1;
    QListWidget* lstTables; // a check box on every entry

    void Form_Load() override;
    void lstTables_Click();
    void lstTables_ItemCheck(int index);
    // Rebuilds gConduit.Tables from the checked entries.
    void SaveTables();

protected:
    bool store_step() override;
};
