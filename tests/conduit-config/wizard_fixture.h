#pragma once
// The creation wizard under test: a temporary ODBC configuration with the
// data source Sales (two tables and a view), the descriptor store in a
// temporary folder, and helpers that walk the wizard's pages.
#include "conduit-config/core/conduit_library.h"
#include "conduit-config/core/modConduitManipulation.h"
#include "conduit-config/core/modDSNFile.h"
#include "conduit-config/core/modODBC.h"
#include "conduit-config/frmMain.h"
#include "conduit-config/modWizNav.h"
#include "conduit-config/stepName.h"
#include "conduit-config/stepODBC.h"
#include "conduit-config/stepSyncKeys.h"
#include "conduit-config/stepTables.h"
#include "conduit-config/wizard_page.h"
#include "platform/conduit/conduit_records.h"
#include "platform/system_ui/help_viewer.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

namespace wizard_test {

inline const char* sales_sql = R"(
CREATE TABLE Customers (ID INTEGER PRIMARY KEY, Name VARCHAR(40), City VARCHAR(30));
CREATE TABLE Orders (OrderID INTEGER, CustomerID INTEGER, Amount DOUBLE, Notes TEXT);
CREATE VIEW BigOrders AS SELECT OrderID, Amount FROM Orders WHERE Amount > 100;
INSERT INTO Customers VALUES (1, 'Ann', 'Oslo'), (2, 'Bob', 'Lyon'), (3, 'Cy', 'Graz');
INSERT INTO Orders VALUES (10, 1, 250.5, 'first'), (11, 2, 40, NULL);
)";

// A database file made afresh from the SQL. The files live in one folder for
// the whole run: the driver manager may keep a data source's settings from
// an earlier test, so a data source name always points at the same path. A
// file already made from the same SQL in this run is copied from its first
// making instead of made again.
inline QString make_database(const QString& file_name, const QString& sql) {
    static QTemporaryDir folder;
    static QMap<QString, QString> made; // a file's SQL, for its fresh copy
    const QString path = folder.filePath(file_name);
    const QString fresh = folder.filePath("fresh/" + file_name);
    QFile::remove(path);
    if (made.value(file_name) != sql) {
        QDir().mkpath(folder.filePath("fresh"));
        QFile::remove(fresh);
        testsupport::TempOdbc::run_sql(fresh, "PRAGMA user_version = 0;");
        testsupport::TempOdbc::run_sql(fresh, sql);
        made.insert(file_name, sql);
    }
    QFile::copy(fresh, path);
    return path;
}

class Fixture {
public:
    Fixture() {
        testsupport::use_test_seam();
        old_store_ = qgetenv(conduit_abi::config_dir_variable);
        qputenv(conduit_abi::config_dir_variable, store_.path().toUtf8());
        sales_db_ = make_database("sales.db", sales_sql);
        add_data_source("Sales", sales_db_);
        modConduitManipulation::gConduit = modConduitManipulation::NewConduit();
    }
    ~Fixture() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* page = qobject_cast<WizardPage*>(w))
                page->unload();
        }
        if (frmMain::exists())
            frmMain::instance().unload();
        if (sys::help::window())
            sys::help::window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modODBC::CloseDatabase();
        conduit_library::use_calls(std::nullopt);
        modConduitManipulation::gConduit = modConduitManipulation::NewConduit();
        if (old_store_.isNull())
            qunsetenv(conduit_abi::config_dir_variable);
        else
            qputenv(conduit_abi::config_dir_variable, old_store_);
    }

    testsupport::TempOdbc& odbc() { return odbc_; }

    // The driver manager may answer from settings it read in an earlier test
    // (its own configuration files are gone by then): the data sources name
    // the driver library by its path and their files stay at one path.
    QString driver() const {
        QSettings drivers(odbc_.path("odbcinst.ini"), QSettings::IniFormat);
        return drivers.value("SQLite3/Driver").toString();
    }
    void add_data_source(const QString& name, const QString& database) {
        QFile file(odbc_.path("user-odbc.ini"));
        QVERIFY(file.open(QIODevice::Append));
        file.write(QString("[%1]\nDriver=%2\nDatabase=%3\nTimeout=2000\nNoCreat=1\n\n")
                       .arg(name, driver(), database)
                       .toUtf8());
    }
    // A file data source on the Sales database, in the folder the driver
    // manager reports now.
    QString add_file_data_source(const QString& name) {
        QDir().mkpath(modDSNFile::GetDefaultDSNDir());
        const QString path = QDir(modDSNFile::GetDefaultDSNDir()).filePath(name + ".dsn");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(QString("[ODBC]\nDRIVER=%1\nDatabase=%2\nTimeout=2000\nNoCreat=1\n")
                       .arg(driver(), sales_db_)
                       .toUtf8());
        return path;
    }
    QString sales_db() const { return sales_db_; }
    QString folder() const { return odbc_.folder(); }

