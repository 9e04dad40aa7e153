// The round statistics over 1,000 detailed rounds, to the filled stats (the
// engine, the row sums, the handicap index with HAND refilled), beside a raw
// ODBC fetch of the same games and games2 rows. Goal: at most 3 times the
// fetch. The sums pass the 16-bit range, so the run also shows they hold.
#include "bench_stat_common.h"
#include "desktop/statistics/core/round_report.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    stat_bench::RoundsDatabase database;
    const bench_support::RoundDatabase& rounds = database.rounds;
    data::Connection& conn = database.conn;
    const int runs = stat_bench::runs;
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
    int games = 0, games2 = 0;
    auto plain = [&] {
        games = stat_bench::raw_fetch(conn, "select * from games where " + range);
        games2 = stat_bench::raw_fetch(conn, "select * from games2 where " + range);
    };
    plain(); // warms the page cache for both measurements
    const double stat_ms = stat_bench::best_ms(runs, statistic);
    const double raw_ms = stat_bench::best_ms(runs, plain);

    const auto totals = conn.query("select c27 + c28, c29 from stats order by rowid limit 1");
    std::printf("round statistics over %lld of %d rounds: %.1f ms CPU; raw ODBC fetch of the same "
                "%d games and %d games2 rows: %.1f ms CPU; ratio %.2f (goal <= 3), best of %d\n",
                result.rounds, int(rounds.keys.size()), stat_ms, games, games2, raw_ms,
                stat_ms / raw_ms, runs);
    std::printf("  strokes over all rounds %s (past 32767), mean per round %s, handicap index "
                "\"%s\", %d missing-row messages\n",
                qPrintable(totals.value(0).value(0).toString()),
                qPrintable(totals.value(0).value(1).toString()), qPrintable(result.handicap),
                fatal);
    return result.rounds == rounds.keys.size() && fatal == 0 ? 0 : 1;
}
