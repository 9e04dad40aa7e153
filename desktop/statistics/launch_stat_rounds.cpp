/*
 * Runs the round statistics through statistic_run::run with the rounds-and-costs filter, passing
 * it the games, course, handicap and stats recordsets that the statistic uses.
 */
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/f_date_range_func.h"
#include "desktop/statistics/show_stat_rounds.h"
#include "desktop/statistics/statistic_run.h"

// Command2: the round statistics with the handicap index.
void f_date_range_func::launch_stat_rounds() {
    auto& de = DataEnvironment1();
    statistic_run::run(
        [] { Statistics::show_stat_rounds(read_filter(statistic_filter::Use::RoundsAndCosts)); },
        {&de.rsgames, &de.rsgames2, &de.rsqix_fields, &de.rsfield_info, &de.rshand, &de.rsstats,
         &de.rsStat_rounds});
}
