// Opens "select * from Stat_rounds" on 100,000 shots and walks it, beside the
// fastest plain ODBC fetch of the same rows (bound columns, many rows per
// call). Once with the friendly repeated texts of real rounds, once with every
// text different. Goals: at most 1.3 times the bound fetch, under 100 MB peak
// memory. Also deletes 10,000 and 20,000 rows one by one under optimistic
// locking: the second should take about twice the first, not four times.
// On a PostgreSQL server (when ./test runs one), the same walk beside the
// bound fetch there: at most 1.5 times.
// Each case runs in a process of its own, so its peak memory is its own.
#include "bench/support/raw_fetch.h"
#include "bench/support/timing.h"
#include "platform/data/recordset.h"
#include "tests/support/schema_file.h"
#include "tests/support/server_database.h"
#include "tests/support/temp_odbc.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstring>

namespace {

const int k_rows = 100000;

void fill_stat_rounds(const QString& database, int rows, bool unique_texts) {
    const QString texts =
        unique_texts ? "'Shot type ' || i, 'Stick number ' || i, 0, 0, 0, 0, 'Fairway ' || i, "
                       "'Penalty ' || i,"
                     : "CASE i % 3 WHEN 0 THEN 'Long' WHEN 1 THEN 'Approach' ELSE 'Putt' END, "
                       "'Fer ' || (i % 9), i % 2, 0, 0, 0, 'Fairway', ' ',";
    // Built by joining, not with arg(): the SQL holds printf's "%02d".
    const QString sql =
        "DELETE FROM Stat_rounds;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        QString::number(rows - 1) +
        ") INSERT INTO Stat_rounds (date, hole, before, after, shot_type, stick, "
        "beyong_hole, missed, ts, dz, faireway, penality, shot, stickval, fairval, "
        "penval, shot_type_value, cal, NORMAL, ADDPEN, unit, verges) "
        "SELECT printf('2024%02d%02d0830%02d', 1 + i / 2000 % 12, 1 + i / 80 % 28, "
        "i / 80 % 60), 1 + i % 18, 400 - i % 400, 300 - i % 300, " +
        texts + " 1 + i % 5, 1 + i % 14, 1, 0, 1 + i % 3, 0, 4, 0, " +
        (unique_texts ? "'Yards ' || i" : "'Yards'") + ", 400 FROM n;";
    testsupport::TempOdbc::run_sql(database, sql);
}

void bound_fetch(data::Connection& conn) {
    const long long rows = bench::raw_fetch(conn, "select * from Stat_rounds");
    if (rows != k_rows)
        std::fprintf(stderr, "bound fetch saw %lld rows\n", rows);
}

double recordset_ms(data::Connection& conn) {
    const double start = bench::process_cpu_ms();
    data::Recordset rs(conn, "Stat_rounds", "select * from Stat_rounds", data::CursorType::Static,
                       data::LockType::Optimistic);
    rs.open();
    const int fields = rs.field_count();
    long long rows = 0;
    while (!rs.eof()) {
        for (int c = 0; c < fields; ++c)
            (void)rs.field(c);
        rs.move_next();
        ++rows;
    }
    const double ms = bench::process_cpu_ms() - start;
    if (rows != k_rows)
        std::fprintf(stderr, "recordset saw %lld rows\n", rows);
    return ms;
}

void open_and_walk(bool unique_texts) {
    testsupport::TeeSyncDatabase db;
    fill_stat_rounds(db.database(), k_rows, unique_texts);
    data::Connection conn("DSN=TeeSync;");
    conn.open();
    bound_fetch(conn); // warms the database's page cache for both sides
    const long before_kb = bench::peak_kb();
    const auto [rs, raw] =
        bench::measure_in_turns([&] { return recordset_ms(conn); },
                                [&] { return bench::cpu_time([&] { bound_fetch(conn); }); });
    const long rs_peak_kb = bench::peak_kb(); // the bound fetch adds a few buffers only
    std::printf("recordset open+walk of %d rows, %s texts (CPU time, best of five):\n", k_rows,
                unique_texts ? "all different" : "repeated");
    bench::print_side("recordset open and walk", rs, k_rows);
    bench::print_side("bound-column ODBC fetch (the plain way)", raw, k_rows);
    bench::print_goal("ratio of the minimums", rs.min() / raw.min(), 1.3, "x");
    std::printf("  peak memory before: %.1f MB\n", before_kb / 1024.0);
    bench::print_goal("peak memory with the recordset open", rs_peak_kb / 1024.0, 100, " MB");
}

// The same rows in a database of the PostgreSQL test server.
void open_and_walk_on_postgresql() {
    testsupport::ServerDatabase db("postgresql");
    if (!db.available()) {
        std::printf("recordset on PostgreSQL: skipped (%s)\n", qPrintable(db.skip_reason()));
        return;
    }
    QStringList sql = testsupport::schema_statements(POSTGRESQL_SCHEMA_SQL);
    sql << "INSERT INTO Stat_rounds (date, hole, before, after, shot_type, stick, beyong_hole, "
           "missed, ts, dz, faireway, penality, shot, stickval, fairval, penval, "
           "shot_type_value, cal, NORMAL, ADDPEN, unit, verges) "
           "SELECT lpad(i::text, 14, '0'), 1 + i % 18, 400 - i % 400, 300 - i % 300, "
           "CASE i % 3 WHEN 0 THEN 'Long' WHEN 1 THEN 'Approach' ELSE 'Putt' END, "
           "'Fer ' || (i % 9), i % 2 = 1, false, false, false, 'Fairway', ' ', 1 + i % 5, "
           "1 + i % 14, 1, 0, 1 + i % 3, false, 4, 0, 'Yards', 400 "
           "FROM generate_series(0, " +
               QString::number(k_rows - 1) + ") AS n(i)";
    db.run_sql(sql);
    data::Connection conn(db.connection_string());
    conn.open();
    bound_fetch(conn);
    const auto [rs, raw] =
        bench::measure_in_turns([&] { return recordset_ms(conn); },
                                [&] { return bench::cpu_time([&] { bound_fetch(conn); }); });
    std::printf("recordset open+walk of %d rows on PostgreSQL (CPU time, best of five):\n", k_rows);
    bench::print_side("recordset open and walk", rs, k_rows);
    bench::print_side("bound-column ODBC fetch (the plain way)", raw, k_rows);
    bench::print_goal("ratio of the minimums", rs.min() / raw.min(), 1.5, "x");
}

double delete_walk_ms(int rows) {
    testsupport::TeeSyncDatabase db;
    fill_stat_rounds(db.database(), rows, false);
    data::Connection conn("DSN=TeeSync;");
    conn.open();
    return bench::measure_each(
               [&] {
                   data::Recordset rs(conn, "Stat_rounds", "select * from Stat_rounds");
                   rs.open();
                   conn.begin_transaction(); // one disk sync, so the walk itself is measured
                   const double ms = bench::cpu_time([&] {
                       while (!rs.eof()) {
                           rs.delete_row();
                           rs.move_next();
                       }
                   });
                   conn.rollback();
                   return ms;
               },
               3)
        .min();
}

void delete_walk() {
    const double small = delete_walk_ms(10000);
    const double large = delete_walk_ms(20000);
    std::printf("delete walk under optimistic locking (CPU time, best of three):\n");
    std::printf("  %-52s %9.1f ms\n", "10,000 rows", small);
    std::printf("  %-52s %9.1f ms\n", "20,000 rows", large);
    bench::print_goal("growth from 10,000 to 20,000 rows (linear: 2)", large / small, 2.5, "x");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--case") == 0) {
        const QByteArray which = argv[2];
        if (which == "delete")
            delete_walk();
        else if (which == "postgresql")
            open_and_walk_on_postgresql();
        else
            open_and_walk(which == "unique");
        return 0;
    }
    for (const char* which : {"repeated", "unique", "delete", "postgresql"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--case", which});
        child.waitForFinished(-1);
    }
    return 0;
}
