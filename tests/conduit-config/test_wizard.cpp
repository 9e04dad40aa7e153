/*
 * Drives the descriptor-creation wizard end to end through its page widgets and checks what each
 * step leaves behind. Each test gets a fresh Fixture and then either starts the wizard or uses
 * advance_to to reach a step with default or given Choices. It then edits controls and presses
 * navigation buttons, and checks the shared descriptor gConduit, the step counter
 * modWizNav::gCurrentStep, the stored descriptors and the messages recorded by ui::seam.
 * Data-driven slots pair a name_data row table with the slot of the same name, and QtTest runs the
 * slot once per row. The tests expect nothing to be stored before Finish on the review page (step
 * 7), with step 8 as the finished page whose OK reopens the list window.
 */
#include "tests/conduit-config/label_buddies.h"
#include "tests/conduit-config/wizard_fixture.h"

#include "conduit-config/core/batch_file.h"
#include "conduit-config/core/modDSNFile.h"
#include "conduit-config/core/wizard_logic.h"
#include "conduit-config/frmIntro.h"
#include "conduit-config/stepAutoFiles.h"
#include "conduit-config/stepFinish.h"
#include "conduit-config/stepReview.h"
#include "conduit-config/stepSyncType.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTreeWidget>

using namespace wizard_test;
using modConduitManipulation::gConduit;

// One Fixture per test function and data row, so state such as stored descriptors, registered data
// sources and recorded messages never leaks between tests.
class TestWizard : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;

