/*
 * Tests the auto-files page (step 6), which lists the descriptor's tables twice: checked entries
 * in the left list become .PDB files and checked entries in the right list become .BAS modules.
 * Create asks for a target folder, whose answer each test queues through ui::seam::set_next_text.
 * It then writes one file per checked entry and reports with a message. Each test gets a fresh
 * Fixture and a temporary output folder. messages() drops the folder prompt so that checks see
 * only the page's own reports.
 */
#include "tests/conduit-config/wizard_fixture.h"

#include "conduit-config/stepAutoFiles.h"

#include <QFile>
#include <QLabel>
#include <QTimer>

using namespace wizard_test;
using modConduitManipulation::gConduit;

namespace {

// Returns empty bytes when the file cannot be opened, so a missing file fails the size or content
// checks instead of stopping the test.
QByteArray read_file(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lists only files, sorted by name, so expected lists are written in name order, for example
// "Customers.BAS" before "Customers.PDB".
QStringList files_in(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

const QString finished = "Finished Creating Files";
const QString folder_prompt = "Select a Target Directory for the files that will be created";

// The messages shown, without the folder browser's prompt.
QStringList messages() {
    // removeAll drops every copy of the prompt, one per Create click.
    QStringList shown = ui::seam::shown();
    shown.removeAll(folder_prompt);
    return shown;
}

} // namespace

class TestWizardAutoFiles : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
    // A new temporary output folder per test, deleted in cleanup before the fixture goes.
    std::unique_ptr<QTemporaryDir> out;

    // Advances to step 6 with the given Choices, or the fixture's defaults, and returns the page,
    // or null if another page is showing.
    stepAutoFiles* open_page(const Choices& c = {}) {
        advance_to(6, c);
        return on_page<stepAutoFiles>();
    }

    // The page of a descriptor with one table (key ID) of a data source of
    // its own, every entry of the left list checked.
    stepAutoFiles* open_one_table_page(const QString& dsn, const QString& sql,
                                       const QString& table) {
        // Each call registers a data source named dsn over its own database file "<dsn>.db" built
        // from sql, giving one table keyed on ID.
        fx->add_data_source(dsn, make_database(dsn + ".db", sql));
        Choices c;
        c.dsn = dsn;
        c.tables = {table};
        c.keys = {"ID"};
        stepAutoFiles* page = open_page(c);
        // Select All is clicked only when the page was reached, so a null return is left for the
        // caller's QVERIFY.
        if (page)
            page->cmdSelAllPDB->click();
        return page;
    }

    // Create with the folder chosen in the browser.
    void create(stepAutoFiles* page, const QString& folder) {
        // The folder answer must be queued before the click because the folder browser is shown
        // inside Create's handler.
        ui::seam::set_next_text(folder);
        page->cmdCreate->click();
    }

private slots:
    void init() {
        fx = std::make_unique<Fixture>();
        out = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        out.reset();
        fx.reset();
    }

    // Both lists hold the two chosen tables in Tables order, all unchecked. UserRole stores each
    // entry's 1-based index in gConduit.Tables, so BigOrders has 2. Create is enabled whenever any
    // entry in either list is checked.
    void lists_the_descriptor_tables_and_enables_create() {
        stepAutoFiles* page = open_page();
        QVERIFY(page);
        QCOMPARE(page->lblIndex->text(), QString("6/8"));
        for (QListWidget* list : {page->lstTablesforPDB, page->lstTablesforCode}) {
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->item(0)->text(), QString("Customers"));
            QCOMPARE(list->item(1)->text(), QString("BigOrders"));
            QCOMPARE(list->item(1)->data(Qt::UserRole).toInt(), 2); // its index in Tables
            QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
        }
        QVERIFY(!page->cmdCreate->isEnabled());
        page->cmdSelAllCode->click();
        QVERIFY(page->cmdCreate->isEnabled());
        QCOMPARE(page->lstTablesforCode->item(1)->checkState(), Qt::Checked);
        page->cmdClearAllCode->click();
        QVERIFY(!page->cmdCreate->isEnabled());
        page->cmdSelAllPDB->click();
        QVERIFY(page->cmdCreate->isEnabled());
        page->cmdClearAllPDB->click();
        QVERIFY(!page->cmdCreate->isEnabled());
        set_checked(page->lstTablesforPDB, "BigOrders");
        QVERIFY(page->cmdCreate->isEnabled());
    }

