// The putt statistics over 1,000 detailed rounds: the range walk with its
// tally and s_put1 and s_put2 written, beside a raw ODBC fetch of the same
// games2 rows. Goal: at most 3 times the fetch.
#include "bench_stat_common.h"
#include "desktop/statistics/core/putt_statistics.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    stat_bench::RoundsDatabase database;
    const bench_support::RoundDatabase& rounds = database.rounds;
    data::Connection& conn = database.conn;
    const int runs = stat_bench::runs;
    const putt_statistics::PuttRange range{rounds.keys.first(), rounds.keys.last(), " true ",
                                           " true", "true"};

    putt_statistics::PuttRangeTally walked;
    auto statistic = [&] {
        walked = putt_statistics::tally_putt_range(conn, range);
        putt_statistics::write_putt_tables(
            conn, walked.tally, false,
            putt_statistics::PuttRangeHeader{range.from, range.to, "ALL", "ALL PARTNERS",
                                             "ALL COURSES", walked.rounds});
    };
    int games2 = 0;
    auto plain = [&] {
        games2 = stat_bench::raw_fetch(conn, putt_statistics::putt_range_sql(range).toLatin1());
    };
    plain(); // warms the page cache for both measurements
    const double stat_ms = stat_bench::best_ms(runs, statistic);
    const double raw_ms = stat_bench::best_ms(runs, plain);

    const putt_statistics::PuttSummary s = putt_statistics::summarise(walked.tally);
    std::printf("putt statistics over %lld rounds: %.1f ms CPU; raw ODBC fetch of the same %d "
                "games2 rows: %.1f ms CPU; ratio %.2f (goal <= 3), best of %d\n",
                walked.rounds, stat_ms, games2, raw_ms, stat_ms / raw_ms, runs);
    std::printf("  %lld putts scoring %lld (past 32767), rated average %s\n", s.putts, s.score,
                qPrintable(putt_statistics::full_number_text(s.rated_average().value_or(0))));
    return walked.rounds == rounds.keys.size() ? 0 : 1;
}