private:
    testsupport::TempOdbc odbc_;
    QTemporaryDir store_;
    QString sales_db_;
    QByteArray old_store_;
};

// Stores a descriptor directly, as an earlier run would have.
inline void store_descriptor(const QString& name, const QString& creator_id,
                             const QString& dsn = "Sales") {
    mdlTypes::tConduit c = modConduitManipulation::NewConduit();
    c.Name = name;
    c.CreatorID = creator_id;
    c.DSN = dsn;
    mdlTypes::tTable t;
    t.TableName = "Customers";
    t.KeyFields = "0:ID";
    t.SyncType = 1;
    c.Tables = BasedArray<mdlTypes::tTable>::from(0, {t});
    QVERIFY(modConduitManipulation::SaveConduit(c));
}

// Names of the descriptors in the store.
inline QStringList stored_names() {
    namespace lib = conduit_library;
    QStringList names;
    lib::ListConduits();
    lib::ConduitRecord info;
    while (lib::GetNextConduit(info) == 0)
        names << info.text(&conduit_abi::tConduitInfo::Name);
    return names;
}

template <class Page> Page* on_page() {
    return qobject_cast<Page*>(modWizNav::current_page());
}

inline WizardPage* current() {
    return modWizNav::current_page();
}

inline void click(WizardPage::Button button) {
    WizardPage* page = current();
    QVERIFY(page);
    QVERIFY2(page->cmdNav[button], "the page has no such button");
    page->cmdNav[button]->click();
}

inline bool next_enabled() {
    WizardPage* page = current();
    return page && page->cmdNav[WizardPage::Next] && page->cmdNav[WizardPage::Next]->isEnabled();
}

inline QListWidgetItem* item(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

inline void set_checked(QListWidget* list, const QString& text, bool checked = true) {
    QListWidgetItem* i = item(list, text);
    QVERIFY2(i, qPrintable("no entry " + text));
    i->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// New in the list window.
inline void start_wizard() {
    frmMain::instance().show();
    frmMain::instance().btnNew_Click();
    QCOMPARE(modWizNav::gCurrentStep, 0);
}

// The choices of a typical run.
struct Choices {
    QString name = "Sales sync";
    QString creator_id = "SALE";
    QString dsn = "Sales";
    QStringList tables{"Customers", "BigOrders"};
    QStringList keys{"ID", "OrderID"}; // one key field per table
};

// Walks from the list window to the step with the given choices; every page
// on the way must let the wizard on.
inline void advance_to(int step, const Choices& c = {}) {
    start_wizard();
    if (QTest::currentTestFailed())
        return;
    for (int s = 0; s < step; ++s) {
        switch (s) {
        case 1: {
            auto* p = on_page<stepName>();
            QVERIFY(p);
            p->txtConduitName->setText(c.name);
            p->txtCreatorID->setText(c.creator_id);
            break;
        }
        case 2: {
            auto* p = on_page<stepODBC>();
            QVERIFY(p);
            QListWidgetItem* source = item(p->List1, c.dsn);
            QVERIFY2(source, qPrintable("no data source " + c.dsn));
            p->List1->setCurrentItem(source);
            break;
        }
        case 3: {
            auto* p = on_page<stepTables>();
            QVERIFY(p);
            for (const QString& t : c.tables)
                set_checked(p->lstTables, t);
            break;
        }
        case 5: {
            auto* p = on_page<stepSyncKeys>();
            QVERIFY(p);
            for (int t = 0; t < c.tables.size(); ++t) {
                p->lstTables->setCurrentItem(item(p->lstTables, c.tables[t]));
                set_checked(p->lstFields, c.keys[t]);
            }
            break;
        }
        default:
            break;
        }
        if (QTest::currentTestFailed())
            return;
        if (s == 7) { // the review page stores the descriptor
            click(WizardPage::Finish);
            QCOMPARE(modWizNav::gCurrentStep, 8);
            continue;
        }
        QVERIFY2(next_enabled(), qPrintable(QString("Next disabled on step %1").arg(s)));
        click(WizardPage::Next);
        QCOMPARE(modWizNav::gCurrentStep, s + 1);
    }
}

} // namespace wizard_test
