/*
 * Tallies the putts of the filtered rounds, writes the tallies into the putt tables with a header
 * of dates, filter texts and round count, and opens report statPuts in cr3. A guard object
 * declared first returns rsgames2, closed, to the plain games2 query at every exit, including
 * exceptions. Two checks stop before the report: no round walked, and no putt data in the tally.
 */
#include "desktop/statistics/show_stat_putts.h"

#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "desktop/statistics/core/putt_statistics.h"
#include "desktop/statistics/f_date_range.h"
#include "desktop/statistics/statistic_run.h"
#include "platform/ui/dialogs.h"

namespace Statistics {
namespace {

void no_detailed_round(bool french) {
    ui::message_box(french ? QString::fromUtf8("Teebook n'a trouvé aucune ronde détaillée avec "
                                               "les conditions choisies")
                           : QStringLiteral("Teebook could not find any detailed rounds with the "
                                            "chosen parameters."));
}

// Whatever happens, games2's recordset is left closed on the plain query.
struct PlainGames2 {
    // Runs when plain_games2 goes out of scope, so rsgames2 is reset after each return and each
    // exception in show_stat_putts.
    ~PlainGames2() {
        data::Recordset& rs = DataEnvironment1().rsgames2;
        teeBook_tools::close_quietly(rs);
        rs.set_command_text(QStringLiteral("select * from games2"));
    }
};

} // namespace

void show_stat_putts(const statistic_filter::Filter& f) {
    const bool french = Main_module::lang_fr;
    PlainGames2 plain_games2;
    data::Connection& conn = DataEnvironment1().Connection1;
    statistic_run::show_progress();
    statistic_run::set_progress(5);
    const putt_statistics::PuttRangeTally walked =
        putt_statistics::tally_putt_range(conn, {f.from, f.to, f.condF, f.partF, f.courseF},
                                          [](int v) { statistic_run::set_progress(v); });
    // started false means no round passed the filters, so the tables are not written.
    if (!walked.started) {
        statistic_run::hide_progress();
        no_detailed_round(french);
        return;
    }
    for (int v : {30, 40, 60, 70, 80, 90})
        statistic_run::set_progress(v);
    putt_statistics::write_putt_tables(
        conn, walked.tally, french,
        putt_statistics::PuttRangeHeader{teeBook_tools::format_stamp(f.from),
                                         teeBook_tools::format_stamp(f.to), f.condTxt, f.partName,
                                         f.courseName, walked.rounds});
    statistic_run::set_progress(100);
    statistic_run::hide_progress();
    // This check comes after write_putt_tables, so the tables are written even when no putt data
    // was found.
    if (!walked.tally.has_data) {
        no_detailed_round(french);
        return;
    }
    if (DateRangeForm* form = current_date_range())
        statistic_run::show_report(*form->cr3, QStringLiteral("statPuts"), 75);
}

} // namespace Statistics
