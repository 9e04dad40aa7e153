// The round-entry window on a stored round among 1,000 detailed rounds (and
// among 100, to show that the number of rounds does not matter): showing a
// hole (load_hole) and saving a hole change (save_round on a hole change),
// each beside one plain SQL SELECT of the same rows (the round's games and
// games2 rows by key). Goal: each at most 3 times the SELECT.
#include "bench/support/round_database.h"
#include "desktop/rounds/Round_functions.h"
#include "desktop/rounds/core/round_key.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/rounds/f_new_round_func.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/ui/dialogs.h"
#include "tests/desktop/stored_round_fixture.h"
#include "tests/support/temp_odbc.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

const int k_runs = 5;
const int k_repeats = 200;

double cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Best of five runs of k_repeats calls, per call.
template <typename Work> double best_ms(Work work) {
    double best = 1e300;
    for (int run = 0; run < k_runs; ++run) {
        const double start = cpu_ms();
        for (int i = 0; i < k_repeats; ++i)
            work(i);
        best = std::min(best, (cpu_ms() - start) / k_repeats);
    }
    return best;
}

void measure(int rounds) {
    testsupport::TeeSyncDatabase db;
    bench_support::RoundDatabaseOptions options;
    options.rounds = rounds;
    const auto made = bench_support::fill_round_database(db.database(), options);
    reset_DataEnvironment1();
    Main_module::reset_globals();
    Main_module::lang_fr = false;
    DataEnvironment1().Connection1.open();
    Main_module::round_dates = made.keys;
    Main_module::round_count = int(made.keys.size());
    const QString key = made.keys.at(made.keys.size() / 2);
    RoundEntryForm& w = testsupport::open_stored_round(key);
    data::Connection& conn = DataEnvironment1().Connection1;

    const double select = best_ms([&](int) {
        conn.query("SELECT * FROM games WHERE date = ?", {key});
        conn.query("SELECT * FROM games2 WHERE date = ?", {key});
    });
    const double show_hole = best_ms([&](int i) { Round_functions::load_hole(1 + i % 18); });
    const double save_hole = best_ms([&](int i) {
        w.text_qix[0]->setText(QString::number(1 + i % 3));
        w.last_hole = i % 18;
        f_new_round_func::save_round(true);
    });
    std::printf("%d rounds: SELECT of the round's games and games2 rows %.3f ms; show a hole "
                "%.3f ms, ratio %.2f (goal <= 3); save a hole change %.3f ms, ratio %.2f "
                "(goal <= 3)\n",
                rounds, select, show_hole, show_hole / select, save_hole, save_hole / select);
    ui::seam::set_next_answer(ui::Answer::No);
    w.unload();
    reset_DataEnvironment1();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::seam::set_test_mode(true);
    measure(100);
    measure(1000);
    return 0;
}
