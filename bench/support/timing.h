#pragma once
// The shared way benchmarks time and report: each side is run five times,
// its fastest and median times are printed, and a goal is printed beside its
// figure with a plain MET or MISSED (a benchmark never fails the run). A run
// is timed by two clocks: the CPU time of the whole process (every thread of
// it, user and system), steadier than wall time on a busy machine, and the
// wall time, which the golfer waits (waits for the disk or for other
// processes included).
#include <ctime>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

constexpr int runs = 5;

// One run's time by both clocks, in milliseconds. Read as a number, it is
// the CPU time.
struct Sample {
    double cpu = 0;
    double wall = 0;
    operator double() const { return cpu; }
    Sample operator/(double n) const { return {cpu / n, wall / n}; }
    Sample& operator+=(const Sample& other) {
        cpu += other.cpu;
        wall += other.wall;
        return *this;
    }
};

struct Times {
    std::vector<double> ms;   // one per run, in run order
    std::vector<double> wall; // beside ms when the runs were timed by both clocks

    void add(double cpu) { ms.push_back(cpu); }
    void add(const Sample& s) {
        ms.push_back(s.cpu);
        wall.push_back(s.wall);
    }
    double min() const { return *std::min_element(ms.begin(), ms.end()); }
    double median() const { return median_of(ms); }
    double wall_min() const { return *std::min_element(wall.begin(), wall.end()); }
    double wall_median() const { return median_of(wall); }

private:
    static double median_of(std::vector<double> sorted) {
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

inline double process_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline double wall_ms() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The time of one call of work, by both clocks.
template <class Work> Sample cpu_time(Work&& work) {
    const double wall = wall_ms();
    const double cpu = process_cpu_ms();
    work();
    return {process_cpu_ms() - cpu, wall_ms() - wall};
}

// Runs work `count` times and keeps the time of each run.
template <class Work> Times measure(Work&& work, int count = runs) {
    Times t;
    for (int i = 0; i < count; ++i)
        t.add(cpu_time(work));
    return t;
}

// Runs work `count` times; each run returns the time it measured itself (a
// part of the run only, or the wall time of another process).
template <class Work> Times measure_each(Work&& work, int count = runs) {
    Times t;
    for (int i = 0; i < count; ++i)
        t.add(work());
    return t;
}

// Runs two sides `count` times each, taking turns, so that a busy spell of
// the machine falls on both alike. Each side returns the time it measured.
template <class First, class Second>
std::pair<Times, Times> measure_in_turns(First&& first, Second&& second, int count = runs) {
    std::pair<Times, Times> t;
    for (int i = 0; i < count; ++i) {
        t.first.add(first());
        t.second.add(second());
    }
    return t;
}

// "  label         : min 123.4 ms CPU, median 130.2 ms; wall min 140.0 ms,
// median 150.3 ms (best of 5)" and, when rows is given, the rows per second
// of the fastest run.
inline void print_side(const char* label, const Times& t, long rows = 0,
                       const char* clock = " CPU") {
    std::printf("  %-22s: min %9.3f ms%s, median %9.3f ms", label, t.min(), clock, t.median());
    if (!t.wall.empty())
        std::printf("; wall min %9.3f ms, median %9.3f ms", t.wall_min(), t.wall_median());
    std::printf(" (best of %zu)", t.ms.size());
    if (rows > 0)
        std::printf(", %.0f rows/s", rows / (t.min() / 1e3));
    std::printf("\n");
}

// A figure beside its goal (at most `goal`); says MISSED plainly.
inline bool print_goal(const char* what, double figure, double goal, const char* unit = "") {
    const bool met = figure <= goal;
    std::printf("  %-22s: %.2f%s (goal: at most %.2f%s) %s\n", what, figure, unit, goal, unit,
                met ? "MET" : "MISSED");
    return met;
}

// The peak resident memory of this process so far, in KB (since the last
// reset_peak()).
inline long peak_kb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Starts the peak again from the memory resident now, so that what came
// before (making a database of rounds) is not counted in the next figure.
// False where the system cannot.
inline bool reset_peak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

} // namespace bench
