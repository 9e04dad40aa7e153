// Opens the round list on 1,000 and on 10,000 stored rounds (load: rsgames and
// rsfield_info opened, one line per round, then closed) beside a bound-column
// fetch of the same games rows, the two taking turns. Goal: at most 3 times
// the fetch, at both sizes.
#include "bench/support/raw_fetch.h"
#include "bench/support/rounds_source.h"
#include "bench/support/timing.h"
#include "bench/support/window_bench.h"
#include "desktop/rounds/f_games.h"
#include "desktop/rounds/f_games_func.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QApplication>
#include <QListWidget>
#include <cstdio>

namespace {

const char* const k_select = "select *  from games order by date";

void raw_fetch(data::Connection& conn, int rounds) {
    const long long rows = bench::raw_fetch(conn, k_select);
    if (rows != rounds)
        std::fprintf(stderr, "raw fetch saw %lld rows\n", rows);
}

double round_list_ms(int rounds) {
    int lines = 0;
    const double ms = bench::cpu_time([&] {
        Main_module::lang_fr = false;
        show_round_list();
        RoundListForm* list = current_round_list();
        lines = list->List1->count();
        list->closeForm();
    });
    if (lines != rounds)
        std::fprintf(stderr, "the round list showed %d lines\n", lines);
    return ms;
}

void measure(int rounds) {
    const bench::RoundsDatabase source(rounds);
    reset_DataEnvironment1();
    data::Connection& conn = DataEnvironment1().Connection1;
    conn.open();
    raw_fetch(conn, rounds); // warms the page cache for both sides
    const auto [list, raw] =
        bench::measure_in_turns([&] { return round_list_ms(rounds); },
                                [&] { return bench::cpu_time([&] { raw_fetch(conn, rounds); }); });
    std::printf("round list load of %d rounds beside a bound fetch of the same games rows:\n",
                rounds);
    bench::print_side("round list load", list);
    bench::print_side("bound fetch", raw, rounds);
    bench::print_goal("ratio to the fetch", list.min() / raw.min(), 3, "x");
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
