// Opening a stored round from the round list among 1,000 and among 10,000
// detailed rounds, beside a bound-column fetch of the rows it reads (the
// round's games, games2 and cost rows, the shots of its hole 1 and the
// courses), over the same 50 rounds of each database. The two sizes take
// turns, run after run (the data source named on one database, then on the
// other), and in each turn the fetch takes turns with what it stands beside,
// so a busy spell of the machine falls on every side alike. Best of five:
// - the reads of Open (rsgames, rsgames2, rscost and the shots opened on the
//   round, rsqix_fields positioned): at most 3 times the fetch;
// - flat from 1,000 to 10,000 rounds: the whole Open (to the round shown and
//   painted in its window, as the golfer waits for it) takes at most 1.25
//   times as long among 10,000, by its plain times, CPU and wall, and beside
//   the fetch it ran in turns with (the fetch reads one round's rows by its
//   indexed key). The reads' growth goal is taken beside the fetch only
//   (SQLite's own fetch of a round's rows grows with its tables); their plain
//   growth is printed beside it.
#include "bench/support/raw_fetch.h"
#include "bench/support/round_database.h"
#include "bench/support/round_window.h"
#include "bench/support/timing.h"
#include "bench/support/window_bench.h"
#include "desktop/rounds/core/shot_rules.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace {

const int k_opened = 50; // rounds opened in each run

// One size's runs.
struct SizeRuns {
    int round_count = 0;
    QString file;     // the database while the other size is in use
    QStringList keys; // the rounds opened, spread over all of them
    bench::Times raw, read, raw2, opened;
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

// One run on the database in use: the fetch and the reads of Open in turns,
// then the fetch and the whole Open.
void run_once(SizeRuns& size, bool first) {
    bench::start_program_session();
    DataEnvironment& de = DataEnvironment1();
    const QStringList& keys = size.keys;
    const auto fetch = [&] {
        return bench::cpu_time([&] {
            for (const QString& key : keys)
                fetch_round(de.Connection1, key);
        });
    };
    if (first)
        fetch(); // warms the page cache for every side
    // The list's rsfield_info stays open throughout; only Open's are timed.
    de.rsfield_info.open();
    size.raw.add(fetch());
    bench::Sample reads;
    for (const QString& key : keys) {
        reads += bench::cpu_time([&] { f_games_func::position_round_rows(key); });
        for (data::Recordset* rs :
             {&de.rsgames, &de.rsgames2, &de.rsqix_fields, &de.rscost, &de.rsStat_rounds}) {
            rs->cancel_update();
            rs->close();
        }
    }
    size.read.add(reads);
    de.rsfield_info.close();
    for (data::Recordset* rs : {&de.rsgames, &de.rsgames2, &de.rscost})
        rs->set_command_text(DataEnvironment::designed_text(rs->name()));

    // The whole command: the list shown, the round selected, Open timed.
    size.raw2.add(fetch());
    bench::Sample open;
    for (const QString& key : keys) {
        Main_module::lang_fr = false;
        show_round_list();
        bench::select_in_round_list(*current_round_list(), key);
        // The golfer's pace: the event loop has handled what was posted.
        QCoreApplication::processEvents();
        open += bench::cpu_time([] {
            ui::seam::set_next_modal(bench::wait_until_painted);
            f_games_func::round_list_command(0);
        });
        f_new_round_en().unload();
        QCoreApplication::processEvents();
    }
    size.opened.add(open);
    reset_DataEnvironment1();
}

void rename_over(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::rename(from, to))
        throw std::runtime_error("cannot rename " + from.toStdString());
}

} // namespace

int main(int argc, char** argv) {
    bench::prepare_windows();
    QApplication app(argc, argv);
    testsupport::TeeSyncDatabase db;
    std::array<SizeRuns, 2> sizes;
    for (size_t i = 0; i < sizes.size(); ++i) {
        SizeRuns& size = sizes[i];
        size.round_count = bench_support::round_counts[i];
        size.file = db.path(QString("rounds-%1.db").arg(size.round_count));
        db.restore_fresh();
        bench_support::RoundDatabaseOptions options;
        options.rounds = size.round_count;
        const auto made = bench_support::fill_round_database(db.database(), options);
        for (int k = 0; k < k_opened; ++k)
            size.keys << made.keys.at(int(k * made.keys.size() / k_opened));
        rename_over(db.database(), size.file);
    }
    // TeeSync names the database of one size at a time.
    SizeRuns* in_use = nullptr;
    for (int run = 0; run < bench::runs; ++run)
        for (SizeRuns& size : sizes) {
            if (in_use)
                rename_over(db.database(), in_use->file);
            rename_over(size.file, db.database());
            in_use = &size;
            run_once(size, run == 0);
        }

    for (const SizeRuns& size : sizes) {
        std::printf("opening a round among %d rounds, %d rounds per run:\n", size.round_count,
                    k_opened);
        bench::print_side("bound fetch of its rows", size.raw);
        bench::print_side("reads of Open", size.read);
        bench::print_side("bound fetch of its rows", size.raw2);
        bench::print_side("Open, round shown", size.opened);
        bench::print_goal("reads / fetch", size.read.min() / size.raw.min(), 3, "x");
        std::printf("  %-22s: %.2fx\n", "Open / fetch", size.opened.min() / size.raw2.min());
    }
    const SizeRuns& few = sizes[0];
    const SizeRuns& many = sizes[1];
    std::printf("from %d to %d rounds (the sizes in turns):\n", few.round_count, many.round_count);
    std::printf("  %-22s: %.2fx\n", "plain growth, reads", many.read.min() / few.read.min());
    bench::print_goal("growth of the reads",
                      (many.read.min() / many.raw.min()) / (few.read.min() / few.raw.min()), 1.25,
                      "x");
    // The whole Open by its plain times, as the golfer waits for it, and
    // beside the fetch it ran in turns with.
    bench::print_goal("growth of Open, CPU", many.opened.min() / few.opened.min(), 1.25, "x");
    bench::print_goal("growth of Open, wall", many.opened.wall_min() / few.opened.wall_min(), 1.25,
                      "x");
    bench::print_goal("growth of Open / fetch",
                      (many.opened.min() / many.raw2.min()) / (few.opened.min() / few.raw2.min()),
                      1.25, "x");
    return 0;
}
