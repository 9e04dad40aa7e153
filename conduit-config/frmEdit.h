#pragma once
#include "conduit-config/core/mdlTypes.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

// The descriptor editor: every setting of the current descriptor gConduit
// but its name, written into gConduit as it changes; OK stores it.
class frmEdit : public QWidget {
    Q_OBJECT
public:
    // The editor of this run; created and loaded (Form_Load) when it does
    // not exist. OK, Cancel and closing unload it, so the next access starts
    // from the design state.
    static frmEdit& instance();
    static bool exists();
    void unload();

    // Fills the window from gConduit and shows it modally; returns once it
    // has been closed. The list window has set and locked txtConduitName.
    void EditEntry();

    QLineEdit* txtConduitName;
    QLineEdit* txtCreatorID;
    QComboBox* cmbODBC;
    QListWidget* lstPDBs;
    QTabBar* tabMain;
    QLineEdit* txtLogFile;
    QPushButton* btnBrowseforLogFile;
    QLineEdit* txtBeforeAction;
    QLineEdit* txtAfterAction;
    QPushButton* cmdGenerateBatch;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnHelp;
    QLabel* Picture1;

    QGroupBox* fraBasic;
    QComboBox* cmbSyncType;
    QLabel* lblEnglish;
    QListWidget* lstFields;

    QGroupBox* fraAdvanced;
    QCheckBox* chkDiscardArchives;
    QCheckBox* chkDiscardConflicts;
    QPlainTextEdit* txtDSNSQL;
    QPlainTextEdit* txtSyncSQL;

    // Index in gConduit.Tables of the table whose settings are shown, or -1.
    qint32 mCurTable = -1;

    void RefreshTableList();
    void RefreshFieldsList();
    void RefreshEnglish();
    // Index of the first entry of that name (case-sensitive), or -1.
    static int FindTableIndex(const QString& table_name,
                              const BasedArray<mdlTypes::tTable>& tables);

    void Form_Load();
    void Form_QueryUnload();
    void btnOK_Click();
    void btnCancel_Click();
    void btnHelp_Click();
    void btnBrowseforLogFile_Click();
    void chkDiscardArchives_Click();
    void chkDiscardConflicts_Click();
    void cmbODBC_Click();
    void cmbSyncType_Click();
    void cmdGenerateBatch_Click();
    void lstFields_Click();
    void lstPDBs_Click();
    void tabMain_Click();
    void txtConduitName_Change();
    void txtCreatorID_Change();
    void txtLogFile_Change();
    void txtBeforeAction_Change();
    void txtAfterAction_Change();
    void txtDSNSQL_Change();
    void txtSyncSQL_Change();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit frmEdit(QWidget* parent = nullptr);
    ~frmEdit() override;
    void build();
    void connect_handlers();
    void discard_flag_changed(QCheckBox* box, bool mdlTypes::tTable::*flag, const char* procedure);
    void lstPDBs_check_changed(QListWidgetItem* item);
    bool keys_missing();
    bool batch_value_refused();
    void show_list_window();

    bool unloading_ = false;
};
