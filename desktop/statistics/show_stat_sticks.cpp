/*
 * Runs the club statistics over the filtered rounds. With forClubsForm it writes the shot counts
 * into the rssticks row. Unless tableOnly is set, it shows the progress bar and opens report
 * r_statSticks in cr1. The message for no shot shows in both modes.
 */
#include "desktop/statistics/show_stat_sticks.h"

#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/core/stat_sticks.h"
#include "desktop/statistics/f_date_range.h"
#include "desktop/statistics/statistic_run.h"
#include "platform/ui/dialogs.h"

namespace Statistics {

void show_stat_sticks(const statistic_filter::Filter& f, bool tableOnly, bool forClubsForm) {
    const bool french = Main_module::lang_fr;
    if (!tableOnly)
        statistic_run::show_progress();
    auto& de = DataEnvironment1();
    const stat_sticks::Tally tally =
        stat_sticks::run(de.Connection1, {f.from, f.to, f.courseName, f.partName, f.condTxt},
                         f.condF, f.partF, f.courseF);
    if (!tableOnly) {
        statistic_run::set_progress(30);
        statistic_run::set_progress(70);
    }
    // The counts are written before tally.found is checked, so rssticks gets them even when no
    // shot was found.
    if (forClubsForm)
        stat_sticks::write_shot_counts(de.rssticks, tally);
    if (!tableOnly) {
        statistic_run::set_progress(100);
        statistic_run::hide_progress();
    }
    // This message shows even when tableOnly is set, as it is when the clubs window calls.
    if (!tally.found) {
        ui::message_box(stat_sticks::no_shot_message(french));
        return;
    }
    if (!tableOnly)
        if (DateRangeForm* form = current_date_range())
            statistic_run::show_report(*form->cr1, QStringLiteral("r_statSticks"));
}

} // namespace Statistics