private slots:
    // QtTest calls init before every test function and every data row, and cleanup after it, so
    // each run starts from a newly built Fixture.
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }

    // Walks every step from 0 to 8 by hand. On each page it checks that Next stays disabled until
    // the input is complete, and that Next copies the page's choice into gConduit.
    void full_creation_reaches_the_stored_descriptor() {
        start_wizard();
        QVERIFY(!frmMain::exists()); // the list window is closed while the wizard runs
        auto* intro = on_page<frmIntro>();
        QVERIFY(intro && intro->isVisible());
        // cmdNav holds a pointer per navigation button and is null for buttons a page does not
        // have, so the intro page has no Back.
        QVERIFY(!intro->cmdNav[WizardPage::Back]);
        QVERIFY(!intro->cmdNav[WizardPage::Finish]->isEnabled());
        click(WizardPage::Next);

        auto* name = on_page<stepName>();
        QVERIFY(name);
        QVERIFY(!next_enabled());
        name->txtConduitName->setText("Sales sync");
        name->txtCreatorID->setText("SALE");
        QVERIFY(next_enabled());
        click(WizardPage::Next);
        QCOMPARE(gConduit.Name, QString("Sales sync"));
        QCOMPARE(gConduit.CreatorID, QString("SALE"));

        auto* source = on_page<stepODBC>();
        QVERIFY(source);
        QVERIFY(!next_enabled());
        // Calling cmdNav_Click directly goes around the disabled button; the step staying at 2
        // shows that the page itself refuses to advance without a selection.
        source->cmdNav_Click(WizardPage::Next); // nothing chosen: nothing to store
        QCOMPARE(modWizNav::gCurrentStep, 2);
        source->List1->setCurrentItem(item(source->List1, "Sales"));
        QVERIFY(next_enabled());
        click(WizardPage::Next);
        QCOMPARE(gConduit.DSN, QString("Sales"));

        auto* tables = on_page<stepTables>();
        QVERIFY(tables);
        QStringList listed;
        for (int i = 0; i < tables->lstTables->count(); ++i)
            listed << tables->lstTables->item(i)->text();
        listed.sort();
        QCOMPARE(listed, QStringList({"BigOrders", "Customers", "Orders"}));
        QVERIFY(!next_enabled());
        set_checked(tables->lstTables, "Customers");
        set_checked(tables->lstTables, "BigOrders");
        QVERIFY(next_enabled());
        click(WizardPage::Next);
        // gConduit.Tables has lower bound 1, which is why later tests address Customers as
        // Tables[1] and BigOrders as Tables[2].
        QCOMPARE(gConduit.Tables.lbound(), 1);
        QCOMPARE(gConduit.Tables.count(), 2);

        auto* types = on_page<stepSyncType>();
        QVERIFY(types);
        QVERIFY(next_enabled());
        // Selecting a row loads its sync type into the combo, which starts at index 1 for a new
        // table; picking index 5 rewrites the row's second column with the list's wording, which
        // differs in case from the review text below.
        QTreeWidgetItem* view = types->lstSyncType->findItems("BigOrders", Qt::MatchExactly)[0];
        types->lstSyncType->setCurrentItem(view);
        QCOMPARE(types->cmbSyncType->currentIndex(), 1);
        types->cmbSyncType->setCurrentIndex(5);
        QCOMPARE(view->text(1), QString("Palm Replaces PC"));
        click(WizardPage::Next);

        auto* keys = on_page<stepSyncKeys>();
        QVERIFY(keys);
        QVERIFY(!next_enabled());
        // Selecting a table fills lstFields with that table's columns. Customers has three, and
        // checking City before ID still yields "0:ID,2:City" because the key is rebuilt in column
        // order, each field prefixed by its column index.
        keys->lstTables->setCurrentItem(item(keys->lstTables, "Customers"));
        QCOMPARE(keys->lstFields->count(), 3);
        set_checked(keys->lstFields, "City");
        set_checked(keys->lstFields, "ID");
        // Next needs a key on every chosen table, not only the one being edited.
        QVERIFY(!next_enabled()); // BigOrders has no key yet
        keys->lstTables->setCurrentItem(item(keys->lstTables, "BigOrders"));
        QCOMPARE(keys->lstFields->count(), 2);
        set_checked(keys->lstFields, "OrderID");
        QVERIFY(next_enabled());
        click(WizardPage::Next);

        QVERIFY(on_page<stepAutoFiles>());
        click(WizardPage::Next);

        auto* review = on_page<stepReview>();
        QVERIFY(review);
        // The review uses CRLF line ends, one tab per level and an empty line between tables, and
        // gives sync types in the review wording rather than the list wording.
        const QString expected = "Name: Sales sync\r\nCreatorID: SALE\r\nODBC DSN: Sales\r\n"
                                 "Tables:\r\n"
                                 "\tCustomers\r\n\t\tSyncKey = 0:ID,2:City\r\n"
                                 "\t\tSyncType = Two-way\r\n"
                                 "\r\n"
                                 "\tBigOrders\r\n\t\tSyncKey = 0:OrderID\r\n"
                                 "\t\tSyncType = Palm replaces PC\r\n";
        QCOMPARE(review->review(), expected);
        QVERIFY(review->txtReview->isReadOnly());
        QVERIFY(review->txtReview->toPlainText().contains("SyncKey = 0:OrderID"));
        QVERIFY(stored_names().isEmpty()); // nothing stored before Finish
        click(WizardPage::Finish);

        auto* finish = on_page<stepFinish>();
        QVERIFY(finish);
        // On the finished page the Finish button is relabelled as OK and there is no Cancel
        // button.
        QCOMPARE(finish->cmdNav[WizardPage::Finish]->text(), QString("&OK"));
        QVERIFY(!finish->cmdNav[WizardPage::Cancel]);
        // LoadConduit reads the descriptor back by name. Its Tables are indexed from 0, and
        // SyncType keeps the combo index chosen for each table: 1 by default and 5 for BigOrders.
        mdlTypes::tConduit stored = modConduitManipulation::LoadConduit("Sales sync");
        QCOMPARE(stored.DSN, QString("Sales"));
        QCOMPARE(stored.CreatorID, QString("SALE"));
        QVERIFY(stored.Enabled);
        QVERIFY(stored.LogFile.isEmpty());
        QCOMPARE(stored.Tables.count(), 2);
        QCOMPARE(stored.Tables[0].TableName, QString("Customers"));
        QCOMPARE(stored.Tables[0].KeyFields, QString("0:ID,2:City"));
        QCOMPARE(stored.Tables[0].SyncType, 1);
        QCOMPARE(stored.Tables[1].TableName, QString("BigOrders"));
        QCOMPARE(stored.Tables[1].KeyFields, QString("0:OrderID"));
        QCOMPARE(stored.Tables[1].SyncType, 5);
        QVERIFY(!stored.Tables[1].DiscardArchives);

        // Here Finish acts as OK: it closes the wizard and shows the list window with the new
        // descriptor, and no message box appeared on the whole run.
        click(WizardPage::Finish); // OK
        QVERIFY(!current());
        QVERIFY(frmMain::exists() && frmMain::instance().isVisible());
        QVERIFY(frmMain::instance().row("Sales sync"));
        QVERIFY(ui::seam::shown().isEmpty());
    }

    // Rows give the name, the creator ID, whether Next should be enabled and whether the in-use
    // message should show. Because "Stock"/"STCK" is stored first, "STCK" clashes while "stck"
    // does not, so the comparison is case-sensitive. Three characters are too few, and a blank or
    // a character above 127 is accepted. The in-use message appears even when the name is empty.
    void name_page_enables_next_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("creator_id");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("in_use_message");
        QTest::newRow("empty name") << ""
                                    << "SALE" << false << false;
        QTest::newRow("three characters") << "Sales"
                                          << "SAL" << false << false;
        QTest::newRow("in use") << "Sales"
                                << "STCK" << false << true;
        QTest::newRow("in use, empty name") << ""
                                            << "STCK" << false << true;
        QTest::newRow("case differs from the stored") << "Sales"
                                                      << "stck" << true << false;
        QTest::newRow("blank and character above 127") << "Sales"
                                                       << "A \u00e9Z" << true << false;
        QTest::newRow("valid") << "Sales"
                               << "SALE" << true << false;
    }
    // The in-use check runs while typing, before any Next click, since the message is expected
    // right after setText.
    void name_page_enables_next() {
        QFETCH(QString, name);
        QFETCH(QString, creator_id);
        QFETCH(bool, enabled);
        QFETCH(bool, in_use_message);
        store_descriptor("Stock", "STCK");
        advance_to(1);
        auto* page = on_page<stepName>();
        QVERIFY(page);
        page->txtConduitName->setText(name);
        page->txtCreatorID->setText(creator_id);
        QCOMPARE(next_enabled(), enabled);
        QCOMPARE(ui::seam::shown().contains("This CreatorID is already in use."), in_use_message);
        if (!in_use_message)
            QVERIFY(ui::seam::shown().isEmpty());
    }

    // The creator ID box cuts its text at four characters, so "ABCDE" reads back as "ABCD".
    void creator_id_takes_four_characters_at_most() {
        advance_to(1);
        auto* page = on_page<stepName>();
        page->txtCreatorID->setText("ABCDE");
        QCOMPARE(page->txtCreatorID->text(), QString("ABCD"));
    }

    // A stored name still enables Next, but clicking it stays on step 1, shows name_stored_message
    // and leaves gConduit.Name empty. The lowercase "stock" then passes, so the name comparison is
    // case-sensitive.
    void name_already_stored_is_refused() {
        store_descriptor("Stock", "STCK");
        advance_to(1);
        auto* page = on_page<stepName>();
        page->txtConduitName->setText("Stock");
        page->txtCreatorID->setText("NEWW");
        QVERIFY(next_enabled());
        click(WizardPage::Next);
        QCOMPARE(modWizNav::gCurrentStep, 1);
        QCOMPARE(current(), page);
        QCOMPARE(ui::seam::last_shown(), wizard_logic::name_stored_message("Stock"));
        QVERIFY(gConduit.Name.isEmpty());
        // Another name goes on.
        page->txtConduitName->setText("stock");
        click(WizardPage::Next);
        QCOMPARE(modWizNav::gCurrentStep, 2);
    }

    // Every label that names a box is that box's buddy, so assistive tools
    // can tell what the box is.
    void labels_name_their_boxes_data() {
        // One row per step, 0 through 8, covering all nine pages.
        QTest::addColumn<int>("step");
        for (int step = 0; step <= 8; ++step)
            QTest::addRow("step %d", step) << step;
    }
    // labels_without_buddy must report no label on the page that lacks a buddy. On the name page
    // the two labels are also checked against their exact boxes.
    void labels_name_their_boxes() {
        QFETCH(int, step);
        advance_to(step);
        QWidget* page = current();
        QVERIFY(page);
        QCOMPARE(labels_without_buddy(page), QStringList());
        if (auto* name = qobject_cast<stepName*>(page)) {
            QCOMPARE(name->lblConduitName->buddy(), name->txtConduitName);
            QCOMPARE(name->Label1->buddy(), name->txtCreatorID);
        }
    }

    // A name the batch file cannot carry could never get one, nor be renamed.
    void name_the_batch_file_cannot_carry_is_refused_data() {
        // Each row holds a name the batch file cannot hold: one with a double quote, one with a
        // character outside the ANSI code page, and one with a control character.
        QTest::addColumn<QString>("name");
        QTest::newRow("double quote") << "Sales \"main\"";
        QTest::newRow("no ANSI code") << QString::fromUtf8("Sales \u2192 Stock");
        QTest::newRow("control character") << QString("Sales\x01");
    }
    // Next stays on step 1 and shows the message built from a batch_file::Refusal for the field
    // "Name" with the refused value, under the configuration window title; gConduit.Name is left
    // empty. A plain name then advances.
    void name_the_batch_file_cannot_carry_is_refused() {
        QFETCH(QString, name);
        advance_to(1);
        auto* page = on_page<stepName>();
        page->txtConduitName->setText(name);
        page->txtCreatorID->setText("NEWW");
        click(WizardPage::Next);
        QCOMPARE(modWizNav::gCurrentStep, 1);
        const batch_file::Refusal refused{"Name", name};
        QCOMPARE(ui::seam::last_shown(), refused.entry_message("Synqora Descriptor name"));
        QCOMPARE(ui::seam::shown_titles().last(), QString("Mobilux Synqora Configuration"));
        QVERIFY(gConduit.Name.isEmpty());
        page->txtConduitName->setText("Sales main");
        click(WizardPage::Next);
        QCOMPARE(modWizNav::gCurrentStep, 2);
    }

    // Back from step 2 shows the stored name, and Next is enabled at once because loaded values
    // are checked on load. "Other" typed and left by Back is gone after Back and Next, so only
    // values confirmed with Next survive.
    void back_from_name_page_drops_typed_changes() {
        advance_to(2);
        click(WizardPage::Back);
        auto* page = on_page<stepName>();
        QCOMPARE(page->txtConduitName->text(), QString("Sales sync"));
        QVERIFY(next_enabled()); // stored values are checked at once
        page->txtConduitName->setText("Other");
        click(WizardPage::Back);
        click(WizardPage::Next);
        QCOMPARE(on_page<stepName>()->txtConduitName->text(), QString("Sales sync"));
    }

    // Reaching step 3 opens the database. Back to step 2 keeps it and reselects the stored DSN,
    // and Back from step 2 closes it.
    void data_source_page_follows_the_stored_source() {
        advance_to(3);
        QVERIFY(modODBC::gDB);
        click(WizardPage::Back); // back to step 2 keeps the database
        auto* page = on_page<stepODBC>();
        QVERIFY(page->List1->currentItem());
        QCOMPARE(page->List1->currentItem()->text(), QString("Sales"));
        QVERIFY(next_enabled());
        QVERIFY(modODBC::gDB);
        click(WizardPage::Back); // Back from step 2 releases it
        QVERIFY(!modODBC::gDB);
    }

    // The data source points at a file that does not exist. With an empty tables choice advance_to
    // stops on step 3 with an empty list, one message and no open database, and Back still works
    // from there.
    void data_source_that_cannot_be_opened() {
        fx->add_data_source("Missing", fx->folder() + "/missing.db");
        advance_to(3, Choices{.dsn = "Missing", .tables = {}});
        QCOMPARE(modWizNav::gCurrentStep, 3);
        auto* page = on_page<stepTables>();
        QCOMPARE(page->lstTables->count(), 0);
        QVERIFY(!next_enabled());
        QCOMPARE(ui::seam::shown().size(), 1); // the driver's error
        QVERIFY(!modODBC::gDB);
        click(WizardPage::Back);
        QCOMPARE(modWizNav::gCurrentStep, 2);
    }

    // Points both ODBC configuration variables at an empty temporary folder so the data-source
    // list is built with no sources. The old values are put back only after Next, once the page
    // has loaded.
    void no_data_source_at_all_is_reported() {
        const QByteArray sysini = qgetenv("ODBCSYSINI"), ini = qgetenv("ODBCINI");
        QTemporaryDir empty;
        qputenv("ODBCSYSINI", empty.path().toUtf8());
        qputenv("ODBCINI", (empty.path() + "/odbc.ini").toUtf8());
        advance_to(1);
        on_page<stepName>()->txtConduitName->setText("X");
        on_page<stepName>()->txtCreatorID->setText("XXXX");
        click(WizardPage::Next);
        qputenv("ODBCSYSINI", sysini);
        qputenv("ODBCINI", ini);
        auto* page = on_page<stepODBC>();
        QVERIFY(page);
        QCOMPARE(page->List1->count(), 0);
        QVERIFY(!next_enabled());
        QCOMPARE(ui::seam::shown().size(), 1);
        // The single message names the page's load routine.
        QVERIFY(ui::seam::last_shown().contains("SQConfig.stepODBC.Form_Load"));
    }

    // Rows give a table name, the queued answer (-1 for none), whether the question is asked and
    // whether the box ends up checked. Only the lowercase suffix "_hh" asks, so "Other_HH" is
    // checked with no question. A No answer leaves the box unchecked and Next disabled.
    void internal_sync_tables_are_asked_about_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("checked");
        QTest::newRow("_hh, Yes") << "Items_hh" << int(ui::Answer::Yes) << true << true;
        QTest::newRow("_hh, No") << "Items_hh" << int(ui::Answer::No) << true << false;
        QTest::newRow("_HH is not asked") << "Other_HH" << -1 << false << true;
    }
    void internal_sync_tables_are_asked_about() {
        QFETCH(QString, table);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, checked);
        QString db = make_database(
            "sync.db", "CREATE TABLE Items (A INTEGER); CREATE TABLE Items_hh (A INTEGER);"
                       "CREATE TABLE Other_HH (A INTEGER);");
        fx->add_data_source("Sync", db);
        advance_to(3, Choices{.dsn = "Sync", .tables = {}});
        auto* page = on_page<stepTables>();
        QVERIFY(page);
        // The answer is queued before checking because the question is shown inside set_checked.
        if (answer >= 0)
            ui::seam::set_next_answer(ui::Answer(answer));
        set_checked(page->lstTables, table);
        QCOMPARE(ui::seam::shown().contains(
                     "This is an internal sync table, are you sure you want to select it?"),
                 asked);
        QCOMPARE(item(page->lstTables, table)->checkState() == Qt::Checked, checked);
        QCOMPARE(next_enabled(), checked);
    }

    // The first row is selected on load. Its list text and the combo's item 1 differ in wording,
    // and the combo has six entries, indices 0 to 5. Each combo change immediately updates both
    // the row text and gConduit.Tables[1].SyncType.
    void sync_type_texts_differ_between_list_and_review() {
        advance_to(4);
        auto* page = on_page<stepSyncType>();
        QTreeWidgetItem* first = page->lstSyncType->topLevelItem(0);
        QCOMPARE(page->lstSyncType->currentItem(), first);
        QCOMPARE(first->text(1), QString("Two Way"));
        QCOMPARE(page->cmbSyncType->itemText(1), QString("Two-way"));
        QCOMPARE(page->cmbSyncType->count(), 6);
        page->cmbSyncType->setCurrentIndex(0);
        QCOMPARE(first->text(1), QString("Do Nothing"));
        QCOMPARE(gConduit.Tables[1].SyncType, 0);
        page->cmbSyncType->setCurrentIndex(1);
        QCOMPARE(first->text(1), QString("Two Way"));
        QCOMPARE(gConduit.Tables[1].SyncType, 1);
    }

    // Each check mark rewrites that table's KeyFields at once. Any field counts as a key, so
    // Amount alone makes BigOrders complete. Reselecting Customers restores its marks from
    // KeyFields, and unchecking both fields empties the key and disables Next.
    void key_fields_follow_column_order_and_every_table_needs_one() {
        advance_to(5);
        auto* page = on_page<stepSyncKeys>();
        page->lstTables->setCurrentItem(item(page->lstTables, "Customers"));
        set_checked(page->lstFields, "City");
        set_checked(page->lstFields, "ID");
        QCOMPARE(gConduit.Tables[1].KeyFields, QString("0:ID,2:City"));
        page->lstTables->setCurrentItem(item(page->lstTables, "BigOrders"));
        set_checked(page->lstFields, "Amount");
        QVERIFY(next_enabled());
        // Back on the first table, its check marks come back from the key.
        page->lstTables->setCurrentItem(item(page->lstTables, "Customers"));
        QCOMPARE(item(page->lstFields, "City")->checkState(), Qt::Checked);
        QCOMPARE(item(page->lstFields, "Name")->checkState(), Qt::Unchecked);
        set_checked(page->lstFields, "City", false);
        set_checked(page->lstFields, "ID", false);
        QVERIFY(gConduit.Tables[1].KeyFields.isEmpty());
        QVERIFY(!next_enabled());
    }

    // BigOrders' sync type is set to 4 on step 6, then Back is pressed three times to step 3. Next
    // from the tables page rebuilds the tables even though the same boxes stay checked: the type
    // returns to 1 and both keys are cleared.
    void back_to_tables_resets_types_and_keys() {
        advance_to(6);
        gConduit.Tables[2].SyncType = 4;
        click(WizardPage::Back);
        click(WizardPage::Back);
        click(WizardPage::Back);
        QCOMPARE(modWizNav::gCurrentStep, 3);
        auto* page = on_page<stepTables>();
        QCOMPARE(item(page->lstTables, "Customers")->checkState(), Qt::Checked);
        QVERIFY(next_enabled());
        click(WizardPage::Next);
        QCOMPARE(gConduit.Tables[2].SyncType, 1);
        QVERIFY(gConduit.Tables[1].KeyFields.isEmpty());
        QVERIFY(gConduit.Tables[2].KeyFields.isEmpty());
    }

    // Builds a descriptor directly. Table A has no key and sync type 9, which has no wording, so
    // its review shows "<NONE>" and an empty type. Table B keeps its key text and type 3's review
    // wording. EnglishSyncType gives an empty string for -1 as well.
    void review_text_of_tables() {
        mdlTypes::tConduit c;
        c.Name = "N";
        c.CreatorID = "ABCD";
        c.DSN = "D";
        mdlTypes::tTable a, b;
        a.TableName = "A";
        a.SyncType = 9;
        b.TableName = "B";
        b.KeyFields = "1:X";
        b.SyncType = 3;
        // from(1, ...) builds a table list with lower bound 1, like gConduit.Tables.
        c.Tables = BasedArray<mdlTypes::tTable>::from(1, {a, b});
        QCOMPARE(wizard_logic::review_text(c),
                 QString("Name: N\r\nCreatorID: ABCD\r\nODBC DSN: D\r\nTables:\r\n"
                         "\tA\r\n\t\tSyncKey = <NONE>\r\n\t\tSyncType = \r\n\r\n"
                         "\tB\r\n\t\tSyncKey = 1:X\r\n\t\tSyncType = Palm appends to PC\r\n"));
        QCOMPARE(stepReview::EnglishSyncType(5), QString("Palm replaces PC"));
        QCOMPARE(stepReview::EnglishSyncType(-1), QString());
    }

    // One row fails the descriptor write and the other fails a table write after the descriptor
    // call.
    void failed_save_stays_on_the_review_page_data() {
        QTest::addColumn<bool>("table_fails");
        QTest::newRow("descriptor refused") << false;
        QTest::newRow("table refused") << true;
    }
    // Replaces one library entry point with a stub returning a nonzero code, 2 or 3. Finish stays
    // on step 7 and shows the write error followed by the not-created message. Even when only a
    // table fails, no descriptor name ends up stored. use_calls(std::nullopt) restores the real
    // calls, and the next Finish stores and reaches step 8.
    void failed_save_stays_on_the_review_page() {
        QFETCH(bool, table_fails);
        advance_to(7);
        conduit_library::Calls calls = conduit_library::calls();
        if (table_fails)
            calls.AddUpdateTable = [](const char*, const conduit_abi::tTableInfo*) { return 3; };
        else
            calls.AddUpdateConduit = [](const conduit_abi::tConduitInfo*) { return 2; };
        conduit_library::use_calls(calls);
        click(WizardPage::Finish);
        QCOMPARE(modWizNav::gCurrentStep, 7);
        QVERIFY(on_page<stepReview>());
        QVERIFY(ui::seam::shown().first().startsWith("Error writing the config information.\r\n"));
        QVERIFY(ui::seam::last_shown().startsWith("The Synqora Descriptor was not created."));
        conduit_library::use_calls(std::nullopt);
        QVERIFY(stored_names().isEmpty()); // nothing half-written
        // Once the library works again, Finish stores it.
        click(WizardPage::Finish);
        QCOMPARE(modWizNav::gCurrentStep, 8);
        QCOMPARE(stored_names(), QStringList{"Sales sync"});
    }

    // A descriptor stored under the same name after the review page opened is refused on Finish,
    // and the stored one keeps its creator ID "OTHR".
    void name_stored_meanwhile_is_refused_on_finish() {
        advance_to(7);
        store_descriptor("Sales sync", "OTHR");
        click(WizardPage::Finish);
        QCOMPARE(modWizNav::gCurrentStep, 7);
        QCOMPARE(ui::seam::last_shown(), wizard_logic::name_stored_message("Sales sync"));
        QCOMPARE(modConduitManipulation::LoadConduit("Sales sync").CreatorID, QString("OTHR"));
    }

    // Cancel and Escape rows cover steps 0 to 7, Back rows cover steps 1 to 7 and close-box rows
    // cover all steps 0 to 8, so the finished page is left only by its close box here.
    void leaving_from_every_page_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("how");
        for (int s = 0; s <= 8; ++s) {
            if (s <= 7) {
                QTest::addRow("cancel on %d", s) << s << "cancel";
                QTest::addRow("escape on %d", s) << s << "escape";
            }
            if (s >= 1 && s <= 7)
                QTest::addRow("back on %d", s) << s << "back";
            QTest::addRow("close box on %d", s) << s << "close";
        }
    }
    // After leaving, the page is no longer loaded. Back shows the previous step while the list
    // window stays closed. Any other way out shows the list window and empties every page slot.
    // Descriptors are stored only for step 8, the one reached by Finish.
    void leaving_from_every_page() {
        QFETCH(int, step);
        QFETCH(QString, how);
        advance_to(step);
        WizardPage* page = current();
        QVERIFY(page);
        if (how == "cancel")
            click(WizardPage::Cancel);
        else if (how == "escape")
            QTest::keyClick(page, Qt::Key_Escape);
        else if (how == "back")
            click(WizardPage::Back);
        else
            page->close();
        QVERIFY(!page->loaded());
        QCOMPARE(stored_names().isEmpty(), step < 8); // only Finish stores
        if (how == "back") {
            QCOMPARE(modWizNav::gCurrentStep, step - 1);
            QVERIFY(current() && current()->isVisible());
            QVERIFY(!frmMain::exists());
        } else {
            QVERIFY(frmMain::exists() && frmMain::instance().isVisible());
            for (int s = 0; s <= 8; ++s)
                QVERIFY(!modWizNav::page(s));
        }
        // Leaving the data-source page by Back or Cancel releases the data source.
        if (step == 2 && how != "close")
            QVERIFY(!modODBC::gDB);
        QVERIFY(ui::seam::unanswered().isEmpty());
    }

    // Escape is ignored on the finished page, while Return presses the default OK, closing the
    // wizard and listing the new descriptor.
    void escape_does_nothing_on_the_finished_page_and_enter_is_ok() {
        advance_to(8);
        WizardPage* page = current();
        QTest::keyClick(page, Qt::Key_Escape);
        QCOMPARE(current(), page);
        QTest::keyClick(page, Qt::Key_Return);
        QVERIFY(!current());
        QVERIFY(frmMain::instance().row("Sales sync"));
    }

    // Return moves on only when Next is enabled: with empty fields the step stays 1, and after
    // valid input it goes to 2.
    void enter_is_next_when_enabled() {
        advance_to(1);
        WizardPage* page = current();
        QTest::keyClick(page, Qt::Key_Return);
        QCOMPARE(modWizNav::gCurrentStep, 1); // Next disabled
        on_page<stepName>()->txtConduitName->setText("A");
        on_page<stepName>()->txtCreatorID->setText("ABCD");
        QTest::keyClick(page, Qt::Key_Return);
        QCOMPARE(modWizNav::gCurrentStep, 2);
    }

    // The wizard position is kept in twips. The centring value is round_half_even((screenWidth -
    // pageWidth) * 15 / 2.0), for example a 1920-pixel screen and a 480-pixel page give 1440 * 15
    // / 2 = 10800. After the page is moved to (40, 60), Next stores 40 * 15 = 600 and 60 * 15 =
    // 900, and the next page opens at the same pixel spot.
    void pages_share_one_position() {
        start_wizard();
        WizardPage* intro = current();
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const QSize outer = intro->size(); // no frame yet when the wizard is placed
        QCOMPARE(modWizNav::gWizardLeft,
                 modWizNav::round_half_even((screen.width() - outer.width()) * 15 / 2.0));
        QCOMPARE(intro->pos(), QPoint(ui::to_pixels(modWizNav::gWizardLeft),
                                      ui::to_pixels(modWizNav::gWizardTop)));
        intro->move(40, 60);
        click(WizardPage::Next);
        QCOMPARE(current()->pos(), QPoint(40, 60));
        QCOMPARE(modWizNav::gWizardLeft, 600);
        QCOMPARE(modWizNav::gWizardTop, 900);
    }

    // On the review page the title, the "7/8" index, the size and the Help button geometry come
    // from twip values converted by ui::to_pixels. There is no Next button, and Finish is the
    // default button, so Return finishes.
    void page_layout_follows_the_step_table() {
        advance_to(7);
        WizardPage* page = current();
        QCOMPARE(page->windowTitle(), QString("Mobilux Synqora Wizard"));
        QCOMPARE(page->lblTitle->text(), QString("Review:"));
        QCOMPARE(page->lblIndex->text(), QString("7/8"));
        QCOMPARE(page->width(), ui::to_pixels(7155));
        QCOMPARE(page->height(), ui::to_pixels(5055));
        QVERIFY(!page->cmdNav[WizardPage::Next]);
        QCOMPARE(page->cmdNav[WizardPage::Back]->text(), QString("< &Back"));
        QCOMPARE(
            page->cmdNav[WizardPage::Help]->geometry(),
            QRect(ui::to_pixels(108), ui::to_pixels(120), ui::to_pixels(1092), ui::to_pixels(312)));
        QVERIFY(page->cmdNav[WizardPage::Finish]->isDefault());
    }

    void help_opens_the_overview_on_every_page_data() {
        QTest::addColumn<int>("step");
        for (int s = 0; s <= 8; ++s)
            QTest::addRow("step %d", s) << s;
    }
    // Help on any step opens a visible local help page at the overview fragment and leaves the
    // current wizard page in place.
    void help_opens_the_overview_on_every_page() {
        QFETCH(int, step);
        advance_to(step);
        WizardPage* page = current();
        click(WizardPage::Help);
        QCOMPARE(current(), page);
        QTextBrowser* help = sys::help::window();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->source().fragment(), QString("Mobilux_Synqora_Guide_Overview"));
        QVERIFY(help->source().isLocalFile());
        QVERIFY(help->toPlainText().contains("Overview"));
    }

    // add_file_data_source returns a file path that serves as the DSN. The review text and the
    // stored descriptor both carry that path, and the file is deleted at the end.
    void file_data_source_runs_through() {
        const QString path = fx->add_file_data_source("SalesFile");
        Choices c;
        c.dsn = path;
        c.tables = {"Orders", "Customers"};
        c.keys = {"OrderID", "ID"};
        advance_to(7, c);
        // A failed check inside advance_to only returns from that helper, so this line stops the
        // test before it uses pages that were never reached.
        QVERIFY(!QTest::currentTestFailed());
        auto* review = on_page<stepReview>();
        QVERIFY(review->review().contains("ODBC DSN: " + path + "\r\n"));
        click(WizardPage::Finish);
        mdlTypes::tConduit stored = modConduitManipulation::LoadConduit("Sales sync");
        QCOMPARE(stored.DSN, path);
        QCOMPARE(stored.Tables.count(), 2);
        QFile::remove(path);
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestWizard)
#include "test_wizard.moc"
