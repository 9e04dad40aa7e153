// The club statistic over 1,000 detailed rounds, to the filled stat_sticks,
// beside one plain SQL scan of the same shots. Goal: at most 3 times the scan.
#include "bench/support/round_database.h"
#include "bench_stats.h"
#include "desktop/statistics/core/stat_sticks.h"
#include "platform/data/connection.h"
#include "tests/support/temp_odbc.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testsupport::TeeSyncDatabase db;
    const auto rounds = bench_support::fill_round_database(db.database());
    data::Connection conn("DSN=TeeSync;");
    conn.open();
    const QString from = rounds.keys.first();
    const QString to = rounds.keys.last();
    const QString sql = stat_sticks::sql_stick_shots(from, to, " ", " ", "");
    const auto scan =
        bench::measure([&] { return bench::cpu_time([&] { (void)conn.query(sql); }); });
    const auto statistic = bench::measure([&] {
        return bench::cpu_time([&] {
            stat_sticks::run(conn, {from, to, "ALL COURSES", "ALL PARTNERS", "ALL"}, " ", " ", "",
                             false);
        });
    });
    std::printf("club statistic over %lld rounds, %lld shots recorded (CPU time)\n",
                (long long)rounds.keys.size(), rounds.shots);
    bench::print_figures("SQL scan of the same shots", scan);
    bench::print_figures("club statistic to the filled stat_sticks", statistic);
    bench::report_goal("ratio to the scan", statistic.min / scan.min, 3, "x");
    return 0;
}
