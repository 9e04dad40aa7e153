/*
 * Drives the Configure editor through the list window against two SQLite ODBC sources and a
 * library store in a temporary folder. Each test opens the editor with configure, whose handler
 * works the editor while it is shown modally and checks what gConduit holds. Afterwards the test
 * reloads the stored descriptor to see what OK, Cancel or a refused save left behind. init stores
 * the Orders and Stock descriptors afresh and fixes the clock, the store folder, the registry file
 * and the ODBC connection, so no test sees another's state.
 */
#include "conduit-config/core/batch_file.h"
#include "conduit-config/core/conduit_library.h"
#include "conduit-config/core/modConduitManipulation.h"
#include "conduit-config/core/modODBC.h"
#include "conduit-config/frmEdit.h"
#include "conduit-config/frmMain.h"
#include "platform/system/clock.h"
#include "platform/system/registry.h"
#include "platform/ui/dialogs.h"
#include "tests/conduit-config/label_buddies.h"
#include "tests/support/temp_odbc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

using mdlTypes::tConduit;
using mdlTypes::tTable;
using modConduitManipulation::gConduit;
using modConduitManipulation::LoadConduit;

namespace {

// Builds a table with the given name, key string and sync type, both flags false and the other
// members empty. table(name, 0, "") is what a freshly checked table holds in the tests below.
tTable table(const QString& name, qint32 sync_type, const QString& keys) {
    return tTable{name, keys, sync_type, false, false, {}, {}};
}

tConduit descriptor(const QString& name, const QString& dsn, const QString& creator,
                    const QList<tTable>& tables) {
    tConduit c = modConduitManipulation::NewConduit();
    c.Name = name;
    c.DSN = dsn;
    c.CreatorID = creator;
    // Based at 0, the lower bound a load gives, so a stored descriptor compares equal to the one
    // it was built from.
    c.Tables = BasedArray<tTable>::from(0, tables);
    return c;
}

void store(tConduit c) {
    // This QVERIFY records a failure when SaveConduit reports false, but returns only from this
    // helper.
    QVERIFY(modConduitManipulation::SaveConduit(c));
}

QStringList texts(const QListWidget* list) {
    QStringList t;
    for (int i = 0; i < list->count(); ++i)
        t << list->item(i)->text();
    return t;
}

// The names of the rows whose check box is on, in list order.
QStringList checked(const QListWidget* list) {
    QStringList t;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            t << list->item(i)->text();
    return t;
}

QListWidgetItem* item(QListWidget* list, const QString& text) {
    auto found = list->findItems(text, Qt::MatchExactly);
    // nullptr when no row has exactly that text.
    return found.isEmpty() ? nullptr : found.first();
}

// As the user does it: the item gets the cursor, then its check box changes.
void click_check(QListWidget* list, const QString& text, bool on) {
    QListWidgetItem* i = item(list, text);
    QVERIFY2(i, qPrintable(text));
    list->setCurrentItem(i);
    i->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QStringList table_names(const tConduit& c) {
    // Empty names are included, so free slots in Tables show up as "" entries.
    QStringList names;
    for (const tTable& t : c.Tables)
        names << t.TableName;
    return names;
}

const QString title = "Mobilux Synqora Configuration";
// Compared exactly, including the "\r\n" break inside it.
const QString discard_warning =
    "If Conflicting or Archive records are encountered during synchronization they\r\n"
    "could be lost if an SQL command to re-create the Sync table is not defined.";

} // namespace

class TestFrmEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempOdbc> odbc;
    // A new temporary folder for each test holds the library store and the registry file;
    // resetting it deletes both.
    std::unique_ptr<QTemporaryDir> store_dir;
    // The Orders descriptor as the store gives it back: the baseline that Cancel and refused saves
    // must leave unchanged.
    tConduit orders;

    // Configure on the list window's row of that descriptor, with the editor
    // driven by the handler while it is shown.
    void configure(const QString& name, std::function<void(frmEdit*)> handler) {
        // Configure acts on the list window's current row, so that row is selected first.
        frmMain& list = frmMain::instance();
        QTreeWidgetItem* row = list.row(name);
        QVERIFY2(row, qPrintable(name));
        list.lstApps->setCurrentItem(row);
        bool ran = false;
        // This handler runs while the modal editor is up; ran shows afterwards that the editor was
        // shown at all.
        ui::seam::set_next_modal([&](QWidget* w) {
            ran = true;
            auto* editor = qobject_cast<frmEdit*>(w);
            QVERIFY(editor);
            QVERIFY(editor->isVisible());
            handler(editor);
        });
        list.btnConfigure_Click();
        QVERIFY(ran);
    }

