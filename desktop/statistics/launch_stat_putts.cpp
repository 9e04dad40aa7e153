#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/f_date_range_func.h"
#include "desktop/statistics/show_stat_putts.h"
#include "desktop/statistics/statistic_run.h"

// OKButton: the putt statistics (which leave rsgames2 on its plain query
// whatever happens).
void f_date_range_func::launch_stat_putts() {
    auto& de = DataEnvironment1();
    statistic_run::run(
        [] { Statistics::show_stat_putts(read_filter(statistic_filter::Use::Putts)); },
        {&de.rss_put1, &de.rss_put2, &de.rsqix_fields});
}
