#pragma once
#include <QString>
#include <QStringList>

// A database of many recorded rounds for the benchmarks: courses with their
// holes, partners, and for each round its games, games2 and cost rows and
// its shots in Stat_rounds, with counts, positions and putt distances that
// agree with the shots.
namespace bench_support {

struct RoundDatabaseOptions {
    int rounds = 1000;
    int courses = 6;
    int partners = 10;
    bool detailed_shots = true;
    unsigned seed = 20240101;
};

struct RoundDatabase {
    QStringList keys;         // round keys, in tee-off order
    QStringList course_codes; // qix_fields CODE of each course
    QList<int> partner_codes; // partners code of each partner
    long long shots = 0;      // rows written to Stat_rounds
};

// The numbers of rounds every benchmark of rounds runs at.
constexpr int round_counts[] = {1000, 10000};

// Fills database_path (a file made from desktop/db/schema.sql, no connection
// to it open) with the rounds; the tables it fills are emptied first. The
// filled database is made once per options, schema and generator and kept in
// the build folder: later calls copy it over database_path. Raises
// std::runtime_error when sqlite3 fails.
RoundDatabase fill_round_database(const QString& database_path,
                                  const RoundDatabaseOptions& options = {});

} // namespace bench_support
