// Data sources, tables and columns, against a temporary ODBC configuration.
#include "conduit-config/core/modDSNFile.h"
#include "conduit-config/core/modODBC.h"
#include "platform/data/catalog.h"
#include "platform/data/connection.h"
#include "platform/system/registry.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>
#include <sqlext.h>

using namespace modODBC;
using namespace modDSNFile;

namespace {

// Returns the elements whatever the array's lower bound; the tests check lbound separately.
QStringList items(const BasedArray<QString>& a) {
    return a.items();
}

// Data-source names of their own in every test: the driver manager keeps
// what it read of a name for a while, across the tests' configurations.
int test_number = 0;
// init increments test_number before each test, so n("Golf") is "Golf1" in the first test, "Golf2"
// in the next, and so on.
QString n(const QString& base) {
    return base + QString::number(test_number);
}

// Opening WriteOnly truncates the file, so writing empty content, as init does for user-odbc.ini,
// clears any data sources added by earlier tests.
void write(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

class TestDiscovery : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TempOdbc> odbc;
    // Path of the current test's SQLite database, created fresh by init under a numbered name.
    QString db;

private slots:
    // One ODBC configuration for the whole run, emptied before each test: the
    // driver manager keeps the paths of its files once it has listed data
    // sources, so they must not change under it.
    void initTestCase() { odbc = std::make_unique<testsupport::TempOdbc>(); }
    void cleanupTestCase() { odbc.reset(); }

    // The registry file is pointed at a path that does not exist, so the file DSN folder comes
    // from the ODBC configuration. CloseDatabase matters because GetTableList answers from an
    // already open database.
    void init() {
        ++test_number;
        testsupport::use_test_seam();
        sys::registry::set_file("/nonexistent/registry.ini");
        CloseDatabase();
        write(odbc->path("user-odbc.ini"), "");
        QDir(odbc->path("filedsn")).removeRecursively();
        QDir().mkpath(odbc->path("filedsn"));
        db = odbc->make_database(n("golf") + ".db", false);
        // s_put1 has an underscore in its name and best is a view, so both the table list and the
        // column lookup see those cases.
        testsupport::TempOdbc::run_sql(
            db, "CREATE TABLE rounds (ID INTEGER, Course VARCHAR(40), Score DOUBLE);"
                "CREATE TABLE s_put1 (a INTEGER);"
                "CREATE VIEW best AS SELECT ID, Score FROM rounds;"
                "INSERT INTO rounds VALUES (1, 'Pine', 72.5);");
    }
    void cleanup() { CloseDatabase(); }

    void default_dsn_folder_comes_from_the_odbc_configuration() {
        QCOMPARE(GetDefaultDSNDir(), odbc->path("filedsn"));
        QCOMPARE(data::catalog::file_dsn_folder(), odbc->path("filedsn"));
    }

    // Machine data sources come first, in the order added. File data sources follow sorted by
    // name, so "a" precedes "b" even though "b" was made first. notes.txt is left out because it
    // is not a .dsn file.
    void machine_then_file_data_sources() {
        odbc->add_data_source(n("Sales"), db);
        odbc->add_data_source(n("Golf"), db);
        QString second = odbc->add_file_data_source(odbc->path("filedsn"), "b", db);
        QString first = odbc->add_file_data_source(odbc->path("filedsn"), "a", db);
        write(odbc->path("filedsn/notes.txt"), "x");
        BasedArray<QString> list = GetDSNList();
        QCOMPARE(list.lbound(), 0);
        QCOMPARE(items(list), (QStringList{n("Sales"), n("Golf"), first, second}));
    }

    void only_file_data_sources() {
        QString a = odbc->add_file_data_source(odbc->path("filedsn"), "a", db);
        QCOMPARE(items(GetDSNList()), QStringList{a});
    }

    void nothing_at_all_gives_an_empty_list() { QVERIFY(GetDSNList().is_empty()); }

    // The driver manager gives the driver's name as the description, so a
    // name too long for its 33 characters is what gets cut here.
    void a_name_too_long_leaves_the_source_out() {
        odbc->add_data_source(n("Short"), db);
        // "L" plus forty x's and the test number is longer than the 33 characters allowed, so only
        // the short name is listed.
        odbc->add_data_source(n("L") + QString(40, 'x'), db);
        QCOMPARE(items(GetDSNList()), QStringList{n("Short")});
    }

    // The tables are sorted before comparing, so the check does not depend on the catalogue's
    // order. Listing leaves the database open in gDB and shows no message.
    void tables_and_views_of_a_machine_data_source() {
        odbc->add_data_source(n("Golf"), db);
        QStringList tables = items(GetTableList(n("Golf")));
        tables.sort();
        QCOMPARE(tables, (QStringList{"best", "rounds", "s_put1"}));
        QVERIFY(gDB && gDB->is_open());
        QVERIFY(ui::seam::shown().isEmpty());
    }

    // Once a database is open, any name, even an undefined one, is answered from it. After
    // CloseDatabase the globals are null and the undefined name yields nothing.
    void the_open_data_source_is_reused_until_closed() {
        odbc->add_data_source(n("Golf"), db);
        QVERIFY(!GetTableList(n("Golf")).is_empty());
        auto first = gDB;
        QVERIFY(!GetTableList(n("Another")).is_empty()); // the open one answers
        QCOMPARE(gDB, first);
        CloseDatabase();
        QVERIFY(!gDB && !gWS && !gDBEngine);
        QVERIFY(GetTableList(n("Another")).is_empty());
    }

    // Column arrays start at 1, unlike the DSN list, and keep the table's column order; the
    // workspace user name is "admin".
    void columns_in_table_order_from_one() {
        odbc->add_data_source(n("Golf"), db);
        BasedArray<QString> columns = RetrieveColumnNames(n("Golf"), "rounds");
        QCOMPARE(columns.lbound(), 1);
        QCOMPARE(items(columns), (QStringList{"ID", "Course", "Score"}));
        QCOMPARE(gWS->UserName, QString("admin"));
    }

    void column_types_through_the_catalogue() {
        odbc->add_data_source(n("Golf"), db);
        QVERIFY(!GetTableList(n("Golf")).is_empty());
        auto columns = data::catalog::columns(gDB->handle(), "rounds");
        QCOMPARE(columns.size(), 3);
        QCOMPARE(columns[1].name, QString("Course"));
        QCOMPARE(columns[1].data_type, int(SQL_VARCHAR));
        // column_size 40 comes from the VARCHAR(40) in the schema that init creates.
        QCOMPARE(columns[1].column_size, 40);
        QCOMPARE(columns[0].data_type, int(SQL_INTEGER));
        // "_" in a name is not a pattern here.
        QCOMPARE(data::catalog::columns(gDB->handle(), "s_put1").size(), 1);
    }

    void a_file_data_source_opens_and_keeps_its_path() {
        QString path = odbc->add_file_data_source(odbc->path("filedsn"), n("Sales"), db);
        // A separate copy, so the later comparison shows the path is left exactly as given.
        QString dsn = path;
        QVERIFY(IsFileDSN(dsn));
        QCOMPARE(items(RetrieveColumnNames(dsn, "rounds")), (QStringList{"ID", "Course", "Score"}));
        QCOMPARE(dsn, path);
        QVERIFY(ui::seam::shown().isEmpty());
    }

    // On failure, gDB stays null and exactly one message is shown, beginning "3146 ". Nothing is
    // cached, so adding the source afterwards lets the next call succeed.
    void an_unknown_data_source_shows_the_errors_and_gives_nothing() {
        QVERIFY(GetTableList(n("Nowhere")).is_empty());
        QVERIFY(!gDB);
        QCOMPARE(ui::seam::shown().size(), 1);
        QVERIFY(ui::seam::shown()[0].startsWith("3146 "));
        // The next call tries again.
        odbc->add_data_source(n("Golf"), db);
        QVERIFY(!GetTableList(n("Golf")).is_empty());
    }

    void an_invalid_file_data_source_shows_the_errors_and_gives_nothing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("no ODBC section") << QByteArray("[other]\nDRIVER=SQLite3\n");
        QTest::newRow("unknown driver") << QByteArray("[ODBC]\nDRIVER=NoSuchDriver\n");
        QTest::newRow("missing database")
            << QByteArray("[ODBC]\nDRIVER=SQLite3\nDatabase=/nonexistent/x.db\nNoCreat=1\n");
    }
    // Every row ends the same way: an empty list, no open database and exactly one message.
    void an_invalid_file_data_source_shows_the_errors_and_gives_nothing() {
        QFETCH(QByteArray, content);
        QString path = odbc->path("filedsn/bad.dsn");
        write(path, content);
        QVERIFY(RetrieveColumnNames(path, "rounds").is_empty());
        QVERIFY(!gDB);
        QCOMPARE(ui::seam::shown().size(), 1);
    }

