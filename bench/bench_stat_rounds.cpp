// The round statistics at 1,000 and 10,000 detailed rounds, to the filled
// stats (the engine, the row sums, the handicap index with HAND refilled),
// beside a bound-column fetch of the games, games2, qix_fields and field_info
// rows they read. Goal: at most 2 times the fetch. The sums pass the 16-bit
// range, so the run also shows they hold.
#include "bench/support/beside_fetch.h"
#include "bench/support/selection_fetch.h"
#include "desktop/statistics/core/round_report.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int failures = 0;
    bench::at_each_size([&](bench::RoundsSource& source) {
        data::Connection& conn = source.conn;
        const statistics_core::RoundFilter filter = bench::every_round(source);
        int fatal = 0;
        round_report::RoundReportResult result;
        auto statistic = [&] {
            result = round_report::run_round_statistics(
                conn, filter, {"ALL COURSES", " ALL", filter.from, filter.to, "ALL PARTNERS"},
                [&](const QString&) { ++fatal; });
        };
        auto fetch = [&] { bench::fetch_round_selection(conn, filter); };
        bench::beside_fetch("round statistics", statistic, fetch, 2);
        const auto totals = conn.query("select c27 + c28, c29 from stats order by rowid limit 1");
        std::printf("  %lld rounds counted, strokes %s, mean per round %s, handicap index \"%s\", "
                    "%d missing-row messages\n",
                    result.rounds, qPrintable(totals.value(0).value(0).toString()),
                    qPrintable(totals.value(0).value(1).toString()), qPrintable(result.handicap),
                    fatal);
        failures += result.rounds != source.rounds.keys.size() || fatal != 0;
    });
    return failures == 0 ? 0 : 1;
}
