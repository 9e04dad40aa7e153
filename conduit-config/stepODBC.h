#pragma once
#include "conduit-config/wizard_page.h"

class QListWidget;

// Step 2: the ODBC data source, a machine data source or a file data source.
class stepODBC : public WizardPage {
    Q_OBJECT
public:
    stepODBC();

    QLabel* Label1;
    QListWidget* List1;

    void Form_Load() override;
    void List1_Click();

protected:
    bool store_step() override;
    void after_cancel_or_back() override;
};
