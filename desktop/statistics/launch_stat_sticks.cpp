/*
 * Runs the club statistics through statistic_run::run. Both flags are false, so the progress bar
 * shows, the report opens in cr1 and rssticks is not touched.
 */
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/f_date_range_func.h"
#include "desktop/statistics/show_stat_sticks.h"
#include "desktop/statistics/statistic_run.h"

// Command1: the club statistics with their report.
void f_date_range_func::launch_stat_sticks() {
    auto& de = DataEnvironment1();
    statistic_run::run(
        [] {
            Statistics::show_stat_sticks(read_filter(statistic_filter::Use::Clubs), false, false);
        },
        {&de.rsqix_fields});
}
