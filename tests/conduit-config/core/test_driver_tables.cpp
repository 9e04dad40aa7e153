// Tables, columns and exports on each ODBC driver (SQLite, and the
// PostgreSQL and MariaDB servers ./test starts): the lists come from the
// driver's catalogue, names are quoted with the driver's own quote and each
// field's PDB type follows the type the driver reports.
#include "conduit-config/core/modCodeModule.h"
#include "conduit-config/core/modExportTable.h"
#include "conduit-config/core/modODBC.h"
#include "conduit-config/core/modPDBExport.h"
#include "platform/data/connection.h"
#include "platform/data/server_info.h"
#include "platform/system/clock.h"
#include "platform/system/registry.h"
#include "platform/ui/dialogs.h"
#include "tests/support/pdb_file.h"
#include "tests/support/server_database.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>

using namespace modODBC;
using testsupport::ServerDatabase;

namespace {

const QString kTable = "Golfer's \"Best\" Rounds";
const QString kView = "best_scores";
const QStringList kColumns = {"Player ID", "Score", "Name", "Note", "Played", "Stamp", "Member"};

QDateTime utc(const QString& text) {
    QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    t.setTimeSpec(Qt::UTC);
    return t;
}

} // namespace

class TestDriverTables : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TempOdbc> odbc_;
    std::unique_ptr<ServerDatabase> db_;
    std::unique_ptr<ServerDatabase> other_;
    QString dsn_;
    int made_ = 0;

    // The table and a view of it on server's driver, as the data source dsn_;
    // a table in another database of the same server beside it.
    bool make_tables(const QString& server) {
        db_ = std::make_unique<ServerDatabase>(server);
        if (!db_->available())
            return false;
        data::ServerInfo quoting;
        quoting.identifier_quote = server == "mariadb" ? "`" : "\"";
        auto q = [&](const QString& name) { return quoting.quote_identifier(name); };
        const QString stamp = server == "mariadb" ? "datetime" : "timestamp";
        db_->run_sql({
            "CREATE TABLE " + q(kTable) + " (" + q("Player ID") + " integer, " + q("Score") +
                " double precision, " + q("Name") + " varchar(40), " + q("Note") +
                " varchar(40), " + q("Played") + " date, " + q("Stamp") + " " + stamp + ", " +
                q("Member") + " boolean)",
            "INSERT INTO " + q(kTable) +
                " VALUES (1, 72.5, 'Élodie Müller', NULL, '2024-05-01', '2024-05-01 08:30:00', "
                "TRUE)",
            "INSERT INTO " + q(kTable) +
                " VALUES (2, -3.25, 'O''Brien \"Jr\"', 'ça', '1999-12-31', "
                "'1999-12-31 23:59:59', FALSE)",
            "INSERT INTO " + q(kTable) + " VALUES (3, NULL, NULL, NULL, NULL, NULL, NULL)",
            "CREATE VIEW " + kView + " AS SELECT " + q("Player ID") + ", " + q("Score") + " FROM " +
                q(kTable),
        });
        other_ = std::make_unique<ServerDatabase>(server);
        other_->run_sql({"CREATE TABLE elsewhere (a integer)"});
        dsn_ = QString("Golf%1%2").arg(server).arg(++made_);
        db_->add_data_source(*odbc_, dsn_);
        return true;
    }

