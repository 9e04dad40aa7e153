// The round-entry window on a stored round, opened from the round list, among
// 1,000 and among 10,000 detailed rounds: showing a hole (load_hole) and
// saving a hole change (save_round on a hole change), each beside a
// bound-column fetch of the round's games and games2 rows (the rows they
// show and write). The sides take turns. Goal: each at most 3 times the
// fetch, at both sizes.
#include "bench/support/raw_fetch.h"
#include "bench/support/round_window.h"
#include "bench/support/rounds_source.h"
#include "bench/support/timing.h"
#include "bench/support/window_bench.h"
#include "desktop/rounds/Round_functions.h"
#include "desktop/rounds/f_new_round_func.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QApplication>
#include <QLineEdit>
#include <cstdio>

namespace {

const int k_repeats = 200; // calls per run

// Milliseconds per call of k_repeats calls of work(i).
template <class Work> bench::Sample per_call(Work&& work) {
    return bench::cpu_time([&] {
               for (int i = 0; i < k_repeats; ++i)
                   work(i);
           }) /
           double(k_repeats);
}

void measure(int round_count) {
    const bench::RoundsDatabase source(round_count);
    const auto& made = source.rounds;
    bench::start_program_session();
    data::Connection& conn = DataEnvironment1().Connection1;
    const QString key = made.keys.at(made.keys.size() / 2);
    RoundEntryForm& w = bench::open_from_round_list(key);

    const QByteArray games = "SELECT * FROM games WHERE date = '" + key.toLatin1() + "'";
    const QByteArray games2 = "SELECT * FROM games2 WHERE date = '" + key.toLatin1() + "'";
    const auto fetch = [&] {
        return per_call([&](int) {
            bench::raw_fetch(conn, games, bench::few_rows_block);
            bench::raw_fetch(conn, games2, bench::few_rows_block);
        });
    };
    const auto show_hole = [&] {
        return per_call([](int i) { Round_functions::load_hole(1 + i % 18); });
    };
    const auto save_hole = [&] {
        return per_call([&](int i) {
            w.text_qix[0]->setText(QString::number(1 + i % 3));
            w.last_hole = i % 18;
            f_new_round_func::save_round(true);
        });
    };
    fetch(); // warms the page cache for every side
    const auto [raw, shown] = bench::measure_in_turns(fetch, show_hole);
    const auto [raw2, saved] = bench::measure_in_turns(fetch, save_hole);
    std::printf("round-entry window among %d rounds, per call (CPU time):\n", round_count);
    bench::print_side("bound fetch of the rows", raw);
    bench::print_side("show a hole", shown);
    bench::print_side("bound fetch of the rows", raw2);
    bench::print_side("save a hole change", saved);
    bench::print_goal("show / fetch", shown.min() / raw.min(), 3, "x");
    bench::print_goal("save / fetch", saved.min() / raw2.min(), 3, "x");
    ui::seam::set_next_answer(ui::Answer::No);
    w.unload();
    reset_DataEnvironment1();
}

} // namespace

int main(int argc, char** argv) {
    bench::prepare_windows();
    QApplication app(argc, argv);
    for (int rounds : bench_support::round_counts)
        measure(rounds);
    return 0;
}