    static void deferred_deletes() {
        // Delivers the posted deferred deletions, so unloaded windows are destroyed before the
        // next Configure or test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    // One ODBC configuration for the run: the driver manager reads its user
    // file's place once per process.
    void initTestCase() {
        odbc = std::make_unique<testsupport::TempOdbc>();
        // Sales holds three tables, which the editor lists as Customers, Items, Orders; Stock
        // holds two.
        const QString sales = odbc->make_database("sales.db", false);
        testsupport::TempOdbc::run_sql(
            sales, "CREATE TABLE Customers (ID INTEGER, Name VARCHAR(20), Code VARCHAR(8));"
                   "CREATE TABLE Items (ID INTEGER, Descr VARCHAR(20));"
                   "CREATE TABLE Orders (ID INTEGER, Name VARCHAR(20), Code VARCHAR(8));");
        odbc->add_data_source("Sales", sales);
        const QString stock = odbc->make_database("stock.db", false);
        testsupport::TempOdbc::run_sql(stock, "CREATE TABLE Bins (ID INTEGER);"
                                              "CREATE TABLE Parts (ID INTEGER, Label VARCHAR(9));");
        odbc->add_data_source("Stock", stock);
    }
    void cleanupTestCase() { odbc.reset(); }

    void init() {
        testsupport::use_test_seam();
        // A fixed clock, so every test sees the same time.
        clock_seam::set_fixed(QDateTime(QDate(2026, 12, 14), QTime(9, 30, 0)));

        store_dir = std::make_unique<QTemporaryDir>();
        // The library keeps its descriptors in this folder, so each test starts from an empty
        // store.
        qputenv(conduit_abi::config_dir_variable, store_dir->path().toUtf8());
        sys::registry::set_file(store_dir->filePath("registry.ini"));
        // No library folder and no scripted calls, so the real library is used even if an earlier
        // test replaced it.
        conduit_library::set_folder({});
        conduit_library::use_calls(std::nullopt);
        // Closes any database connection an earlier test left open.
        modODBC::CloseDatabase();
        // gConduit is the descriptor the editor works on; starting it from NewConduit keeps
        // earlier edits out.
        gConduit = modConduitManipulation::NewConduit();

        tTable customers = table("Customers", 2, "0:ID");
        customers.DiscardArchives = true;
        customers.HostTableSQL = "CREATE TABLE Customers (ID INTEGER)";
        customers.SyncTableSQL = "CREATE TABLE Customers_hh (ID INTEGER)";
        // Orders comes first in Tables and Customers second. The editor lists Customers first, so
        // it opens on Tables[1].
        orders = descriptor("Orders", "Sales", "ORDR", {table("Orders", 1, "0:ID"), customers});
        store(orders);
        store(descriptor("Stock", "Stock", "STCK", {table("Parts", 1, "0:ID")}));
        // Reloaded so that orders holds exactly what the store gives back.
        orders = LoadConduit("Orders");
    }

    void cleanup() {
        // The editor is unloaded before the list window, then posted deletions run, and only after
        // that is the store folder removed.
        if (frmEdit::exists())
            frmEdit::instance().unload();
        if (frmMain::exists())
            frmMain::instance().unload();
        deferred_deletes();
        conduit_library::use_calls(std::nullopt);
        modODBC::CloseDatabase();
        store_dir.reset();
        clock_seam::set_fixed(std::nullopt);
    }

    void opensOnTheStoredDescriptor() {
        configure("Orders", [](frmEdit* e) {
            QCOMPARE(e->windowTitle(), "Configure - Mobilux Synqora");
            QCOMPARE(e->txtConduitName->text(), "Orders");
            QVERIFY(e->txtConduitName->isReadOnly());
            QCOMPARE(e->txtCreatorID->text(), "ORDR");
            QCOMPARE(e->cmbODBC->currentText(), "Sales");
            QCOMPARE(texts(e->lstPDBs), (QStringList{"Customers", "Items", "Orders"}));
            QCOMPARE(checked(e->lstPDBs), (QStringList{"Customers", "Orders"}));
            // The first table is shown.
            QCOMPARE(e->lstPDBs->currentRow(), 0);
            // Customers is Tables[1], behind Orders, so the shown table's index is 1 although it
            // sits in row 0 of the list.
            QCOMPARE(e->mCurTable, 1);
            // Customers' sync type 2 is shown as "PC appends to Palm".
            QCOMPARE(e->cmbSyncType->currentText(), "PC appends to Palm");
            QCOMPARE(texts(e->lstFields), (QStringList{"ID", "Name", "Code"}));
            QCOMPARE(checked(e->lstFields), QStringList{"ID"});
            QVERIFY(e->chkDiscardArchives->isChecked());
            QVERIFY(!e->chkDiscardConflicts->isChecked());
            QCOMPARE(e->txtSyncSQL->toPlainText(), "CREATE TABLE Customers_hh (ID INTEGER)");
            QVERIFY(e->fraBasic->isVisible());
            QVERIFY(!e->fraAdvanced->isVisible());
            // Filling the window changed nothing.
            QCOMPARE(gConduit, LoadConduit("Orders"));
            QVERIFY(ui::seam::shown().isEmpty());
            e->btnCancel->click();
        });
    }

    // Every label that names a box is that box's buddy, so assistive tools
    // can tell what the box is.
    void labelsNameTheirBoxes() {
        configure("Orders", [](frmEdit* e) {
            QCOMPARE(labels_without_buddy(e), QStringList());
            QStringList named;
            for (const QLabel* label : e->findChildren<QLabel*>())
                if (label->buddy())
                    named << label->buddy()->objectName();
            for (const char* box : {"txtConduitName", "txtCreatorID", "cmbODBC", "lstPDBs",
                                    "cmbSyncType", "lstFields", "txtDSNSQL", "txtSyncSQL",
                                    "txtLogFile", "txtBeforeAction", "txtAfterAction"})
                QVERIFY2(named.contains(box), box);
            e->btnCancel->click();
        });
    }

    void everyChangeIsStoredByOK() {
        configure("Orders", [](frmEdit* e) {
            // Each edit changes gConduit at once; only OK writes it to the store.
            e->txtCreatorID->setText("ORD2");
            // The answer for the next file dialog; the chosen file fills both the text and the
            // tooltip.
            ui::seam::set_next_text(QString("/logs/orders.log"));
            e->btnBrowseforLogFile->click();
            QCOMPARE(e->txtLogFile->text(), "/logs/orders.log");
            QCOMPARE(e->txtLogFile->toolTip(), "/logs/orders.log");
            ui::seam::set_next_text(QString()); // cancelled: the box keeps its file
            e->btnBrowseforLogFile->click();
            QCOMPARE(e->txtLogFile->text(), "/logs/orders.log");
            e->txtBeforeAction->setText("/usr/bin/before");
            e->txtAfterAction->setText("/usr/bin/after");

            // Customers: another sync type and key, the advanced settings.
            e->cmbSyncType->setCurrentIndex(4);
            QCOMPARE(e->lblEnglish->text(),
                     "The Palm database will be become a mirror image of PC table Customers. "
                     "Palm records in database Customers will be not be preserved.");
            // Unchecking ID and then checking Code and Name gives the key "1:Name,2:Code": column
            // index and name, in column order, not the order they were checked.
            click_check(e->lstFields, "ID", false);
            click_check(e->lstFields, "Code", true);
            click_check(e->lstFields, "Name", true);
            e->tabMain->setCurrentIndex(1);
            QVERIFY(e->fraAdvanced->isVisible());
            QVERIFY(!e->fraBasic->isVisible());
            e->chkDiscardConflicts->setChecked(true);
            e->txtDSNSQL->setPlainText("CREATE TABLE Customers (ID INT)");
            e->txtSyncSQL->setPlainText("CREATE TABLE Customers_hh (ID INT)");
            e->tabMain->setCurrentIndex(0);
            QVERIFY(e->fraBasic->isVisible());

            // Orders is no longer synchronised; Items is, as Do Nothing.
            click_check(e->lstPDBs, "Orders", false);
            // Unchecking the shown table leaves no table shown: the sync type box is disabled and
            // mCurTable is -1.
            QVERIFY(!e->cmbSyncType->isEnabled());
            QCOMPARE(e->mCurTable, -1);
            click_check(e->lstPDBs, "Items", true);
            // A newly checked table starts as Do Nothing, index 0.
            QCOMPARE(e->cmbSyncType->currentIndex(), 0);
            QCOMPARE(e->lblEnglish->text(), "Table Items will not participate in "
                                            "syncrhonization. No data will be modified.");
            e->btnOK->click();
        });
        // OK stored the descriptor and closed the editor.
        QVERIFY(!frmEdit::exists());
        // The log-file dialog twice; showing Orders unchecked both discard
        // boxes of a table without sync-table SQL.
        QCOMPARE(ui::seam::shown(), (QStringList{"Select a log file.", "Select a log file.",
                                                 discard_warning, discard_warning}));

        tConduit saved = LoadConduit("Orders");
        QCOMPARE(saved.CreatorID, "ORD2");
        QCOMPARE(saved.DSN, "Sales");
        QCOMPARE(saved.LogFile, "/logs/orders.log");
        QCOMPARE(saved.BeforeAction, "/usr/bin/before");
        QCOMPARE(saved.AfterAction, "/usr/bin/after");
        QVERIFY(saved.Enabled);
        // Orders left Tables and Items was appended at the end, so Customers moved to index 0.
        QCOMPARE(table_names(saved), (QStringList{"Customers", "Items"}));
        tTable customers = table("Customers", 4, "0:ID,2:Code");
        customers.KeyFields = "1:Name,2:Code";
        customers.DiscardArchives = true;
        customers.DiscardConflicts = true;
        customers.HostTableSQL = "CREATE TABLE Customers (ID INT)";
        customers.SyncTableSQL = "CREATE TABLE Customers_hh (ID INT)";
        QCOMPARE(saved.Tables[0], customers);
        // Items keeps the defaults of a freshly checked table: Do Nothing and no key.
        QCOMPARE(saved.Tables[1], table("Items", 0, ""));
        // The list window was refilled.
        QVERIFY(frmMain::instance().row("Orders"));
        // After refilling, the list holds two descriptors, Orders and Stock.
        QCOMPARE(frmMain::instance().lstApps->topLevelItemCount(), 2);
    }

    void openingTidiesTheStoredTables() {
        tConduit c = orders;
        // "Gone" is not a table of Sales, and the Orders key names columns 2, 0 and 5, though
        // Orders has no column 5.
        c.Tables =
            BasedArray<tTable>::from(0, {table("Customers", 1, "0:ID"), table("Gone", 1, "0:ID"),
                                         table("Orders", 3, "2:Code,0:ID,5:Dropped")});
        store(c);
        configure("Orders", [](frmEdit* e) {
            // A table the source no longer has is dropped, the others stay checked.
            QCOMPARE(table_names(gConduit), (QStringList{"Customers", "Orders"}));
            QCOMPARE(checked(e->lstPDBs), (QStringList{"Customers", "Orders"}));
            // Showing a table rewrites its key string in column order.
            e->lstPDBs->setCurrentItem(item(e->lstPDBs, "Orders"));
            QCOMPARE(checked(e->lstFields), (QStringList{"ID", "Code"}));
            // "2:Code,0:ID,5:Dropped" becomes "0:ID,2:Code": the missing column is dropped and the
            // rest are sorted by column.
            QCOMPARE(gConduit.Tables[1].KeyFields, "0:ID,2:Code");
            // The sync type survives the tidying.
            QCOMPARE(gConduit.Tables[1].SyncType, 3);
            e->btnOK->click();
        });
        tConduit saved = LoadConduit("Orders");
        // OK stores the tidied descriptor.
        QCOMPARE(table_names(saved), (QStringList{"Customers", "Orders"}));
        QCOMPARE(saved.Tables[1].KeyFields, "0:ID,2:Code");
    }

    // A check box clicked on a row that is not highlighted: Qt changes the
    // check state and leaves the current row where it is.
    void checkBoxesApplyWithoutTheHighlight_data() {
        QTest::addColumn<QStringList>("unticked");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QList<int>>("types");
        // The remaining tables keep their types, Orders 1 and Customers 2, and the appended Items
        // gets 0.
        QTest::newRow("untick one, tick another")
            << QStringList{"Orders"} << QStringList{"Items"} << QStringList{"Customers", "Items"}
            << QList<int>{2, 0};
        QTest::newRow("tick only")
            << QStringList{} << QStringList{"Items"} << QStringList{"Orders", "Customers", "Items"}
            << QList<int>{1, 2, 0};
        QTest::newRow("untick the highlighted and another")
            << QStringList{"Customers", "Orders"} << QStringList{"Items"} << QStringList{"Items"}
            << QList<int>{0};
    }
    void checkBoxesApplyWithoutTheHighlight() {
        QFETCH(QStringList, unticked);
        QFETCH(QStringList, ticked);
        QFETCH(QStringList, stored);
        QFETCH(QList<int>, types);
        QTemporaryDir out;
        configure("Orders", [&](frmEdit* e) {
            // The editor opens on Customers, so the other rows change their check boxes without
            // being current.
            QCOMPARE(e->lstPDBs->currentItem()->text(), "Customers");
            for (const QString& t : unticked)
                item(e->lstPDBs, t)->setCheckState(Qt::Unchecked);
            for (const QString& t : ticked)
                item(e->lstPDBs, t)->setCheckState(Qt::Checked);
            // The batch file is written from the same unsaved state that OK then stores.
            ui::seam::set_next_text(out.path());
            e->cmdGenerateBatch->click();
            e->btnOK->click();
        });
        QVERIFY(!frmEdit::exists());
        const tConduit saved = LoadConduit("Orders");
        QCOMPARE(table_names(saved), stored);
        QStringList batch_tables;
        // One ADDTABLE line is expected for each stored table, built from the saved values, so the
        // batch file must agree with the store in order, sync type and key.
        for (int i = 0; i < stored.size(); ++i) {
            QCOMPARE(saved.Tables[i].SyncType, types[i]);
            if (types[i] == 0)
                QCOMPARE(saved.Tables[i], table(stored[i], 0, ""));
            batch_tables
                << QString("SQConfigCmd /ADDTABLE \"Orders\" \"%1\" /SYNCTYPE:%2 /KEYFIELDS:%3")
                       .arg(stored[i])
                       .arg(types[i])
                       .arg(saved.Tables[i].KeyFields);
        }
        QFile f(out.filePath("Orders.bat"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList lines;
        // Split on '\n' and trimmed to drop the '\r' that ends each line of the file.
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("SQConfigCmd /ADDTABLE"))
                lines << QString::fromLatin1(line).trimmed();
        QCOMPARE(lines, batch_tables);
    }

    void uncheckedTableStartsAgainFromTheDefaults() {
        configure("Orders", [](frmEdit* e) {
            click_check(e->lstPDBs, "Customers", false);
            // Unchecking removes the table from gConduit at once, together with its settings.
            QCOMPARE(table_names(gConduit), QStringList{"Orders"});
            click_check(e->lstPDBs, "Customers", true);
            // Checking it again appends it at the end with the defaults, not its old sync type 2,
            // DiscardArchives or SQL.
            QCOMPARE(table_names(gConduit), (QStringList{"Orders", "Customers"}));
            QCOMPARE(gConduit.Tables[1], table("Customers", 0, ""));
            QCOMPARE(e->cmbSyncType->currentIndex(), 0);
            QVERIFY(!e->chkDiscardArchives->isChecked());
            QVERIFY(e->txtSyncSQL->toPlainText().isEmpty());
            QVERIFY(checked(e->lstFields).isEmpty());
            e->btnCancel->click();
        });
    }

    void changingTheDataSourceDropsTheTables() {
        configure("Orders", [](frmEdit* e) {
            // A new source changes gConduit.DSN at once, lists the new source's tables and
            // unchecks every table.
            e->cmbODBC->setCurrentText("Stock");
            QCOMPARE(gConduit.DSN, "Stock");
            QCOMPARE(texts(e->lstPDBs), (QStringList{"Bins", "Parts"}));
            QVERIFY(checked(e->lstPDBs).isEmpty());
            QCOMPARE(e->lstPDBs->currentRow(), -1);
            QVERIFY(!e->cmbSyncType->isEnabled());
            QCOMPARE(e->cmbSyncType->currentIndex(), -1);
            QCOMPARE(e->mCurTable, -1);
            // Only free slots are left.
            QCOMPARE(table_names(gConduit).join(""), "");

            // Back at once: the settings stay dropped.
            e->cmbODBC->setCurrentText("Sales");
            QCOMPARE(texts(e->lstPDBs), (QStringList{"Customers", "Items", "Orders"}));
            // Going back to Sales does not bring back the checks on Customers and Orders.
            QVERIFY(checked(e->lstPDBs).isEmpty());

            e->cmbODBC->setCurrentText("Stock");
            click_check(e->lstPDBs, "Parts", true);
            QCOMPARE(texts(e->lstFields), (QStringList{"ID", "Label"}));
            e->cmbSyncType->setCurrentIndex(1);
            click_check(e->lstFields, "Label", true);
            e->btnOK->click();
        });
        QVERIFY(!frmEdit::exists());
        tConduit saved = LoadConduit("Orders");
        QCOMPARE(saved.DSN, "Stock");
        QCOMPARE(table_names(saved), QStringList{"Parts"});
        // Sync type 1 with Label, which is column 1, gives the key "1:Label".
        QCOMPARE(saved.Tables[0], table("Parts", 1, "1:Label"));
    }

    void cancelKeepsTheStoredDescriptor_data() {
        QTest::addColumn<bool>("close_box");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    void cancelKeepsTheStoredDescriptor() {
        QFETCH(bool, close_box);
        // Hidden first, so the check below shows that both ways of closing the editor show the
        // list window again.
        frmMain::instance().hide();
        configure("Orders", [&](frmEdit* e) {
            e->txtCreatorID->setText("XXXX");
            e->txtAfterAction->setText("after");
            click_check(e->lstPDBs, "Orders", false);
            e->cmbODBC->setCurrentText("Stock");
            if (close_box)
                e->close();
            else
                e->btnCancel->click();
        });
        QVERIFY(!frmEdit::exists());
        QVERIFY(frmMain::instance().isVisible());
        // Neither way of closing stored anything, although the Creator ID, an action, the tables
        // and the source were all changed.
        QCOMPARE(LoadConduit("Orders"), orders);
        // Destroys the closed editor, so the next Configure builds a new one from the store.
        deferred_deletes();
        // The next Configure shows the stored values again.
        configure("Orders", [](frmEdit* e) {
            QCOMPARE(e->txtCreatorID->text(), "ORDR");
            QCOMPARE(e->txtAfterAction->text(), "");
            QCOMPARE(e->cmbODBC->currentText(), "Sales");
            QCOMPARE(checked(e->lstPDBs), (QStringList{"Customers", "Orders"}));
            e->btnCancel->click();
        });
    }

    void missingDataSourceKeepsTheTables() {
        // "Gone" is not a data source of this ODBC configuration, so the editor cannot list its
        // tables.
        store(descriptor("Lost", "Gone", "LOST",
                         {table("Results", 1, "0:ID"), table("Scores", 2, "1:Hole")}));
        const tConduit stored = LoadConduit("Lost");
        configure("Lost", [](frmEdit* e) {
            QCOMPARE(e->cmbODBC->currentText(), "Gone");
            QCOMPARE(e->lstPDBs->count(), 0);
            // The tables stay in gConduit although the list is empty.
            QCOMPARE(table_names(gConduit), (QStringList{"Results", "Scores"}));
            e->txtLogFile->setText("/logs/lost.log");
            e->btnOK->click();
        });
        QVERIFY(!frmEdit::exists());
        // The source could not be opened: its error was shown.
        QVERIFY(!ui::seam::shown().isEmpty());
        tConduit saved = LoadConduit("Lost");
        QCOMPARE(saved.DSN, "Gone");
        // OK stores the other edits and leaves the tables as they were.
        QCOMPARE(saved.Tables, stored.Tables);
        QCOMPARE(saved.LogFile, "/logs/lost.log");
    }

    void badInputKeepsTheEditorOpen_data() {
        QTest::addColumn<QString>("creator");
        QTest::addColumn<bool>("drop_key");
        QTest::addColumn<QString>("message");
        // Each row is refused by OK with the message shown below, and the editor stays open.
        QTest::newRow("Creator ID of three characters")
            << "ABC" << false << "A valid CreatorID of 4 characters must be specified";
        QTest::newRow("Creator ID of five characters")
            << "ABCDE" << false << "A valid CreatorID of 4 characters must be specified";
        // STCK belongs to the Stock descriptor.
        QTest::newRow("Creator ID of another descriptor")
            << "STCK" << false << "This CreatorID is already in use.";
        QTest::newRow("table without a sync key")
            << "ORDR" << true
            << "Table Customers has no Sync Key. Select one or more fields to define the Sync "
               "Key for each Table.";
    }
    void badInputKeepsTheEditorOpen() {
        QFETCH(QString, creator);
        QFETCH(bool, drop_key);
        QFETCH(QString, message);
        configure("Orders", [&](frmEdit* e) {
            e->txtCreatorID->setText(creator);
            e->txtBeforeAction->setText("kept");
            if (drop_key) {
                // Customers loses its only key field. Moving to Orders then shows the discard
                // warning, and OK names Customers.
                click_check(e->lstFields, "ID", false);
                e->lstPDBs->setCurrentItem(item(e->lstPDBs, "Orders"));
            }
            e->btnOK->click();
            QVERIFY(frmEdit::exists());
            QCOMPARE(ui::seam::shown().last(), message);
            QCOMPARE(ui::seam::shown_titles().last(), title);
            QCOMPARE(ui::seam::shown().size(), drop_key ? 2 : 1); // and the discard warning
            // After a key error the editor shows the table without a key again; after a Creator ID
            // error the ID text is selected for retyping.
            if (drop_key)
                QCOMPARE(e->lstPDBs->currentItem()->text(), "Customers");
            else
                QCOMPARE(e->txtCreatorID->selectedText(), creator);
            // The edits stay in gConduit, so the user can correct one field and press OK again.
            QCOMPARE(gConduit.BeforeAction, "kept");
            e->btnCancel->click();
        });
        // Nothing was stored: Cancel after the refusal leaves the baseline.
        QCOMPARE(LoadConduit("Orders"), orders);
    }

    // The boxes whose values go into the batch file refuse what it cannot
    // carry when OK is pressed: nothing is stored that could never get one.
    void batchFileValuesAreRefusedOnOK_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("what");
        // Each value is one the batch file cannot carry: a double quote, a character outside the
        // ANSI code page, or a control character.
        QTest::newRow("Creator ID with a double quote") << "txtCreatorID"
                                                        << "AB\"C"
                                                        << "Creator ID";
        QTest::newRow("log file without an ANSI code")
            << "txtLogFile" << QString::fromUtf8("/logs/a\u2192b.log") << "Log File";
        QTest::newRow("before action with a double quote") << "txtBeforeAction"
                                                           << "run \"x\""
                                                           << "Before Action";
        QTest::newRow("after action with a control character")
            << "txtAfterAction" << QString("run\x01") << "After Action";
    }
    void batchFileValuesAreRefusedOnOK() {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, what);
        configure("Orders", [&](frmEdit* e) {
            auto* edit = e->findChild<QLineEdit*>(box);
            QVERIFY(edit);
            edit->setText(value);
            e->btnOK->click();
            QVERIFY(frmEdit::exists());
            // The expected message comes from the same Refusal type the batch-file writer uses,
            // built with the field's display name.
            const batch_file::Refusal refused{what, value};
            QCOMPARE(ui::seam::shown(), QStringList{refused.entry_message(what)});
            QCOMPARE(ui::seam::shown_titles(), QStringList{title});
            // The refused text is selected so it can be retyped.
            QCOMPARE(edit->selectedText(), value);
            e->btnCancel->click();
        });
        QCOMPARE(LoadConduit("Orders"), orders);
    }

    void aFailedSaveKeepsTheEditorOpen() {
        // A copy of the current calls, with only AddUpdateConduit replaced so that every
        // descriptor write is refused.
        conduit_library::Calls refusing = conduit_library::calls();
        refusing.AddUpdateConduit = [](const conduit_abi::tConduitInfo*) -> std::int32_t {
            return conduit_abi::WriteRefused;
        };
        configure("Orders", [&](frmEdit* e) {
            e->txtCreatorID->setText("ORD2");
            // The refusing calls apply only to the first OK; the real calls are back for the
            // second.
            conduit_library::use_calls(refusing);
            e->btnOK->click();
            conduit_library::use_calls(std::nullopt);
            QVERIFY(frmEdit::exists());
            QVERIFY(e->isVisible());
            // The library's refusal is shown as a message, and the editor stays visible.
            QCOMPARE(ui::seam::shown(),
                     QStringList{"Error writing the config information.\r\nWindows wouldn't "
                                 "allow writing to the registry"});
            // The edit survives in gConduit.
            QCOMPARE(gConduit.CreatorID, "ORD2");
            // Once the library takes it, OK stores the kept edits.
            e->btnOK->click();
            QVERIFY(!frmEdit::exists());
        });
        QCOMPARE(LoadConduit("Orders").CreatorID, "ORD2");
    }

    void discardWarning() {
        const QString warning = discard_warning;
        configure("Orders", [&](frmEdit* e) {
            // Showing Orders after Customers unchecks Discard Archived records.
            e->lstPDBs->setCurrentItem(item(e->lstPDBs, "Orders"));
            // Orders has DiscardArchives off and no sync-table SQL, so showing it gives the
            // warning once.
            QCOMPARE(ui::seam::shown(), QStringList{warning});
            ui::seam::clear();
            // Checking a discard box says nothing; unchecking it without sync-table SQL shows the
            // warning as information.
            e->chkDiscardArchives->setChecked(true);
            QVERIFY(ui::seam::shown().isEmpty());
            e->chkDiscardArchives->setChecked(false);
            QCOMPARE(ui::seam::shown(), QStringList{warning});
            QCOMPARE(ui::seam::shown_icons(), QList<ui::Icon>{ui::Icon::Information});
            QCOMPARE(ui::seam::shown_titles(), QStringList{title});
            // With a sync-table SQL nothing is said.
            ui::seam::clear();
            // With sync-table SQL set, unchecking gives no warning, and DiscardConflicts of
            // Orders, Tables[0], ends false.
            e->txtSyncSQL->setPlainText("CREATE TABLE Orders_hh (ID INT)");
            e->chkDiscardConflicts->setChecked(true);
            e->chkDiscardConflicts->setChecked(false);
            QVERIFY(ui::seam::shown().isEmpty());
            QVERIFY(!gConduit.Tables[0].DiscardConflicts);
            e->btnCancel->click();
        });
    }

    void batchFileButton_data() {
        QTest::addColumn<QString>("case_name");
        QTest::newRow("written") << "written";
        QTest::newRow("folder browser cancelled") << "cancelled";
        QTest::newRow("folder not writable") << "unwritable";
        QTest::newRow("value with a double quote") << "refused";
    }
    void batchFileButton() {
        QFETCH(QString, case_name);
        QTemporaryDir out;
        QString folder = out.path();
        if (case_name == "unwritable") {
            // A file stands where the folder should be, so writing the batch file into it fails.
            QFile blocker(out.filePath("file"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            folder = blocker.fileName();
        }
        configure("Orders", [&](frmEdit* e) {
            e->txtCreatorID->setText("ORD2"); // not saved: the file takes it all the same
            if (case_name == "refused")
                e->txtAfterAction->setText("run.exe\" & del *.* & \"");
            // A null answer means the folder browser was cancelled.
            ui::seam::set_next_text(case_name == "cancelled" ? QString() : folder);
            e->cmdGenerateBatch->click();
            QVERIFY(frmEdit::exists());
            e->btnCancel->click();
        });
        const QStringList files = QDir(out.path()).entryList(QDir::Files);
        const QStringList shown = ui::seam::shown();
        QCOMPARE(shown.first(), "Select a Target Directory for the files that will be created");
        // Only Orders.bat is written. Its fourth line holds the /ADD command with the unsaved
        // Creator ID ORD2, and its seventh line holds the first table's /ADDTABLE.
        if (case_name == "written") {
            QCOMPARE(files, QStringList{"Orders.bat"});
            QFile f(out.filePath("Orders.bat"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QList<QByteArray> lines = f.readAll().split('\n');
            QCOMPARE(lines[3], "SQConfigCmd /ADD \"Orders\" /DSN:\"Sales\" /CREATOR:ORD2\r");
            QCOMPARE(lines[6], "SQConfigCmd /ADDTABLE \"Orders\" \"Orders\" /SYNCTYPE:1 "
                               "/KEYFIELDS:0:ID\r");
            // When the file is written, the folder prompt is the only message.
            QCOMPARE(shown.size(), 1);
        } else if (case_name == "cancelled") {
            QVERIFY(files.isEmpty());
            QCOMPARE(shown.size(), 1);
        } else {
            // A failure adds one message after the prompt, naming the refused AfterAction value or
            // the write error. Nothing but the blocking file is left in the folder.
            QVERIFY(files.isEmpty() || files == QStringList{"file"});
            QCOMPARE(shown.size(), 2);
            QVERIFY2(
                shown[1].contains(case_name == "refused" ? "AfterAction" : "could not be written"),
                qPrintable(shown[1]));
        }
    }
};

QTEST_MAIN(TestFrmEdit)
#include "test_frmEdit.moc"
