// The check of the database file that start-up runs, on a database of 10,000
// rounds with their detailed shots, beside the same check read through the
// plain raw fetch. Goals: the start-up check costs at most 1.1 times the raw
// check, and at most 2 s of CPU on 10,000 rounds.
#include "bench/support/raw_fetch.h"
#include "bench/support/round_database.h"
#include "bench/support/timing.h"
#include "desktop/shell/core/database_checks.h"
#include "platform/data/connection.h"
#include "tests/support/temp_odbc.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testsupport::TempOdbc odbc;
    const QString file = odbc.make_database("rounds.db");
    bench_support::RoundDatabaseOptions options;
    options.rounds = 10000;
    const auto filled = bench_support::fill_round_database(file, options);
    odbc.add_data_source("Rounds", file);
    data::Connection connection("DSN=Rounds;");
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
    bench::print_goal("10,000 rounds", checks.min(), 2000, " ms");
    return 0;
}
