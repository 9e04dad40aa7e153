// Loads and validates the shots of holes of a 1,000-round database through
// the shared shot recordset, beside one plain SQL SELECT of the same hole's
// shots. Goal: each at most 3 times the SELECT.
#include "bench/support/round_database.h"
#include "desktop/rounds/core/shot_validation.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/data/recordset.h"
#include "tests/support/temp_odbc.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

const int k_holes = 200; // holes measured in each pass
const int k_passes = 5;  // best of

double cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Best of five passes over every hole, in ms per hole.
double best_ms(const std::vector<shot_rules::HoleView>& holes,
               const std::function<void(const shot_rules::HoleView&)>& work) {
    double best = 1e300;
    for (int pass = 0; pass < k_passes; ++pass) {
        const double start = cpu_ms();
        for (const auto& view : holes)
            work(view);
        best = std::min(best, cpu_ms() - start);
    }
    return best / double(holes.size());
}

void report(const char* what, double ms, double select_ms) {
    std::printf("%s: %.3f ms per hole; plain SELECT of the hole's shots: %.3f ms; ratio %.2f "
                "(goal <= 3)\n",
                what, ms, select_ms, ms / select_ms);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testsupport::TeeSyncDatabase db;
    const auto rounds = bench_support::fill_round_database(db.database());
    DataEnvironment& env = DataEnvironment1();
    env.Connection1.open();

    std::vector<shot_rules::HoleView> holes;
    for (int i = 0; i < k_holes; ++i) {
        const QString key = rounds.keys.at(i * rounds.keys.size() / k_holes);
        const int hole = 1 + i % 18;
        const auto first = env.Connection1.query(
            "select verges from Stat_rounds where date = ? and hole = ? order by shot", {key, hole});
        const QString yards = first.isEmpty() ? QString("400") : first[0][0].toString();
        holes.push_back({key, hole, yards, "4", true});
    }

    data::Recordset& rs = env.rsStat_rounds;
    const double select_ms = best_ms(holes, [&](const shot_rules::HoleView& v) {
        env.Connection1.query("select * from Stat_rounds where date = ? and hole = ? order by shot",
                              {v.round_key, v.hole});
    });
    const double load_ms =
        best_ms(holes, [&](const shot_rules::HoleView& v) { shot_rules::load_hole(rs, v); });

    // Validation of holes already in order: one check first puts each in order.
    for (const auto& v : holes) {
        shot_rules::load_hole(rs, v);
        shot_validation::validate_shots(rs, v);
    }
    double validate_ms = 0;
    for (const auto& v : holes) {
        shot_rules::load_hole(rs, v);
        validate_ms += best_ms({v}, [&](const shot_rules::HoleView& h) {
            shot_validation::validate_shots(rs, h);
        });
    }
    validate_ms /= double(holes.size());

    std::printf("%lld shots in %lld rounds; %d holes measured, best of %d\n", rounds.shots,
                qlonglong(rounds.keys.size()), k_holes, k_passes);
    report("loading a hole's shots (narrow, open, first shot)", load_ms, select_ms);
    report("validating a hole's shots", validate_ms, select_ms);
    return 0;
}
