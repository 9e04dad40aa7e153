// The cost statistic over 1,000 rounds, to the filled r_cost, beside one plain
// SELECT of the same cost rows; and the opening of the statistics selection
// window over 1,000 rounds beside one plain SELECT of the rounds it lists.
// Goal for both: at most 3 times the plain SELECT.
#include "bench/support/round_database.h"
#include "bench/support/timing.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/core/stat_cost.h"
#include "desktop/statistics/f_date_range.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QApplication>
#include <QListWidget>

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::seam::set_test_mode(true);
    testsupport::TeeSyncDatabase db;
    const auto rounds = bench_support::fill_round_database(db.database());
    auto& de = DataEnvironment1();
    de.Connection1.open();

    const QString sql = stat_cost::sql_cost(rounds.keys.first(), rounds.keys.last(), " ", " ", " ");
    const bench::Times select = bench::measure([&] { (void)de.Connection1.query(sql); });
    const bench::Times cost = bench::measure([&] { stat_cost::fill_r_cost(de.Connection1, sql); });
    std::printf("cost statistic over %lld rounds (CPU time)\n", (long long)rounds.keys.size());
    bench::print_side("SELECT of the same cost rows", select);
    bench::print_side("cost statistic to the filled r_cost", cost);
    bench::print_goal("ratio to the SELECT", cost.min() / select.min(), 3, "x");

    const QString games = DataEnvironment::designed_text("games");
    const bench::Times rounds_select = bench::measure([&] { (void)de.Connection1.query(games); });
    Main_module::lang_fr = true;
    Main_module::cur_date_range = &f_date_range();
    int listed = 0;
    const bench::Times open = bench::measure([&] {
        f_date_range().load();
        listed = f_date_range().List1->count();
        f_date_range().unload();
    });
    std::printf("statistics selection window over %d rounds (CPU time)\n", listed);
    bench::print_side("SELECT of the rounds", rounds_select);
    bench::print_side("window load", open);
    bench::print_goal("ratio to the SELECT", open.min() / rounds_select.min(), 3, "x");
    return 0;
}
