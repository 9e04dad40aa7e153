// The round list as the golfer waits for it: Round Management on 1,000 and on
// 10,000 stored rounds, from the main window's command to the window shown
// with its lines painted, beside a bound-column fetch of the rows and columns
// its lines show (each round's key and course, and hole 18's counts that mark
// an unfinished round), the two taking turns. Goals: at 10,000 rounds at most 2 times the
// fetch's CPU time; ten times the rounds at most 11 times the time. On the
// PostgreSQL server (when ./test runs one), the list of the same 1,000
// rounds at most 1.5 times its time on SQLite.
#include "bench/support/raw_fetch.h"
#include "bench/support/rounds_source.h"
#include "bench/support/timing.h"
#include "bench/support/window_bench.h"
#include "desktop/app/MainForm.h"
#include "desktop/rounds/f_games.h"
#include "desktop/rounds/f_games_func.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/ui/dialogs.h"
#include "tests/support/schema_file.h"
#include "tests/support/server_database.h"
#include "tests/support/temp_odbc.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <cstdio>

namespace {

const char* const k_shown_columns =
    "select date, course_name, hole_long_count_18, hole_approach_count_18, "
    "hole_putt_count_18 from games order by date";

void raw_fetch(data::Connection& conn, int rounds) {
    const long long rows = bench::raw_fetch(conn, k_shown_columns);
    if (rows != rounds)
        std::fprintf(stderr, "raw fetch saw %lld rows\n", rows);
}

// From the main window's command (its check that a round exists
// included) to the list shown and painted; closed with OK after.
bench::Sample round_list(int rounds) {
    int lines = 0;
    main_form(); // made once, before the first figure
    const bench::Sample time = bench::cpu_time([&] {
        Main_module::lang_fr = false;
        ui::seam::set_next_modal(bench::wait_until_painted);
        main_form().mnOPenr_Click();
    });
    if (RoundListForm* list = current_round_list()) {
        lines = list->List1->count();
        list->Command1[2]->click();
    }
    QCoreApplication::processEvents();
    if (lines != rounds)
        std::fprintf(stderr, "the round list showed %d lines\n", lines);
    return time;
}

struct Figures {
    bench::Times list, fetch;
};

// The list beside the fetch on Connection1, already open.
Figures measure_open(int rounds) {
    data::Connection& conn = DataEnvironment1().Connection1;
    raw_fetch(conn, rounds); // warms the caches for both sides
    round_list(rounds);
    const auto [list, raw] =
        bench::measure_in_turns([&] { return round_list(rounds); },
                                [&] { return bench::cpu_time([&] { raw_fetch(conn, rounds); }); });
    bench::print_side("round list shown", list);
    bench::print_side("bound fetch", raw, rounds);
    return {list, raw};
}

Figures measure(int rounds) {
    const bench::RoundsDatabase source(rounds);
    reset_DataEnvironment1();
    DataEnvironment1().Connection1.open();
    std::printf("round list of %d rounds shown, beside a bound fetch of what its lines show:\n",
                rounds);
    const Figures f = measure_open(rounds);
    // The goal is set at 10,000 rounds; among fewer, showing the window weighs
    // more beside the fetch of its lines.
    if (rounds >= 10000)
        bench::print_goal("ratio to the fetch", f.list.min() / f.fetch.min(), 2, "x");
    else
        std::printf("  %-22s: %.2fx\n", "ratio to the fetch", f.list.min() / f.fetch.min());
    reset_DataEnvironment1();
    return f;
}

// The games rows of the SQLite database as one INSERT for the server.
QString games_insert(data::Connection& sqlite) {
    QStringList rows;
    for (const QVariantList& row : sqlite.query("select * from games order by date")) {
        QStringList values;
        for (const QVariant& v : row)
            values << (v.isNull()                         ? QStringLiteral("NULL")
                       : v.typeId() == QMetaType::QString ? data::quote_literal(v.toString())
                                                          : v.toString());
        rows << '(' + values.join(',') + ')';
    }
    return "INSERT INTO games VALUES " + rows.join(',');
}

// The same rounds' list on the PostgreSQL server, beside its time on SQLite.
void measure_on_postgresql(int rounds, const Figures& on_sqlite) {
    testsupport::ServerDatabase db("postgresql");
    if (!db.available()) {
        std::printf("round list on PostgreSQL: skipped (%s)\n", qPrintable(db.skip_reason()));
        return;
    }
    QString insert;
    {
        bench::RoundsSource source(rounds);
        insert = games_insert(source.conn);
    }
    QStringList sql = testsupport::schema_statements(POSTGRESQL_SCHEMA_SQL);
    sql << insert << "ANALYZE";
    db.run_sql(sql);
    reset_DataEnvironment1();
    DataEnvironment1().Connection1.open(db.connection_string());
    std::printf("round list of the same %d rounds on PostgreSQL:\n", rounds);
    const Figures f = measure_open(rounds);
    std::printf("  %-22s: %.2fx\n", "ratio to the fetch", f.list.min() / f.fetch.min());
    bench::print_goal("ratio to SQLite's list", f.list.min() / on_sqlite.list.min(), 1.5, "x");
    reset_DataEnvironment1();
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
    std::printf("  %-22s: %.2fx\n", "growth of the fetch",
                figures[1].fetch.min() / figures[0].fetch.min());
    bench::print_goal("growth of the list", figures[1].list.min() / figures[0].list.min(), 11, "x");
    measure_on_postgresql(bench_support::round_counts[0], figures[0]);
    return 0;
}
