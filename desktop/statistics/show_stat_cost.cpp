/*
 * Fills r_cost with the cost rows of the filtered rounds, then runs the progress bar and opens
 * report r_cost3 in cr2 of the selection window, with the filter texts set on the report. When no
 * row is copied it says so and hides the bar before opening anything.
 */
#include "desktop/statistics/show_stat_cost.h"

#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/core/stat_cost.h"
#include "desktop/statistics/f_date_range.h"
#include "desktop/statistics/statistic_run.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/dialogs.h"

namespace Statistics {

void show_stat_cost(const statistic_filter::Filter& f) {
    const bool french = Main_module::lang_fr;
    const QString sql = stat_cost::sql_cost(f.from, f.to, f.partF, f.courseF, f.condF);
    statistic_run::show_progress();
    statistic_run::set_progress(0);
    const int rows = stat_cost::fill_r_cost(DataEnvironment1().Connection1, sql);
    if (rows == 0) {
        ui::message_box(french ? QString::fromUtf8("Teebook n'a trouvé aucune ronde détaillée "
                                                   "avec les conditions choisies")
                               : QStringLiteral("Teebook could not find any detailed rounds "
                                                "with the chosen parameters."));
        statistic_run::hide_progress();
        return;
    }
    // Three steps per copied row; the bar stops at its maximum.
    for (int i = 1; i <= rows && 3 * i <= 100; ++i)
        statistic_run::set_progress(3 * i);
    statistic_run::set_progress(100);
    statistic_run::hide_progress();
    // Without a selection window the bar has already closed and no report opens.
    if (DateRangeForm* form = current_date_range()) {
        form->cr2->set_text(QStringLiteral("filters"),
                            stat_cost::filter_text(f.courseName, f.partName, f.condTxt, french));
        statistic_run::show_report(*form->cr2, QStringLiteral("r_cost3"));
    }
}

} // namespace Statistics
