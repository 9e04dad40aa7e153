#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/f_date_range_func.h"
#include "desktop/statistics/show_stat_rounds.h"
#include "desktop/statistics/statistic_run.h"

// Command2: the round statistics with the handicap index.
void f_date_range_func::launch_stat_rounds() {
    auto& de = DataEnvironment1();
    statistic_run::run(
        [] {
            const auto f = read_filter(statistic_filter::Use::RoundsAndCosts);
            Statistics::show_stat_rounds(f.from, f.to, f.partF, f.courseF, f.condF, f.partName,
                                         f.courseName, f.condTxt, f.condIdx, f.courseCode,
                                         f.partnerId);
        },
        {&de.rsgames, &de.rsgames2, &de.rsqix_fields, &de.rsfield_info, &de.rshand, &de.rsstats,
         &de.rsStat_rounds});
}
