// The club statistic over 1,000 detailed rounds, to the filled stat_sticks,
// beside one plain SQL scan of the same shots. Goal: at most 3 times the scan.
#include "bench/support/rounds_source.h"
#include "bench/support/timing.h"
#include "desktop/statistics/core/stat_sticks.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::RoundsSource source;
    const bench_support::RoundDatabase& rounds = source.rounds;
    data::Connection& conn = source.conn;
    const QString from = rounds.keys.first();
    const QString to = rounds.keys.last();
    const QString sql = stat_sticks::sql_stick_shots(from, to, " ", " ", "");
    const bench::Times scan = bench::measure([&] { (void)conn.query(sql); });
    const bench::Times statistic = bench::measure([&] {
        stat_sticks::run(conn, {from, to, "ALL COURSES", "ALL PARTNERS", "ALL"}, " ", " ", "",
                         false);
    });
    std::printf("club statistic over %lld rounds, %lld shots recorded (CPU time)\n",
                (long long)rounds.keys.size(), rounds.shots);
    bench::print_side("SQL scan of the same shots", scan);
    bench::print_side("club statistic to the filled stat_sticks", statistic);
    bench::print_goal("ratio to the scan", statistic.min() / scan.min(), 3, "x");
    return 0;
}
