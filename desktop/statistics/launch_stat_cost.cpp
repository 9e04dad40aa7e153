#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/f_date_range_func.h"
#include "desktop/statistics/show_stat_cost.h"
#include "desktop/statistics/statistic_run.h"

// Command3: the cost statistics.
void f_date_range_func::launch_stat_cost() {
    auto& de = DataEnvironment1();
    statistic_run::run(
        [] {
            const auto f = read_filter(statistic_filter::Use::RoundsAndCosts);
            Statistics::show_stat_cost(f.from, f.to, f.partF, f.courseF, f.condF, f.partName,
                                       f.courseName, f.condTxt, f.condIdx, f.courseCode,
                                       f.partnerId);
        },
        {&de.rscost, &de.rsr_cost, &de.rsqix_fields});
}