    // A failed table is reported with two messages, a header naming the routine and then the 3146
    // error, but the database stays open.
    void a_table_that_cannot_be_opened_is_reported_and_the_database_stays_open() {
        odbc->add_data_source(n("Golf"), db);
        QVERIFY(RetrieveColumnNames(n("Golf"), "missing").is_empty());
        QVERIFY(gDB);
        QStringList shown = ui::seam::shown();
        QCOMPARE(shown.size(), 2);
        QVERIFY(
            shown[0].startsWith("An Error Has Occurred in SQConfig.modODBC.RetrieveColumnNames"));
        QVERIFY(shown[1].startsWith("3146 "));
    }

    // The table is literally named "dbo.orders". Asking for "orders" finds it on the second try
    // under the owner name, without showing any message.
    void the_second_try_under_the_owner_name() {
        testsupport::TempOdbc::run_sql(db, "CREATE TABLE \"dbo.orders\" (n INTEGER, m TEXT);");
        odbc->add_data_source(n("Golf"), db);
        QCOMPARE(items(RetrieveColumnNames(n("Golf"), "orders")), (QStringList{"n", "m"}));
        QVERIFY(ui::seam::shown().isEmpty());
    }

    void a_data_source_without_tables_gives_an_empty_list_silently() {
        QString empty = odbc->make_database(n("empty") + ".db", false);
        odbc->add_data_source(n("Empty"), empty);
        QVERIFY(GetTableList(n("Empty")).is_empty());
        QVERIFY(ui::seam::shown().isEmpty());
    }

