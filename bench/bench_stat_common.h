#pragma once
// Shared by the statistics benchmarks: CPU time, and the plain way to read
// the same rows (every value of every row through the driver manager only).
#include "bench/support/round_database.h"
#include "platform/data/connection.h"
#include "platform/data/odbc_handles.h"
#include "platform/data/value_io.h"
#include "tests/support/temp_odbc.h"

#include <QByteArray>
#include <algorithm>
#include <ctime>
#include <functional>

namespace stat_bench {

// The data source TeeSync on a fresh database of 1,000 detailed rounds, with
// an open connection.
struct RoundsDatabase {
    testsupport::TeeSyncDatabase db;
    bench_support::RoundDatabase rounds = bench_support::fill_round_database(db.database());
    data::Connection conn{QStringLiteral("DSN=TeeSync;")};
    RoundsDatabase() { conn.open(); }
};

constexpr int runs = 5; // best of

// CPU time of this thread in ms: steadier than wall time on a busy machine.
inline double cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Runs one SELECT and fetches every value; returns the rows seen.
inline int raw_fetch(data::Connection& conn, const QByteArray& select) {
    data::Statement stmt(conn.handle());
    QByteArray sql = select;
    stmt.check(SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS),
               "raw select");
    const auto columns = data::describe_columns(stmt.handle());
    QByteArray buffer;
    data::FetchedValue v;
    int rows = 0;
    while (SQLFetch(stmt.handle()) != SQL_NO_DATA) {
        for (size_t c = 0; c < columns.size(); ++c)
            data::fetch_value(stmt.handle(), SQLUSMALLINT(c + 1), columns[c].kind, buffer, v);
        ++rows;
    }
    return rows;
}

// The best CPU time of runs calls.
inline double best_ms(int runs, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const double start = cpu_ms();
        work();
        best = std::min(best, cpu_ms() - start);
    }
    return best;
}

} // namespace stat_bench
