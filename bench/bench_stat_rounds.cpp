// The round statistics over 1,000 detailed rounds, to the filled stats (the
// engine, the row sums, the handicap index with HAND refilled), beside a raw
// ODBC fetch of the same games and games2 rows. Goal: at most 3 times the
// fetch. The sums pass the 16-bit range, so the run also shows they hold.
#include "bench/support/raw_fetch.h"
#include "bench/support/rounds_source.h"
#include "bench/support/timing.h"
#include "desktop/statistics/core/round_report.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::RoundsSource source;
    const bench_support::RoundDatabase& rounds = source.rounds;
    data::Connection& conn = source.conn;
    const QString from = rounds.keys.first(), to = rounds.keys.last();
    const QByteArray range =
        "date >= '" + from.toLatin1() + "' and date <= '" + to.toLatin1() + "'";

    int fatal = 0;
    round_report::RoundReportResult result;
    auto statistic = [&] {
        result = round_report::run_round_statistics(
            conn, {from, to, "", "", ""}, {"ALL COURSES", " ALL", from, to, "ALL PARTNERS"},
            [&](const QString&) { ++fatal; });
    };
    long long games = 0, games2 = 0;
    auto plain = [&] {
        games = bench::raw_fetch(conn, "select * from games where " + range);
        games2 = bench::raw_fetch(conn, "select * from games2 where " + range);
    };
    plain(); // warms the page cache for both measurements
    const bench::Times stat = bench::measure(statistic);
    const bench::Times raw = bench::measure(plain);

    const auto totals = conn.query("select c27 + c28, c29 from stats order by rowid limit 1");
    std::printf("round statistics over %lld of %d rounds beside a raw ODBC fetch of the same "
                "%lld games and %lld games2 rows:\n",
                result.rounds, int(rounds.keys.size()), games, games2);
    bench::print_side("round statistics", stat);
    bench::print_side("raw ODBC fetch (bound)", raw, long(games + games2));
    bench::print_goal("ratio to the fetch", stat.min() / raw.min(), 3, "x");
    std::printf("  strokes over all rounds %s (past 32767), mean per round %s, handicap index "
                "\"%s\", %d missing-row messages\n",
                qPrintable(totals.value(0).value(0).toString()),
                qPrintable(totals.value(0).value(1).toString()), qPrintable(result.handicap),
                fatal);
    return result.rounds == rounds.keys.size() && fatal == 0 ? 0 : 1;
}
