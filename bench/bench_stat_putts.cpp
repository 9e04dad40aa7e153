// The putt statistics over 1,000 detailed rounds: the range walk with its
// tally and s_put1 and s_put2 written, beside a raw ODBC fetch of the same
// games2 rows. Goal: at most 3 times the fetch.
#include "bench/support/raw_fetch.h"
#include "bench/support/rounds_source.h"
#include "bench/support/timing.h"
#include "desktop/statistics/core/putt_statistics.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::RoundsSource source;
    const bench_support::RoundDatabase& rounds = source.rounds;
    data::Connection& conn = source.conn;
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
    long long games2 = 0;
    auto plain = [&] {
        games2 = bench::raw_fetch(conn, putt_statistics::putt_range_sql(range).toLatin1());
    };
    plain(); // warms the page cache for both measurements
    const bench::Times stat = bench::measure(statistic);
    const bench::Times raw = bench::measure(plain);

    const putt_statistics::PuttSummary s = putt_statistics::summarise(walked.tally);
    std::printf("putt statistics over %lld rounds beside a raw ODBC fetch of the same %lld "
                "games2 rows:\n",
                walked.rounds, games2);
    bench::print_side("putt statistics", stat);
    bench::print_side("raw ODBC fetch (bound)", raw, long(games2));
    bench::print_goal("ratio to the fetch", stat.min() / raw.min(), 3, "x");
    std::printf("  %lld putts scoring %lld (past 32767), rated average %s\n", s.putts, s.score,
                qPrintable(putt_statistics::full_number_text(s.rated_average().value_or(0))));
    return walked.rounds == rounds.keys.size() ? 0 : 1;
}
