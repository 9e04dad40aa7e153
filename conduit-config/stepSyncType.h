#pragma once
#include "conduit-config/wizard_page.h"

class QComboBox;
class QGroupBox;
class QTreeWidget;

// Step 4: the sync type of each table, stored at once.
class stepSyncType : public WizardPage {
    Q_OBJECT
public:
    stepSyncType();

    QGroupBox* Frame1;
    // Columns "Name:" and "Sync Type:"; each item's tag is its sync-type code
    // and its index (from 1) is the table's index in gConduit.Tables.
    QTreeWidget* lstSyncType;
    QLabel* Label1;
    QComboBox* cmbSyncType;

    static constexpr int TagRole = Qt::UserRole;
    static constexpr int IndexRole = Qt::UserRole + 1;

    void Form_Load() override;
    void lstSyncType_Click();
    void cmbSyncType_Click();
};
