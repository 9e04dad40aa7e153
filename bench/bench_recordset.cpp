// Opens "select * from Stat_rounds" on 100,000 shots and walks it, beside a
// raw ODBC fetch of the same rows. Goal: at most 1.5 times the raw fetch and
// under 100 MB peak memory.
#include "platform/data/odbc_handles.h"
#include "platform/data/recordset.h"
#include "platform/data/value_io.h"
#include "tests/support/temp_odbc.h"

#include <QCoreApplication>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

const int k_rows = 100000;

// CPU time of this thread in ms: steadier than wall time on a busy machine.
double cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

long peak_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Every value of every row, through the driver manager only.
double raw_fetch_ms(data::Connection& conn) {
    double start = cpu_ms();
    data::Statement stmt(conn.handle());
    QByteArray sql = "select * from Stat_rounds";
    stmt.check(SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS),
               "raw select");
    auto columns = data::describe_columns(stmt.handle());
    QByteArray buffer;
    data::FetchedValue v;
    long long rows = 0;
    while (SQLFetch(stmt.handle()) != SQL_NO_DATA) {
        for (size_t c = 0; c < columns.size(); ++c)
            data::fetch_value(stmt.handle(), SQLUSMALLINT(c + 1), columns[c].kind, buffer, v);
        ++rows;
    }
    if (rows != k_rows)
        std::fprintf(stderr, "raw fetch saw %lld rows\n", rows);
    return cpu_ms() - start;
}

double recordset_ms(data::Connection& conn, long& rss_after_kb) {
    double start = cpu_ms();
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
    double ms = cpu_ms() - start;
    rss_after_kb = peak_kb();
    if (rows != k_rows)
        std::fprintf(stderr, "recordset saw %lld rows\n", rows);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testsupport::TeeSyncDatabase db;
    testsupport::TempOdbc::run_sql(
        db.database(),
        QString("DELETE FROM Stat_rounds;"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
            QString::number(k_rows - 1) +
            QString(") "
                    "INSERT INTO Stat_rounds (date, hole, before, after, shot_type, stick, "
                    "beyong_hole, missed, ts, dz, faireway, penality, shot, stickval, fairval, "
                    "penval, shot_type_value, cal, NORMAL, ADDPEN, unit, verges) "
                    "SELECT printf('2024%02d%02d0830%02d', 1 + i / 2000 % 12, 1 + i / 80 % 28, "
                    "i / 80 % 60), 1 + i % 18, 400 - i % 400, 300 - i % 300, "
                    "CASE i % 3 WHEN 0 THEN 'Long' WHEN 1 THEN 'Approach' ELSE 'Putt' END, "
                    "'Fer ' || (i % 9), i % 2, 0, 0, 0, 'Fairway', ' ', 1 + i % 5, 1 + i % 14, "
                    "1, 0, 1 + i % 3, 0, 4, 0, 'Yards', 400 FROM n;"));
    data::Connection conn("DSN=TeeSync;");
    conn.open();
    raw_fetch_ms(conn); // warms the database's page cache for both measurements
    long before_kb = peak_kb();
    long rss_kb = 0;
    double rs = recordset_ms(conn, rss_kb);
    double raw = raw_fetch_ms(conn);
    std::printf(
        "recordset open+walk of %d rows: %.1f ms CPU; raw ODBC fetch: %.1f ms CPU; ratio %.2f "
        "(goal <= 1.5)\n",
        k_rows, rs, raw, rs / raw);
    std::printf("peak memory: %.1f MB before, %.1f MB with the recordset open (goal < 100 MB)\n",
                before_kb / 1024.0, rss_kb / 1024.0);
    return 0;
}
