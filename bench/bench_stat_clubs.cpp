// The club statistic over 1,000 detailed rounds, to the filled stat_sticks,
// beside one plain SQL scan of the same shots. Goal: at most 3 times the scan.
// Best of five, CPU time (wall time printed beside).
#include "bench/stat_bench_timing.h"
#include "bench/support/round_database.h"
#include "desktop/statistics/core/stat_sticks.h"
#include "platform/data/connection.h"
#include "tests/support/temp_odbc.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testsupport::TeeSyncDatabase db;
    const auto rounds = bench_support::fill_round_database(db.database());
    data::Connection conn("DSN=TeeSync;");
    conn.open();
    const QString from = rounds.keys.first();
    const QString to = rounds.keys.last();
    const QString sql = stat_sticks::sql_stick_shots(from, to, " ", " ", "");
    qsizetype shots = 0;
    const stat_bench::Times scan =
        stat_bench::best_of_five([&] { shots = conn.query(sql).size(); });
    stat_sticks::Tally tally;
    const stat_bench::Times statistic = stat_bench::best_of_five([&] {
        tally = stat_sticks::run(conn, {from, to, "ALL COURSES", "ALL PARTNERS", "ALL"}, " ", " ",
                                 "", false);
    });
    std::printf("club statistic (%d rounds, %lld shots) CPU %7.2f ms  SQL scan of the shots CPU "
                "%7.2f ms  ratio %5.2f (goal <= 3); wall %7.2f / %7.2f ms = %5.2f\n",
                int(tally.rounds), (long long)shots, statistic.cpu, scan.cpu,
                statistic.cpu / scan.cpu, statistic.wall, scan.wall, statistic.wall / scan.wall);
    return 0;
}