    void is_file_dsn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("result");
        QTest::newRow("existing .dsn") << "x.dsn" << true;
        QTest::newRow("existing .DSN") << "Y.DSN" << true;
        QTest::newRow("missing .dsn") << "missing.dsn" << false;
        QTest::newRow("existing, other ending") << "x.ini" << false;
        QTest::newRow("plain name") << "TeeSync" << false;
    }
    // The files are written on every run. Only "TeeSync" is passed as given; every other name
    // becomes a path inside the configuration.
    void is_file_dsn() {
        QFETCH(QString, name);
        QFETCH(bool, result);
        write(odbc->path("x.dsn"), "[ODBC]\n");
        write(odbc->path("Y.DSN"), "[ODBC]\n");
        write(odbc->path("x.ini"), "[ODBC]\n");
        QCOMPARE(IsFileDSN(name == "TeeSync" ? name : odbc->path(name)), result);
    }

    // The connect text is "ODBC;" followed by each line after an exact "[ODBC]" header, with a ";"
    // after each one. Trailing CR and leading blanks are removed, and copying stops at the next
    // section. Example: "[ODBC]\nA=1\n\n;c\n" gives "ODBC;" + "A=1;" + ";" + ";c;".
    void connect_text_of_a_file_data_source_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("connect");
        QTest::newRow("two lines")
            << QByteArray("[ODBC]\nDRIVER=a\nDBQ=b\n") << "ODBC;DRIVER=a;DBQ=b;";
        QTest::newRow("CR LF and leading blanks")
            << QByteArray("[ODBC]\r\n  DRIVER=a\r\n") << "ODBC;DRIVER=a;";
        QTest::newRow("stops at the next section")
            << QByteArray("x=1\n[ODBC]\nA=1\n[Other]\nB=2\n") << "ODBC;A=1;";
        QTest::newRow("lower-case header not recognised") << QByteArray("[odbc]\nA=1\n") << "ODBC;";
        QTest::newRow("empty and comment lines copied")
            << QByteArray("[ODBC]\nA=1\n\n;c\n") << "ODBC;A=1;;;c;";
        QTest::newRow("no section") << QByteArray("A=1\n") << "ODBC;";
    }
    void connect_text_of_a_file_data_source() {
        QFETCH(QByteArray, content);
        QFETCH(QString, connect);
        write(odbc->path("f.dsn"), content);
        QCOMPARE(FileDSNConnectString(odbc->path("f.dsn")), connect);
    }

    void connect_text_of_a_missing_file_is_empty() {
        // A missing file gives a null string, not the bare "ODBC;" that a file without a section
        // gives.
        QCOMPARE(FileDSNConnectString(odbc->path("gone.dsn")), QString());
    }

    void the_registry_file_overrides_the_file_dsn_folder() {
        QTemporaryDir reg;
        QString other = odbc->path("elsewhere");
        QDir().mkpath(other);
        QString a = odbc->add_file_data_source(other, "a", db);
        // The registry file uses .reg-style text: the key path in brackets, then a quoted name and
        // a quoted value.
        write(reg.filePath("registry.ini"),
              QString("[HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\ODBC File DSN]\n"
                      "\"DefaultDSNDir\"=\"%1\"\n")
                  .arg(other)
                  .toUtf8());
        sys::registry::set_file(reg.filePath("registry.ini"));
        QCOMPARE(GetDefaultDSNDir(), other);
        // The folder named in the registry replaces the default one, and no machine sources exist,
        // so only "a" is listed.
        QCOMPARE(items(GetDSNList()), QStringList{a});
        // Cleared so the override does not outlast this test.
        sys::registry::set_file({});
    }
};

QTEST_MAIN(TestDiscovery)
#include "test_discovery.moc"
