// Exports a 65,534-row table of mixed types (declared as the schema declares
// its columns, in capitals) to a PDB file beside the fastest
// plain ODBC read of the same rows (columns bound with SQLBindCol), the two
// taking turns. Goals:
// the export takes at most twice the raw fetch, and its memory grows by no
// more than the file it builds (plus a fixed allowance).
#include "bench/support/raw_fetch.h"
#include "bench/support/timing.h"
#include "conduit-config/core/modExportTable.h"
#include "conduit-config/core/modPDBExport.h"
#include "platform/data/connection.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRows = 65534;

int export_table(data::Connection& db, const QString& folder) {
    tExportParams p;
    p.DbOpen = true;
    p.TableName = "Mixed";
    p.CreatorID = "BNCH";
    modPDBExport::SetExportPaths(p, folder);
    QString error;
    if (!modExportTable::OpenExportTable(p, db, error) || !modPDBExport::ExportTableToPDB(p)) {
        std::fprintf(stderr, "export failed: %s %s\n", qPrintable(error),
                     qPrintable(ui::seam::shown().join(" / ")));
        std::exit(1);
    }
    return p.RecordCount;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testsupport::use_test_seam();
    testsupport::TempOdbc odbc;
    const QString file = odbc.make_database("bench.db", false);
    testsupport::TempOdbc::run_sql(file, QString(R"SQL(
CREATE TABLE Mixed (ID INTEGER, Name VARCHAR(30), Qty SMALLINT, Flag BIT, Small TINYINT,
  Price DOUBLE, Note TEXT, Code CHAR(4), Stamp DATETIME);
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

    int raw_rows = 0, export_rows = 0;
    raw_rows =
        int(bench::raw_fetch(db, "SELECT * FROM Mixed")); // warms the file cache for both sides
    const long peak_before = bench::peak_kb();
    export_rows = export_table(db, odbc.folder());
    const double growth_mb = (bench::peak_kb() - peak_before) / 1024.0;
    const auto [raw, exported] = bench::measure_in_turns(
        [&] {
            return bench::cpu_time(
                [&] { raw_rows = int(bench::raw_fetch(db, "SELECT * FROM Mixed")); });
        },
        [&] { return bench::cpu_time([&] { export_rows = export_table(db, odbc.folder()); }); });
    const double file_mb = QFileInfo(odbc.path("Mixed.PDB")).size() / (1024.0 * 1024.0);

    std::printf("PDB export of %d rows (9 mixed fields) beside a raw fetch of %d rows:\n",
                export_rows, raw_rows);
    bench::print_side("raw ODBC fetch (bound)", raw, raw_rows);
    bench::print_side("export to PDB", exported, export_rows);
    bench::print_goal("export / raw fetch", exported.min() / raw.min(), 2.0);
    // The file is built in memory before it is written; beyond it, a fixed
    // 16 MB allows for buffers, code and the driver.
    std::printf("  file %.1f MB; ", file_mb);
    bench::print_goal("peak memory growth", growth_mb, file_mb * 3 + 16, " MB");
    return 0;
}