private slots:
    // One ODBC configuration for the run: the driver manager keeps the paths
    // of its files once read.
    void initTestCase() {
        odbc_ = std::make_unique<testsupport::TempOdbc>();
        sys::registry::set_file("/nonexistent/registry.ini");
        clock_seam::set_fixed(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    }
    void cleanupTestCase() {
        CloseDatabase();
        clock_seam::set_fixed(std::nullopt);
        odbc_.reset();
    }
    void init() {
        testsupport::use_test_seam();
        CloseDatabase();
    }
    void cleanup() {
        CloseDatabase();
        other_.reset();
        db_.reset();
    }

    void tables_and_columns_of_the_data_source_data() { testsupport::add_server_rows(); }
    void tables_and_columns_of_the_data_source() {
        QFETCH(QString, server);
        if (!make_tables(server))
            QSKIP(qPrintable(db_->skip_reason()));
        QStringList tables = GetTableList(dsn_).items();
        tables.sort();
        QCOMPARE(tables, (QStringList{kTable, kView}));
        QCOMPARE(RetrieveColumnNames(dsn_, kTable).items(), kColumns);
        QCOMPARE(RetrieveColumnNames(dsn_, kView).items(), (QStringList{"Player ID", "Score"}));
        QCOMPARE(ui::seam::shown(), QStringList());
    }

    void a_missing_table_is_reported_data() { testsupport::add_server_rows(); }
    void a_missing_table_is_reported() {
        QFETCH(QString, server);
        if (!make_tables(server))
            QSKIP(qPrintable(db_->skip_reason()));
        QVERIFY(RetrieveColumnNames(dsn_, "elsewhere").is_empty());
        const QStringList shown = ui::seam::shown();
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[1].contains("elsewhere"));
    }

    // The Member column is a boolean on SQLite, text on PostgreSQL (its
    // driver hands booleans over as characters by default) and a one-byte
    // integer on MariaDB, and the PDB follows. Dates without a time are of a
    // type the PDB does not hold, so Played is left out everywhere.
    void field_types_and_export_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariantList>("members");
        QTest::newRow("sqlite") << "sqlite"
                                << "boolean" << QVariantList{true, false, false};
        QTest::newRow("postgresql") << "postgresql"
                                    << "string" << QVariantList{"1", "0", ""};
        QTest::newRow("mariadb") << "mariadb"
                                 << "byte" << QVariantList{1, 0, 0};
    }
    void field_types_and_export() {
        QFETCH(QString, server);
        QFETCH(QString, member);
        QFETCH(QVariantList, members);
        if (!make_tables(server))
            QSKIP(qPrintable(db_->skip_reason()));
        QVERIFY(!GetTableList(dsn_).is_empty());
        QVERIFY(gDB);
        tExportParams p;
        p.DbOpen = true;
        p.DSN = dsn_;
        p.TableName = kTable;
        p.CreatorID = "GOLF";
        QTemporaryDir out;
        modPDBExport::SetExportPaths(p, out.path());
        QString error;
        QVERIFY2(modExportTable::OpenExportTable(p, *gDB, error), qPrintable(error));
        QCOMPARE(p.RecordCount, 3);
        QVERIFY(modPDBExport::ExportTableToPDB(p));
        QCOMPARE(ui::seam::shown(), QStringList());
        QCOMPARE(p.RecordCount, 3);

        const testsupport::PdbFile f(p.PDBPath);
        QCOMPARE(f.table_name(), kTable);
        QCOMPARE(f.schema(), "Player_ID long, Score double, Name string, Note string, "
                             "Stamp date, Member " +
                                 member);
        QCOMPARE(f.count(), 3);
        const QList<QVariantList> rows = {
            {1, 72.5, "Élodie Müller", "", utc("2024-05-01T08:30:00"), members[0]},
            {2, -3.25, "O'Brien \"Jr\"", "ça", utc("1999-12-31T23:59:59"), members[1]},
            {3, 0.0, "", "", utc("1904-01-01T00:00:00"), members[2]},
        };
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.values(i), rows[i]);

        // The source module declares the same fields.
        modCodeModule::WriteCodeModule(p);
        QFile module(p.BASPath);
        QVERIFY(module.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(module.readAll());
        QVERIFY2(text.contains("PlayerID As Long"), qPrintable(text));
        QVERIFY2(text.contains("Stamp As Date"), qPrintable(text));
        QVERIFY2(!text.contains("Played"), qPrintable(text));
    }
};

QTEST_MAIN(TestDriverTables)
#include "test_driver_tables.moc"
