// Opening a stored round from the round list among 1,000 and among 10,000
// detailed rounds, beside a bound-column fetch of the rows it reads (the
// round's games, games2 and cost rows, the shots of its hole 1 and the
// courses),
// the two taking turns over the same 50 rounds:
// - the reads of Open (rsgames, rsgames2, rscost and the shots opened on the
//   round, rsqix_fields positioned): at most 3 times the fetch;
// - flat from 1,000 to 10,000 rounds: the whole Open (to the round shown and
//   painted in its window, as the golfer waits for it) takes at most 1.25
//   times as long among 10,000, by its plain times, CPU and wall.
//   The two sizes run one after the other, so the growth is also taken beside
//   the fetch each ran in turns with (the fetch reads one round's rows by its
//   indexed key): a busy spell of the machine then falls on both sides alike.
//   The reads' goal is taken that way only (SQLite's own fetch of a round's
//   rows grows with its tables); their plain growth is printed beside it.
#include "bench/support/raw_fetch.h"
#include "bench/support/round_window.h"
#include "bench/support/rounds_source.h"
#include "bench/support/timing.h"
#include "bench/support/window_bench.h"
#include "desktop/rounds/core/shot_rules.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QApplication>
#include <QListWidget>
#include <cstdio>

namespace {

const int k_opened = 50; // rounds opened in each run

struct Figures {
    double reads_ms = 0; // fastest run
    double open_ms = 0;
    double open_wall_ms = 0;
    double reads_ratio = 0; // to the fetch run in turns with it
    double open_ratio = 0;
};

// The plain reads of the rows Open reads for the round of key.
void fetch_round(data::Connection& conn, const QString& key) {
    const QByteArray k = key.toLatin1();
    bench::raw_fetch(conn, "select * from games where date = '" + k + "'", bench::few_rows_block);
    bench::raw_fetch(conn, "select * from games2 where date = '" + k + "'", bench::few_rows_block);
    bench::raw_fetch(conn, "select * from cost where date = '" + k + "'", bench::few_rows_block);
    bench::raw_fetch(conn, shot_rules::hole_query(key, 1).toLatin1(), bench::few_rows_block);
    bench::raw_fetch(conn, "select * from qix_fields", bench::few_rows_block);
}

Figures measure(int round_count) {
    const bench::RoundsDatabase source(round_count);
    const auto& made = source.rounds;
    bench::start_program_session();
    DataEnvironment& de = DataEnvironment1();
    // The rounds opened, spread over all of them.
    QStringList keys;
    for (int i = 0; i < k_opened; ++i)
        keys << made.keys.at(int(i * made.keys.size() / k_opened));

    const auto fetch = [&] {
        return bench::cpu_time([&] {
            for (const QString& key : keys)
                fetch_round(de.Connection1, key);
        });
    };
    // The list's rsfield_info stays open throughout; only Open's are timed.
    de.rsfield_info.open();
    const auto reads = [&] {
        bench::Sample ms;
        for (int i = 0; i < k_opened; ++i) {
            ms += bench::cpu_time([&] { f_games_func::position_round_rows(keys[i]); });
            for (data::Recordset* rs :
                 {&de.rsgames, &de.rsgames2, &de.rsqix_fields, &de.rscost, &de.rsStat_rounds}) {
                rs->cancel_update();
                rs->close();
            }
        }
        return ms;
    };
    fetch(); // warms the page cache for every side
    const auto [raw, read] = bench::measure_in_turns(fetch, reads);
    de.rsfield_info.close();
    for (data::Recordset* rs : {&de.rsgames, &de.rsgames2, &de.rscost})
        rs->set_command_text(DataEnvironment::designed_text(rs->name()));

    // The whole command: the list shown, the round selected, Open timed.
    const auto open = [&] {
        bench::Sample ms;
        for (const QString& key : keys) {
            Main_module::lang_fr = false;
            show_round_list();
            bench::select_in_round_list(*current_round_list(), key);
            // The golfer's pace: the event loop has handled what was posted.
            QCoreApplication::processEvents();
            ms += bench::cpu_time([] {
                ui::seam::set_next_modal(bench::wait_until_painted);
                f_games_func::round_list_command(0);
            });
            f_new_round_en().unload();
            QCoreApplication::processEvents();
        }
        return ms;
    };
    const auto [raw2, opened] = bench::measure_in_turns(fetch, open);

    std::printf("opening a round among %d rounds, %d rounds per run:\n", round_count, k_opened);
    bench::print_side("bound fetch of its rows", raw);
    bench::print_side("reads of Open", read);
    bench::print_side("bound fetch of its rows", raw2);
    bench::print_side("Open, round shown", opened);
    bench::print_goal("reads / fetch", read.min() / raw.min(), 3, "x");
    std::printf("  %-22s: %.2fx\n", "Open / fetch", opened.min() / raw2.min());
    reset_DataEnvironment1();
    return {read.min(), opened.min(), opened.wall_min(), read.min() / raw.min(),
            opened.min() / raw2.min()};
}

} // namespace

int main(int argc, char** argv) {
    bench::prepare_windows();
    QApplication app(argc, argv);
    std::vector<Figures> figures;
    for (int rounds : bench_support::round_counts)
        figures.push_back(measure(rounds));
    std::printf("from %d to %d rounds:\n", bench_support::round_counts[0],
                bench_support::round_counts[1]);
    const Figures& few = figures[0];
    const Figures& many = figures[1];
    std::printf("  %-22s: %.2fx\n", "plain growth, reads", many.reads_ms / few.reads_ms);
    bench::print_goal("growth of the reads", many.reads_ratio / few.reads_ratio, 1.25, "x");
    // The whole Open by its plain times, as the golfer waits for it, and
    // beside the fetch it ran in turns with.
    bench::print_goal("growth of Open, CPU", many.open_ms / few.open_ms, 1.25, "x");
    bench::print_goal("growth of Open, wall", many.open_wall_ms / few.open_wall_ms, 1.25, "x");
    bench::print_goal("growth of Open / fetch", many.open_ratio / few.open_ratio, 1.25, "x");
    return 0;
}
