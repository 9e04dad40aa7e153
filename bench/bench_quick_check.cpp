// The check of the database file that start-up runs, on databases of 1,000
// and of 10,000 rounds with their detailed shots, beside the same check read
// through the plain raw fetch, the two taking turns. Goals: the start-up
// check costs at most 1.1 times the raw check, and at most 2 s of CPU.
#include "bench/support/raw_fetch.h"
#include "bench/support/round_database.h"
#include "bench/support/timing.h"
#include "desktop/shell/core/database_checks.h"
#include "platform/data/connection.h"
#include "tests/support/temp_odbc.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

void measure(testsupport::TempOdbc& odbc, int round_count) {
    const QString name = QString("rounds-%1").arg(round_count);
    const QString file = odbc.make_database(name + ".db");
    bench_support::RoundDatabaseOptions options;
    options.rounds = round_count;
    const auto filled = bench_support::fill_round_database(file, options);
    odbc.add_data_source(name, file);
    data::Connection connection("DSN=" + name + ";");
    connection.open();
    database_checks::quick_check(connection); // the file into the caches
    const auto [checks, raw] = bench::measure_in_turns(
        [&] { return bench::cpu_time([&] { database_checks::quick_check(connection); }); },
        [&] {
            return bench::cpu_time([&] { bench::raw_fetch(connection, "pragma quick_check"); });
        });
    std::printf("quick check of the database file at start-up, %d rounds (%lld shots, %.1f MB):\n",
                int(filled.keys.size()), filled.shots, QFileInfo(file).size() / 1e6);
    bench::print_side("start-up check", checks);
    bench::print_side("raw pragma quick_check", raw);
    bench::print_goal("ratio to the raw check", checks.min() / raw.min(), 1.1, "x");
    bench::print_goal("CPU time of the check", checks.min(), 2000, " ms");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testsupport::TempOdbc odbc;
    for (int round_count : bench_support::round_counts)
        measure(odbc, round_count);
    return 0;
}
