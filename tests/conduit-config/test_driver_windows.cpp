// The wizard's pages and the editor on each ODBC driver: SQLite, and the
// PostgreSQL and MariaDB servers ./test starts.
#include "conduit-config/frmEdit.h"
#include "tests/conduit-config/wizard_fixture.h"
#include "tests/support/server_database.h"

#include <QComboBox>
#include <QTreeWidget>

using namespace wizard_test;
using testsupport::ServerDatabase;

namespace {

// The texts of a list widget's rows in display order, for comparing what the windows list.
QStringList texts(const QListWidget* list) {
    QStringList t;
    for (int i = 0; i < list->count(); ++i)
        t << list->item(i)->text();
    return t;
}

} // namespace

class TestDriverWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
    // The current test's server database, kept until cleanup releases it after the windows.
    std::unique_ptr<ServerDatabase> db;
    // Counts data sources made in this run, so each one gets a new name of the form
    // Sales<server><n>.
    int made = 0;

    // The Sales tables on server's driver, as a file data source of their
    // own; its path, or "" when the server is not running.
    QString sales_on(const QString& server) {
        db = std::make_unique<ServerDatabase>(server);
        // When the server is not reachable, the caller skips the test with skip_reason.
        if (!db->available())
            return {};
        // MariaDB quotes names with backticks and the others with double quotes, so the mixed-case
        // names are kept as written.
        const QString q = server == "mariadb" ? "`" : "\"";
        auto name = [&](const QString& n) { return q + n + q; };
        db->run_sql({"CREATE TABLE " + name("Customers") + " (" + name("ID") +
                         " INTEGER PRIMARY KEY, " + name("Name") + " VARCHAR(40), " + name("City") +
                         " VARCHAR(30))",
                     "CREATE TABLE " + name("Orders") + " (" + name("OrderID") + " INTEGER, " +
                         name("Amount") + " DOUBLE PRECISION)",
                     "CREATE VIEW " + name("BigOrders") + " AS SELECT " + name("OrderID") + ", " +
                         name("Amount") + " FROM " + name("Orders"),
                     "INSERT INTO " + name("Customers") + " VALUES (1, 'Ann', 'Zürich')"});
        // The default DSN folder must exist before the file data source is written into it.
        QDir().mkpath(modDSNFile::GetDefaultDSNDir());
        const QString dsn = db->add_file_data_source(modDSNFile::GetDefaultDSNDir(),
                                                     QString("Sales%1%2").arg(server).arg(++made));
        return dsn;
    }

private slots:
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() {
        if (frmEdit::exists())
            frmEdit::instance().unload();
        // The fixture is released after the editor is unloaded and before the database.
        fx.reset();
        db.reset();
    }

    // Tables page, fields page and review: the wizard stores a descriptor
    // without a single message on the way.
    void the_wizard_runs_through_data() { testsupport::add_server_rows(); }
    void the_wizard_runs_through() {
        QFETCH(QString, server);
        Choices c;
        c.dsn = sales_on(server);
        if (c.dsn.isEmpty())
            QSKIP(qPrintable(db->skip_reason()));
        // The choices carry the data source, and the wizard is advanced to step 5, the sync-key
        // page.
        advance_to(5, c);
        auto* keys = on_page<stepSyncKeys>();
        QVERIFY(keys);
        keys->lstTables->setCurrentItem(item(keys->lstTables, "Customers"));
        QCOMPARE(texts(keys->lstFields), (QStringList{"ID", "Name", "City"}));
        set_checked(keys->lstFields, "ID");
        // The view lists its fields and takes a key just as a table does.
        keys->lstTables->setCurrentItem(item(keys->lstTables, "BigOrders"));
        QCOMPARE(texts(keys->lstFields), (QStringList{"OrderID", "Amount"}));
        set_checked(keys->lstFields, "OrderID");
        // Next on steps 5 and 6 reaches the last page; Finish then moves the step counter to 8.
        for (int step = 5; step < 7; ++step) {
            QVERIFY(next_enabled());
            click(WizardPage::Next);
        }
        click(WizardPage::Finish);
        QCOMPARE(modWizNav::gCurrentStep, 8);
        QCOMPARE(ui::seam::shown(), QStringList());
        QVERIFY(stored_names().contains(c.name));
    }

    // The editor on a descriptor of that data source fills its lists and
    // shows no message.
    void the_editor_opens_data() { testsupport::add_server_rows(); }
    void the_editor_opens() {
        QFETCH(QString, server);
        const QString dsn = sales_on(server);
        if (dsn.isEmpty())
            QSKIP(qPrintable(db->skip_reason()));
        store_descriptor("Sales sync", "SALE", dsn);
        frmMain& list = frmMain::instance();
        list.show();
        QTreeWidgetItem* row = list.row("Sales sync");
        QVERIFY(row);
        list.lstApps->setCurrentItem(row);
        bool ran = false;
        ui::seam::set_next_modal([&](QWidget* w) {
            ran = true;
            auto* e = qobject_cast<frmEdit*>(w);
            QVERIFY(e);
            QCOMPARE(e->cmbODBC->currentText(), dsn);
            QStringList listed = texts(e->lstPDBs);
            // Sorted so the check does not depend on the order in which the driver lists the
            // tables.
            listed.sort();
            QCOMPARE(listed, (QStringList{"BigOrders", "Customers", "Orders"}));
            e->lstPDBs->setCurrentItem(item(e->lstPDBs, "Customers"));
            QCOMPARE(texts(e->lstFields), (QStringList{"ID", "Name", "City"}));
        });
        list.btnConfigure_Click();
        QVERIFY(ran);
        QCOMPARE(ui::seam::shown(), QStringList());
    }
};

QTEST_MAIN(TestDriverWindows)
#include "test_driver_windows.moc"
