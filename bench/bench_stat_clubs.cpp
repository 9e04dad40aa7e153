// The club statistics at 1,000 and 10,000 detailed rounds, to the filled
// stat_sticks, beside a bound-column fetch of the shot rows they read. Goal:
// at most 2 times the fetch. The shots are tallied as they stream: the
// process's peak resident memory through the statistic and the fetch (the
// making of the database before them left out) is printed beside the
// program's goal of 200 MB.
#include "bench/support/beside_fetch.h"
#include "desktop/statistics/core/stat_sticks.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int failures = 0;
    bench::at_each_size([&](bench::RoundsSource& source) {
        data::Connection& conn = source.conn;
        const bool peak_reset = bench::reset_peak();
        const QString from = source.rounds.keys.first(), to = source.rounds.keys.last();
        const QString sql = stat_sticks::sql_stick_shots(from, to, " ", " ", "");
        stat_sticks::Tally tally;
        auto statistic = [&] {
            tally = stat_sticks::run(conn, {from, to, "ALL COURSES", "ALL PARTNERS", "ALL"}, " ",
                                     " ", "");
        };
        long long shots = 0;
        auto fetch = [&] { shots = bench::raw_fetch(conn, sql.toLatin1()); };
        bench::beside_fetch("club statistics", statistic, fetch, 2);
        long long tallied = 0;
        for (const stat_sticks::ClubFigures& c : tally.clubs)
            tallied += c.shots;
        std::printf("  %lld of %lld shot rows tallied over %d rounds\n", tallied, shots,
                    tally.rounds);
        if (!peak_reset)
            std::printf("  (the peak below includes making the database)\n");
        bench::print_goal("peak resident memory", bench::peak_kb() / 1024.0, 200, " MB");
        failures += tallied != shots;
    });
    return failures == 0 ? 0 : 1;
}