    // The database is closed first, so Create must open the descriptor's data source itself, and
    // it stays open afterwards. The header checks read bytes 60–63 and 64–67 as text, and 76–77 as
    // a big-endian count: bytes 0 and 3 give 0 * 256 + 3 = 3 records. Running Create again
    // rewrites the same two files, so the count stays 2.
    void writes_a_pdb_and_a_module_for_a_chosen_table() {
        stepAutoFiles* page = open_page();
        QVERIFY(page);
        modODBC::CloseDatabase(); // Create opens the descriptor's data source itself
        set_checked(page->lstTablesforPDB, "Customers");
        set_checked(page->lstTablesforCode, "Customers");
        create(page, out->path());
        QCOMPARE(files_in(out->path()), QStringList({"Customers.BAS", "Customers.PDB"}));
        QCOMPARE(messages(), QStringList{finished});
        QVERIFY(modODBC::gDB); // kept for the later steps

        const QByteArray pdb = read_file(out->filePath("Customers.PDB"));
        QVERIFY(pdb.size() > 78);
        QCOMPARE(pdb.mid(60, 4), QByteArray("DATA"));
        QCOMPARE(pdb.mid(64, 4), QByteArray("SALE"));
        QCOMPARE(quint8(pdb[76]) * 256 + quint8(pdb[77]), 3); // three records
        const QByteArray module = read_file(out->filePath("Customers.BAS"));
        QVERIFY(module.contains("Customers"));
        QVERIFY(module.contains("City"));

        // The page stays, unchanged, and Create can run again.
        QCOMPARE(current(), page);
        QCOMPARE(page->lstTablesforPDB->item(0)->checkState(), Qt::Checked);
        QVERIFY(page->cmdCreate->isEnabled() && page->cmdNav[WizardPage::Next]->isEnabled());
        create(page, out->path());
        QCOMPARE(messages(), QStringList({finished, finished}));
        QCOMPARE(files_in(out->path()).size(), 2);
        click(WizardPage::Next);
        QCOMPARE(modWizNav::gCurrentStep, 7);
    }

    // The right list writes only .BAS and the left list writes only .PDB, each for its own checked
    // table.
    void each_list_writes_its_own_kind_of_file() {
        stepAutoFiles* page = open_page();
        set_checked(page->lstTablesforCode, "BigOrders");
        set_checked(page->lstTablesforPDB, "Customers");
        create(page, out->path());
        QCOMPARE(files_in(out->path()), QStringList({"BigOrders.BAS", "Customers.PDB"}));
    }

    void cancelled_folder_choice_does_nothing() {
        stepAutoFiles* page = open_page();
        page->cmdSelAllPDB->click();
        // std::nullopt stands for cancelling the folder browser, so only the prompt is shown and
        // nothing is written.
        ui::seam::set_next_text(std::nullopt);
        page->cmdCreate->click();
        QCOMPARE(ui::seam::shown(), QStringList{folder_prompt});
        QVERIFY(files_in(out->path()).isEmpty());
    }

    // A folder that does not exist gives one message and no files.
    void folder_that_cannot_be_written_is_refused() {
        stepAutoFiles* page = open_page();
        page->cmdSelAllPDB->click();
        create(page, out->filePath("no/such/folder"));
        QCOMPARE(messages().size(), 1);
        QVERIFY(ui::seam::last_shown().contains("cannot be written"));
        QVERIFY(files_in(out->path()).isEmpty());
    }

    // With the database closed and the DSN set to an unknown name, Create reports the failure and
    // writes nothing, without the finished message.
    void data_source_that_cannot_be_opened_writes_nothing() {
        stepAutoFiles* page = open_page();
        page->cmdSelAllPDB->click();
        modODBC::CloseDatabase();
        gConduit.DSN = "Nowhere";
        create(page, out->path());
        QVERIFY(ui::seam::last_shown().contains("could not be opened"));
        QVERIFY(!messages().contains(finished));
        QVERIFY(files_in(out->path()).isEmpty());
    }

