#pragma once
// Benchmark figures: each side measured several times (best of five by
// default), reported as min and median, beside a goal. A missed goal is
// said plainly; the run still passes (a benchmark is not a timed test).
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace bench {

// CPU time of this thread in ms: steadier than wall time on a busy machine.
inline double cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Figures {
    double min = 0;
    double median = 0;
};

// Runs work `runs` times; each run returns its own measure (ms).
inline Figures measure(const std::function<double()>& work, int runs = 5) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i)
        t.push_back(work());
    std::sort(t.begin(), t.end());
    return {t.front(), t[t.size() / 2]};
}

// Times work in thread CPU ms.
inline double cpu_time(const std::function<void()>& work) {
    const double start = cpu_ms();
    work();
    return cpu_ms() - start;
}

inline void print_figures(const char* what, const Figures& f, const char* unit = "ms") {
    std::printf("  %-52s min %9.1f %s, median %9.1f %s\n", what, f.min, unit, f.median, unit);
}

// Prints "value (goal ...)" and MISSED when value is above the goal.
inline bool report_goal(const char* what, double value, double goal, const char* unit) {
    const bool met = value <= goal;
    std::printf("  %-52s %9.2f %s (goal <= %.2f %s)%s\n", what, value, unit, goal, unit,
                met ? "" : "  MISSED");
    return met;
}

} // namespace bench
