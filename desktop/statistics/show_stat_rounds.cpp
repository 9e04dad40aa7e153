/*
 * Runs the round statistics with the handicap index and opens report Stat_rounds in cr2. The
 * hole-stats query is put on rsStat_rounds beforehand. A missing detailed round only warns, and
 * the summary statistics still run. When no round counts, it says so and returns before rshand
 * gets its query and before any report.
 */
#include "desktop/statistics/show_stat_rounds.h"

#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "desktop/statistics/core/round_report.h"
#include "desktop/statistics/f_date_range.h"
#include "desktop/statistics/statistic_run.h"
#include "platform/ui/dialogs.h"

namespace Statistics {
namespace {

// A shared recordset that a statistic leaves on its own command text.
void leave_text(data::Recordset& rs, const QString& text) {
    // The command text is set only while the recordset is closed; an open recordset keeps its
    // current query.
    if (!rs.is_open())
        rs.set_command_text(text);
}

} // namespace

void show_stat_rounds(const statistic_filter::Filter& f) {
    const bool french = Main_module::lang_fr;
    auto& de = DataEnvironment1();
    data::Connection& conn = de.Connection1;

    leave_text(de.rsStat_rounds,
               round_report::sql_hole_stats(f.from, f.to, f.partF, f.courseF, f.condF));
    // The golfer is only warned here. The run goes on so that summary statistics can still be
    // found.
    if (!round_report::has_detailed_rounds(conn, f.from, f.to, f.partF, f.courseF, f.condF))
        ui::message_box(
            french ? QString::fromUtf8("Teebook n'a trouvé aucune ronde détaillée avec les "
                                       "conditions choisies. Faite OK pour vérifier si des "
                                       "statistiques sommaires existent.")
                   : QStringLiteral("Teebook could not find any detailed rounds with "
                                    "the chosen parameters. Click on OK to calculate "
                                    "summary statistics."));
    statistic_run::show_progress();
    for (int v : {20, 40, 30})
        statistic_run::set_progress(v);

    const round_report::RoundReportHeader header{f.courseName, f.condTxt,
                                                 teeBook_tools::format_stamp(f.from),
                                                 teeBook_tools::format_stamp(f.to), f.partName};
    // The first callback shows each message from the engine as a critical box; the second drives
    // the progress bar.
    const auto result = round_report::run_round_statistics(
        conn, {f.from, f.to, f.condIdx, f.courseCode, f.partnerId}, header,
        [](const QString& text) { ui::message_box(text, ui::Buttons::Ok, ui::Icon::Critical); },
        [](int v) { statistic_run::set_progress(v); });
    // With no round counted the bar is hidden first, and then the message shows. rshand keeps
    // whatever query it had.
    if (result.rounds < 1) {
        statistic_run::hide_progress();
        ui::message_box(french ? QStringLiteral("Teebook ne peut pas afficher les statistiques "
                                                "sommaires avec les conditions choisies.")
                               : QStringLiteral("Teebook could not find summary statistics with "
                                                "the chosen parameters."));
        return;
    }
    leave_text(de.rshand, QStringLiteral("select * from hand"));
    statistic_run::set_progress(100);
    statistic_run::hide_progress();
    if (DateRangeForm* form = current_date_range())
        statistic_run::show_report(*form->cr2, QStringLiteral("Stat_rounds"));
}

} // namespace Statistics
