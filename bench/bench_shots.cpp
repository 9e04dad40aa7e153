// Loads and validates the shots of 200 holes of a database of detailed rounds
// (1,000 and 10,000 rounds) through the shared shot recordset, beside a
// bound-column fetch of the same hole's shots (the hole query's rows, a few
// rows per call: the plain way for a handful of rows). The two sides take
// turns. Goal: each at most 3 times the fetch, at both sizes.
#include "bench/support/raw_fetch.h"
#include "bench/support/rounds_source.h"
#include "bench/support/timing.h"
#include "desktop/rounds/core/shot_validation.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/data/recordset.h"
#include "tests/support/temp_odbc.h"

#include <QCoreApplication>
#include <cstdio>
#include <vector>

namespace {

const int k_holes = 200; // holes measured in each run

using Holes = std::vector<shot_rules::HoleView>;

// Holes spread over the rounds, each with the yards of its first shot.
Holes pick_holes(data::Connection& conn, const QStringList& keys) {
    Holes holes;
    for (int i = 0; i < k_holes; ++i) {
        const QString key = keys.at(i * keys.size() / k_holes);
        const int hole = 1 + i % 18;
        const auto first =
            conn.query("select verges from Stat_rounds where date = ? and hole = ? order by shot",
                       {key, hole});
        const QString yards = first.isEmpty() ? QString("400") : first[0][0].toString();
        holes.push_back({key, hole, yards, "4", true});
    }
    return holes;
}

// Milliseconds per hole of one run of work over every hole.
template <class Work> bench::Sample per_hole(const Holes& holes, Work&& work) {
    return bench::cpu_time([&] {
               for (const auto& view : holes)
                   work(view);
           }) /
           double(holes.size());
}

void measure(int round_count) {
    const bench::RoundsDatabase source(round_count);
    const auto& rounds = source.rounds;
    reset_DataEnvironment1();
    DataEnvironment& env = DataEnvironment1();
    env.Connection1.open();
    data::Recordset& rs = env.rsStat_rounds;
    const Holes holes = pick_holes(env.Connection1, rounds.keys);

    const auto fetch = [&] {
        return per_hole(holes, [&](const shot_rules::HoleView& v) {
            bench::raw_fetch(env.Connection1, shot_rules::hole_query(v.round_key, v.hole).toUtf8(),
                             bench::few_rows_block);
        });
    };
    const auto load = [&] {
        return per_hole(holes,
                        [&](const shot_rules::HoleView& v) { shot_rules::load_hole(rs, v); });
    };
    // Validation of holes already in order (a first check puts each in
    // order); each hole is loaded before it is timed.
    for (const auto& v : holes) {
        shot_rules::load_hole(rs, v);
        shot_validation::validate_shots(rs, v);
    }
    const auto validate = [&] {
        bench::Sample ms;
        for (const auto& v : holes) {
            shot_rules::load_hole(rs, v);
            ms += bench::cpu_time([&] { shot_validation::validate_shots(rs, v); });
        }
        return ms / double(holes.size());
    };
    fetch(); // warms the page cache for every side
    const auto [raw, loaded] = bench::measure_in_turns(fetch, load);
    const auto [raw2, validated] = bench::measure_in_turns(fetch, validate);

    std::printf("%d rounds, %lld shots; %d holes, per hole (CPU time):\n", round_count,
                rounds.shots, k_holes);
    bench::print_side("bound fetch of the hole", raw);
    bench::print_side("load a hole's shots", loaded);
    bench::print_side("bound fetch of the hole", raw2);
    bench::print_side("validate a hole's shots", validated);
    bench::print_goal("load / fetch", loaded.min() / raw.min(), 3, "x");
    bench::print_goal("validate / fetch", validated.min() / raw2.min(), 3, "x");
    if (rs.is_open())
        rs.close();
    reset_DataEnvironment1();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int rounds : bench_support::round_counts)
        measure(rounds);
    return 0;
}
