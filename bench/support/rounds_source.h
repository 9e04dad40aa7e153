#pragma once
// The data source TeeSync on a fresh database of detailed rounds, and the
// same with an open connection: what the benchmarks of rounds read.
#include "bench/support/round_database.h"
#include "platform/data/connection.h"
#include "tests/support/temp_odbc.h"

namespace bench {

struct RoundsDatabase {
    testsupport::TeeSyncDatabase db;
    bench_support::RoundDatabase rounds;
    explicit RoundsDatabase(int round_count = 1000) {
        bench_support::RoundDatabaseOptions options;
        options.rounds = round_count;
        rounds = bench_support::fill_round_database(db.database(), options);
    }
};

struct RoundsSource : RoundsDatabase {
    data::Connection conn{QStringLiteral("DSN=TeeSync;")};
    explicit RoundsSource(int round_count = 1000) : RoundsDatabase(round_count) { conn.open(); }
};

} // namespace bench
