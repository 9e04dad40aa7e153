#pragma once
#include "conduit-config/wizard_page.h"

#include "conduit-config/core/mdlExportTypes.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace data {
class Connection;
}

// Step 6 (optional): PDB files and source modules for chosen tables of the
// new descriptor, written into a folder the user picks.
class stepAutoFiles : public WizardPage {
    Q_OBJECT
public:
    stepAutoFiles();

    QPlainTextEdit* Text2; // the sidebar
    std::array<QLabel*, 2> Label4{};
    QListWidget* lstTablesforPDB;
    QPushButton* cmdSelAllPDB;
    QPushButton* cmdClearAllPDB;
    QListWidget* lstTablesforCode;
    QPushButton* cmdSelAllCode;
    QPushButton* cmdClearAllCode;
    QLabel* Label1;
    QPushButton* cmdCreate;

    // True while Create works: the page then takes no clicks and cannot be
    // closed.
    bool creating() const { return creating_; }

    void Form_Load() override;
    void lstTablesforPDB_Click();
    void lstTablesforCode_Click();
    void cmdSelAllPDB_Click();
    void cmdClearAllPDB_Click();
    void cmdSelAllCode_Click();
    void cmdClearAllCode_Click();
    void cmdCreate_Click();

protected:
    bool accepts_navigation() const override { return !creating_; }

private:
    static bool AllFieldsKnown(const tExportParams& params);
    static bool IsKnownFieldType(qint16 type_code);

    void check_changes();
    // Writes the chosen files of the table at position i; false when one of
    // them could not be made.
    bool create_files(data::Connection& db, int i, const QString& folder);
    void set_busy(bool busy);

    bool creating_ = false;
    QList<QWidget*> disabled_while_creating_;
};
