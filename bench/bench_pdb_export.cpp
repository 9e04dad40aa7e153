// Exports a 65,534-row table of mixed types to a PDB file and compares the
// rate with a plain ODBC fetch of the same rows.
#include "conduit-config/core/modExportTable.h"
#include "conduit-config/core/modPDBExport.h"
#include "platform/data/connection.h"
#include "platform/data/odbc_handles.h"
#include "platform/data/recordset.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace {

constexpr int kRows = 65534;
constexpr int kRounds = 3;

// Every column of every row read as text through SQLGetData.
qint64 raw_fetch(data::Connection& db, int& rows) {
    QElapsedTimer t;
    t.start();
    data::Statement stmt(db.handle());
    QByteArray sql = "SELECT * FROM Mixed";
    stmt.check(SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS),
               "fetch");
    SQLSMALLINT columns = 0;
    SQLNumResultCols(stmt.handle(), &columns);
    char buffer[512];
    SQLLEN indicator = 0;
    rows = 0;
    while (SQL_SUCCEEDED(SQLFetch(stmt.handle()))) {
        for (SQLUSMALLINT c = 1; c <= columns; ++c)
            SQLGetData(stmt.handle(), c, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
        ++rows;
    }
    return t.nsecsElapsed();
}

qint64 export_table(data::Connection& db, const QString& folder, int& rows) {
    QElapsedTimer t;
    t.start();
    tExportParams p;
    p.DbOpen = true;
    p.TableName = "Mixed";
    p.CreatorID = "BNCH";
    modPDBExport::SetExportPaths(p, folder);
    std::unique_ptr<data::Recordset> rs;
    QString error;
    if (!modExportTable::OpenExportTable(p, db, rs, error) || !modPDBExport::ExportTableToPDB(p)) {
        std::fprintf(stderr, "export failed: %s %s\n", qPrintable(error),
                     qPrintable(ui::seam::shown().join(" / ")));
        std::exit(1);
    }
    rows = p.RecordCount;
    return t.nsecsElapsed();
}

double rate(int rows, qint64 ns) {
    return rows / (double(ns) / 1e9);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    testsupport::use_test_seam();
    testsupport::TempOdbc odbc;
    const QString file = odbc.make_database("bench.db", false);
    testsupport::TempOdbc::run_sql(file, QString(R"SQL(
CREATE TABLE Mixed (ID integer, Name varchar(30), Qty smallint, Flag bit, Small tinyint,
  Price double, Note text, Code char(4), Stamp datetime);
WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1)
INSERT INTO Mixed SELECT x, 'Name ' || x, x %% 30000, x %% 2, x %% 250, x * 1.25,
  CASE WHEN x %% 7 = 0 THEN NULL ELSE 'A longer note for row ' || x END, 'C' || (x %% 999),
  datetime('2001-01-01', '+' || x || ' minutes') FROM c;
)SQL")
                                             .arg(kRows)
                                             .replace("%%", "%"));
    odbc.add_data_source("Bench", file);
    data::Connection db;
    db.open("DSN=Bench;");

    qint64 best_raw = 0, best_export = 0;
    int raw_rows = 0, export_rows = 0;
    for (int round = 0; round < kRounds; ++round) {
        const qint64 r = raw_fetch(db, raw_rows);
        const qint64 e = export_table(db, odbc.folder(), export_rows);
        best_raw = round == 0 ? r : qMin(best_raw, r);
        best_export = round == 0 ? e : qMin(best_export, e);
    }
    std::printf("PDB export of %d rows (9 mixed fields), best of %d:\n", export_rows, kRounds);
    std::printf("  raw ODBC fetch : %8.1f ms  %10.0f rows/s\n", best_raw / 1e6,
                rate(raw_rows, best_raw));
    std::printf("  export to PDB  : %8.1f ms  %10.0f rows/s  (file %lld bytes)\n",
                best_export / 1e6, rate(export_rows, best_export),
                QFileInfo(odbc.path("Mixed.PDB")).size());
    std::printf("  ratio export / raw fetch time: %.2f\n", double(best_export) / best_raw);
    return 0;
}
