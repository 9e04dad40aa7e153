#pragma once
// The data source TeeSync on a fresh database of detailed rounds, with an
// open connection: what the statistics benchmarks read.
#include "bench/support/round_database.h"
#include "platform/data/connection.h"
#include "tests/support/temp_odbc.h"

namespace bench {

struct RoundsSource {
    testsupport::TeeSyncDatabase db;
    bench_support::RoundDatabase rounds;
    data::Connection conn{QStringLiteral("DSN=TeeSync;")};
    explicit RoundsSource(int round_count = 1000)
        : rounds(bench_support::fill_round_database(db.database(), {.rounds = round_count})) {
        conn.open();
    }
};

} // namespace bench
