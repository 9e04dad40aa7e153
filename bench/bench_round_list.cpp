// Opens the round list on 1,000 stored rounds (load: rsgames and
// rsfield_info opened, one line per round, then closed) beside a raw ODBC
// fetch of the same games rows. Goal: at most 3 times the fetch.
#include "bench/support/round_database.h"
#include "desktop/rounds/f_games.h"
#include "desktop/rounds/f_games_func.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/data/odbc_handles.h"
#include "platform/data/value_io.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QApplication>
#include <QListWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

const int k_rounds = 1000;
const int k_runs = 5;
const char* const k_select = "select *  from games order by date";

// CPU time of this thread in ms: steadier than wall time on a busy machine.
double cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Every value of every games row, through the driver manager only.
double raw_fetch_ms(data::Connection& conn) {
    const double start = cpu_ms();
    data::Statement stmt(conn.handle());
    QByteArray sql = k_select;
    stmt.check(SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS),
               "raw select");
    const auto columns = data::describe_columns(stmt.handle());
    QByteArray buffer;
    data::FetchedValue v;
    int rows = 0;
    while (SQLFetch(stmt.handle()) != SQL_NO_DATA) {
        for (size_t c = 0; c < columns.size(); ++c)
            data::fetch_value(stmt.handle(), SQLUSMALLINT(c + 1), columns[c].kind, buffer, v);
        ++rows;
    }
    if (rows != k_rounds)
        std::fprintf(stderr, "raw fetch saw %d rows\n", rows);
    return cpu_ms() - start;
}

double round_list_ms() {
    const double start = cpu_ms();
    Main_module::lang_fr = false;
    show_round_list();
    RoundListForm* list = current_round_list();
    const int lines = list->List1->count();
    list->closeForm();
    const double ms = cpu_ms() - start;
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
    raw_fetch_ms(conn); // warms the page cache for both measurements
    double list = 1e300, raw = 1e300;
    for (int run = 0; run < k_runs; ++run) {
        list = std::min(list, round_list_ms());
        raw = std::min(raw, raw_fetch_ms(conn));
    }
    std::printf("round list load of %d rounds: %.1f ms CPU; raw ODBC fetch of the same games rows: "
                "%.1f ms CPU; ratio %.2f (goal <= 3), best of %d\n",
                k_rounds, list, raw, list / raw, k_runs);
    reset_DataEnvironment1();
    return 0;
}
