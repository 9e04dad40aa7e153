#pragma once
// The statistics benchmarks: each runs at 1,000 and at 10,000 rounds and
// sets its statistic beside a bound-column fetch of the rows it reads.
#include "bench/support/raw_fetch.h"
#include "bench/support/rounds_source.h"
#include "bench/support/timing.h"

#include <cstdio>

namespace bench {

// The sizes every statistics benchmark runs at.
constexpr int round_counts[] = {1000, 10000};

// Runs body(source) once per size, each on a database of its own.
template <class Body> void at_each_size(Body&& body) {
    for (int rounds : round_counts) {
        RoundsSource source(rounds);
        std::printf("-- %d rounds, %lld shots\n", rounds, source.rounds.shots);
        body(source);
    }
}

// Times the statistic and the fetch in turns (best of five each, the fetch
// run once before to warm the page cache) and prints both and their ratio
// beside the goal. Returns the ratio.
template <class Statistic, class Fetch>
double beside_fetch(const char* name, Statistic&& statistic, Fetch&& fetch, double goal,
                    const char* fetch_name = "bound fetch of its rows") {
    fetch();
    const auto [stat, raw] =
        measure_in_turns([&] { return cpu_time(statistic); }, [&] { return cpu_time(fetch); });
    print_side(name, stat);
    print_side(fetch_name, raw);
    const double ratio = stat.min() / raw.min();
    print_goal("ratio to the fetch", ratio, goal, "x");
    return ratio;
}

} // namespace bench
