// Opens the round list on 1,000 stored rounds (load: rsgames and
// rsfield_info opened, one line per round, then closed) beside a raw ODBC
// fetch of the same games rows. Goal: at most 3 times the fetch.
#include "bench/support/raw_fetch.h"
#include "bench/support/round_database.h"
#include "bench/support/timing.h"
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

const int k_rounds = 1000;
const char* const k_select = "select *  from games order by date";

void raw_fetch(data::Connection& conn) {
    const long long rows = bench::raw_fetch(conn, k_select);
    if (rows != k_rounds)
        std::fprintf(stderr, "raw fetch saw %lld rows\n", rows);
}

double round_list_ms() {
    int lines = 0;
    const double ms = bench::cpu_time([&] {
        Main_module::lang_fr = false;
        show_round_list();
        RoundListForm* list = current_round_list();
        lines = list->List1->count();
        list->closeForm();
    });
    if (lines != k_rounds)
        std::fprintf(stderr, "the round list showed %d lines\n", lines);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::seam::set_test_mode(true);
    testsupport::TeeSyncDatabase db;
    bench_support::RoundDatabaseOptions options;
    options.rounds = k_rounds;
    bench_support::fill_round_database(db.database(), options);
    data::Connection& conn = DataEnvironment1().Connection1;
    conn.open();
    raw_fetch(conn); // warms the page cache for both measurements
    const bench::Times list = bench::measure_each(round_list_ms);
    const bench::Times raw = bench::measure([&] { raw_fetch(conn); });
    std::printf("round list load of %d rounds beside a raw ODBC fetch of the same games rows:\n",
                k_rounds);
    bench::print_side("round list load", list);
    bench::print_side("raw ODBC fetch (bound)", raw, k_rounds);
    bench::print_goal("ratio to the fetch", list.min() / raw.min(), 3, "x");
    reset_DataEnvironment1();
    return 0;
}
