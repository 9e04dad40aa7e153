// The cost statistic over 1,000 rounds, to the filled r_cost, beside one plain
// SELECT of the same cost rows; and the opening of the statistics selection
// window over 1,000 rounds beside one plain SELECT of the rounds it lists.
// Goal for both: at most 3 times the plain SELECT. Best of five, CPU time (wall time printed
// beside).
#include "bench/stat_bench_timing.h"
#include "bench/support/round_database.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/core/stat_cost.h"
#include "desktop/statistics/f_date_range.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QApplication>
#include <QListWidget>
#include <cstdio>

namespace {

using stat_bench::Times;

void print_ratio(const char* what, Times measured, const char* plain_what, Times plain) {
    std::printf("%-42s CPU %7.2f ms  %-24s CPU %7.2f ms  ratio %5.2f (goal <= 3); "
                "wall %7.2f / %7.2f ms = %5.2f\n",
                what, measured.cpu, plain_what, plain.cpu, measured.cpu / plain.cpu, measured.wall,
                plain.wall, measured.wall / plain.wall);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ui::seam::set_test_mode(true);
    testsupport::TeeSyncDatabase db;
    const auto rounds = bench_support::fill_round_database(db.database());
    auto& de = DataEnvironment1();
    de.Connection1.open();

    const QString sql = stat_cost::sql_cost(rounds.keys.first(), rounds.keys.last(), " ", " ", " ");
    long long rows = 0;
    const stat_bench::Times select_ms =
        stat_bench::best_of_five([&] { rows = de.Connection1.query(sql).size(); });
    int copied = 0;
    const stat_bench::Times cost_ms = stat_bench::best_of_five([&] {
        copied = stat_cost::fill_r_cost(de.Connection1, sql,
                                        stat_cost::filter_text("a", "b", "c", true));
    });
    if (copied != rows || rows != rounds.keys.size())
        std::fprintf(stderr, "cost rows: %lld selected, %d copied\n", rows, copied);
    print_ratio("cost statistic (1,000 rounds into r_cost)", cost_ms, "SELECT of the cost rows",
                select_ms);

    const QString games = DataEnvironment::designed_text("games");
    const stat_bench::Times games_ms =
        stat_bench::best_of_five([&] { rows = de.Connection1.query(games).size(); });
    Main_module::lang_fr = true;
    Main_module::cur_date_range = &f_date_range();
    int listed = 0;
    const stat_bench::Times open_ms = stat_bench::best_of_five([&] {
        f_date_range().load();
        listed = f_date_range().List1->count();
        f_date_range().unload();
    });
    if (listed != rows)
        std::fprintf(stderr, "selection window listed %d of %lld rounds\n", listed, rows);
    print_ratio("selection window load (1,000 rounds)", open_ms, "SELECT of the rounds", games_ms);
    return 0;
}
