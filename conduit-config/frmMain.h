#pragma once
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The descriptor list window: the stored descriptors with their enabled
// check boxes; New, Configure, Delete, OK and Help.
class frmMain : public QWidget {
    Q_OBJECT
public:
    // The list window of this run; created and loaded (Form_Load) when it
    // does not exist, but not shown.
    static frmMain& instance();
    static bool exists();

    // Hides the window now and destroys it once control returns to the
    // event loop; the next instance() makes a new one.
    void unload();

    QLabel* Picture1;
    QGroupBox* Frame1;
    QTreeWidget* lstApps;
    QPushButton* btnNew;
    QPushButton* btnConfigure;
    QPushButton* btnDelete;
    QPushButton* btnOK;
    QPushButton* btnHelp;
    QLabel* lblVersion;

    // Refills lstApps from the configuration library.
    void RefreshConduits();

    void Form_Load();
    void Form_Activate();
    void btnNew_Click();
    void btnConfigure_Click();
    void btnDelete_Click();
    void btnOK_Click();
    void btnHelp_Click();
    void lstApps_ItemCheck(QTreeWidgetItem* item);

    // The row of that descriptor name, or null.
    QTreeWidgetItem* row(const QString& name) const;
    QTreeWidgetItem* selected_row() const;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;
    void set_row_state(QTreeWidgetItem* item, bool enabled);
};
