// The cost statistics at 1,000 and 10,000 rounds, to the filled r_cost,
// beside a bound-column fetch of the cost rows they copy (goal: at most 2
// times the fetch); and the opening of the statistics selection window,
// which lists every round, beside a bound-column fetch of the rounds it reads
// (goal: at most 3 times).
#include "bench/support/beside_fetch.h"
#include "bench/support/window_bench.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/core/stat_cost.h"
#include "desktop/statistics/f_date_range.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QListWidget>

int main(int argc, char** argv) {
    bench::prepare_windows();
    QApplication app(argc, argv);
    int failures = 0;
    bench::at_each_size([&](bench::RoundsSource& source) {
        reset_DataEnvironment1();
        data::Connection& conn = DataEnvironment1().Connection1;
        conn.open();
        const QString sql = stat_cost::sql_cost(source.rounds.keys.first(),
                                                source.rounds.keys.last(), " ", " ", " ");
        int copied = 0;
        bench::beside_fetch(
            "cost statistics", [&] { copied = stat_cost::fill_r_cost(conn, sql); },
            [&] { bench::raw_fetch(conn, sql.toLatin1()); }, 2);
        std::printf("  %d cost rows copied\n", copied);

        Main_module::lang_fr = true;
        Main_module::cur_date_range = &f_date_range();
        int listed = 0;
        bench::beside_fetch(
            "selection window load",
            [&] {
                f_date_range().load();
                listed = f_date_range().List1->count();
                f_date_range().unload();
            },
            [&] { bench::raw_fetch(conn, DataEnvironment::designed_text("games").toLatin1()); }, 3);
        std::printf("  %d rounds listed\n", listed);
        failures += copied != source.rounds.keys.size() || listed != source.rounds.keys.size();
        conn.close();
    });
    return failures == 0 ? 0 : 1;
}