    // Yes writes both files. No and a bare Enter write none, because Enter takes the default
    // button, which is No.
    void unknown_field_types_ask_first_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("Yes") << int(ui::Answer::Yes) << QStringList({"Events.BAS", "Events.PDB"});
        QTest::newRow("No") << int(ui::Answer::No) << QStringList();
        QTest::newRow("Enter") << -1 << QStringList();
    }
    // The DATE column raises the unknown-types question. shown_defaults at the same index gives
    // the question's default button, and the finished message still follows even when the table is
    // skipped.
    void unknown_field_types_ask_first() {
        QFETCH(int, answer);
        QFETCH(QStringList, files);
        stepAutoFiles* page =
            open_one_table_page("Agenda",
                                "CREATE TABLE Events (ID INTEGER, Day DATE, Note VARCHAR(20));"
                                "INSERT INTO Events VALUES (1, '2026-12-14', 'a');",
                                "Events");
        QVERIFY(page);
        page->cmdSelAllCode->click();
        if (answer < 0)
            ui::seam::set_next_enter();
        else
            ui::seam::set_next_answer(ui::Answer(answer));
        create(page, out->path());
        QCOMPARE(messages().first(),
                 QString("Some of the Fields in Table \"Events\" are unknown.  Would you like to "
                         "convert anyway?"));
        const qsizetype question = ui::seam::shown().indexOf(messages().first());
        QCOMPARE(ui::seam::shown_defaults().value(question), std::optional(ui::Answer::No));
        QCOMPARE(files_in(out->path()), files);
        QCOMPARE(ui::seam::last_shown(), finished);
    }

    void table_that_cannot_be_opened_is_reported_and_the_rest_written() {
        stepAutoFiles* page = open_page();
        // Dropping the BigOrders view makes that one table fail to open: one error is followed by
        // a closing message other than the finished one, and Customers.PDB is still written.
        testsupport::TempOdbc::run_sql(fx->sales_db(), "DROP VIEW BigOrders;");
        page->cmdSelAllPDB->click();
        create(page, out->path());
        QCOMPARE(messages().size(), 2);
        QVERIFY(messages().first().startsWith("Error opening table BigOrders\r\nError: "));
        QVERIFY(ui::seam::last_shown() != finished); // not every file was made
        QCOMPARE(files_in(out->path()), QStringList{"Customers.PDB"});
    }

    // The timer callback runs from inside the export. It records whether Cancel, Back or Create
    // were enabled, then tries every way to leave or restart. The test expects them all disabled,
    // the page still loaded and visible, four files (two .PDB and two .BAS), one finished message,
    // and the buttons enabled again afterwards.
    void clicks_during_the_export_cannot_tear_the_page_down() {
        stepAutoFiles* page = open_page();
        page->cmdSelAllPDB->click();
        page->cmdSelAllCode->click();
        bool ran = false;
        bool nav_enabled = true;
        // Runs while the export lets the window repaint.
        QTimer::singleShot(0, page, [&] {
            ran = true;
            nav_enabled = page->cmdNav[WizardPage::Cancel]->isEnabled() ||
                          page->cmdNav[WizardPage::Back]->isEnabled() ||
                          page->cmdCreate->isEnabled();
            page->cmdNav_Click(WizardPage::Cancel);
            page->cmdNav_Click(WizardPage::Back);
            page->close();
            QTest::keyClick(page, Qt::Key_Escape);
            page->cmdCreate_Click();
        });
        create(page, out->path());
        QVERIFY(ran);
        QVERIFY(!nav_enabled);
        QCOMPARE(current(), page);
        QVERIFY(page->loaded() && page->isVisible());
        QVERIFY(!frmMain::exists());
        QCOMPARE(files_in(out->path()).size(), 4);
        QCOMPARE(messages(), QStringList{finished});
        QVERIFY(page->cmdNav[WizardPage::Back]->isEnabled() && page->cmdCreate->isEnabled());
    }

    // A table name containing path separators still gives exactly one file inside the chosen
    // folder, with no '/' in its name and nothing created beside the folder.
    void file_names_stay_in_the_chosen_folder() {
        stepAutoFiles* page = open_one_table_page(
            "Odd", "CREATE TABLE \"../x/y\" (ID INTEGER); INSERT INTO \"../x/y\" VALUES (1);",
            "../x/y");
        QVERIFY(page);
        create(page, out->path());
        QCOMPARE(ui::seam::last_shown(), finished);
        const QStringList written = files_in(out->path());
        QCOMPARE(written.size(), 1);
        QVERIFY(!written.first().contains('/'));
        QVERIFY(!QFile::exists(out->filePath("../x")));
    }
};

// QTEST_MAIN supplies main, and the moc include is needed for the Q_OBJECT class declared in this
// file.
QTEST_MAIN(TestWizardAutoFiles)
#include "test_wizard_auto_files.moc"
