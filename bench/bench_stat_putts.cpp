// The putt statistics at 1,000 and 10,000 detailed rounds: the range walk
// with its tally and s_put1 and s_put2 written, beside a bound-column fetch of
// the putt blocks it reads (goal: at most 2 times the fetch); then as the
// golfer starts it, from OK in the selection window to its report, progress
// bar included, beside the statistic alone (goal: at most 1.5 times).
#include "bench/support/beside_fetch.h"
#include "bench/support/window_bench.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/core/putt_statistics.h"
#include "desktop/statistics/f_date_range.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

int main(int argc, char** argv) {
    bench::prepare_windows();
    QApplication app(argc, argv);
    report::seam::set_recording(true);
    int failures = 0;
    bench::at_each_size([&](bench::RoundsSource& source) {
        reset_DataEnvironment1();
        data::Connection& conn = DataEnvironment1().Connection1;
        conn.open();
        const putt_statistics::PuttRange range{
            source.rounds.keys.first(), source.rounds.keys.last(), " true ", " true", "true"};
        putt_statistics::PuttRangeTally walked;
        auto statistic = [&] {
            walked = putt_statistics::tally_putt_range(conn, range);
            putt_statistics::write_putt_tables(
                conn, walked.tally, false,
                putt_statistics::PuttRangeHeader{range.from, range.to, "ALL", "ALL PARTNERS",
                                                 "ALL COURSES", walked.rounds});
        };
        long long games2 = 0;
        auto fetch = [&] {
            games2 = bench::raw_fetch(conn, putt_statistics::putt_range_sql(range).toLatin1());
        };
        bench::beside_fetch("putt statistics", statistic, fetch, 2);

        Main_module::lang_fr = false;
        DateRangeForm& form = f_date_range_en();
        Main_module::cur_date_range = &form;
        form.load();
        form.show();
        form.List2->setCurrentRow(form.List2->count() - 1);
        auto from_ok = [&] {
            report::seam::clear();
            return bench::cpu_time([&] { form.OKButton->click(); });
        };
        const auto [program, alone] =
            bench::measure_in_turns(from_ok, [&] { return bench::cpu_time(statistic); });
        const bool reported = report::seam::opened().size() == 1;
        form.unload();
        bench::print_side("from OK to the report", program);
        bench::print_side("the statistic alone", alone);
        bench::print_goal("ratio to the statistic", program.min() / alone.min(), 1.5, "x");
        const putt_statistics::PuttSummary s = putt_statistics::summarise(walked.tally);
        std::printf("  %lld rounds walked of %lld fetched, %lld putts scoring %lld, rated "
                    "average %s\n",
                    walked.rounds, games2, s.putts, s.score,
                    qPrintable(putt_statistics::full_number_text(s.rated_average().value_or(0))));
        failures +=
            walked.rounds != source.rounds.keys.size() || !reported || !ui::seam::shown().isEmpty();
        conn.close();
    });
    return failures == 0 ? 0 : 1;
}
