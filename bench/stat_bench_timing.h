#pragma once
// Timing for the statistics benchmarks: best of five runs, in CPU time of
// this thread (the database runs in it too: steadier on a busy machine) and
// in wall time (which also holds the disk's flush at a commit).
#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>

namespace stat_bench {

inline double cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Times {
    double cpu = std::numeric_limits<double>::max();
    double wall = std::numeric_limits<double>::max();
};

inline Times best_of_five(const std::function<void()>& work) {
    Times best;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer wall;
        wall.start();
        const double start = cpu_ms();
        work();
        best.cpu = std::min(best.cpu, cpu_ms() - start);
        best.wall = std::min(best.wall, wall.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace stat_bench
