/*
 * Runs the cost statistics through statistic_run::run with the rounds-and-costs filter, passing it
 * rscost, rsr_cost and rsqix_fields.
 */
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/f_date_range_func.h"
#include "desktop/statistics/show_stat_cost.h"
#include "desktop/statistics/statistic_run.h"

// Command3: the cost statistics.
void f_date_range_func::launch_stat_cost() {
    auto& de = DataEnvironment1();
    statistic_run::run(
        [] { Statistics::show_stat_cost(read_filter(statistic_filter::Use::RoundsAndCosts)); },
        {&de.rscost, &de.rsr_cost, &de.rsqix_fields});
}
