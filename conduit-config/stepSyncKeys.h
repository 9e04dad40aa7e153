#pragma once
#include "conduit-config/wizard_page.h"

class QGroupBox;
class QListWidget;

// Step 5: the sync-key fields of each table, stored at once.
class stepSyncKeys : public WizardPage {
    Q_OBJECT
public:
    stepSyncKeys();

    QGroupBox* Frame1;
    QLabel* Label1;
    QListWidget* lstTables;
    QLabel* Label2;
    QListWidget* lstFields; // the columns of the selected table, with check boxes

    // Index in gConduit.Tables of the table shown in lstFields.
    int current_table() const { return current_table_; }

    void Form_Load() override;
    void lstTables_Click();
    void RefreshFieldsList();
    void lstFields_Click();

private:
    int current_table_ = 0;
};
