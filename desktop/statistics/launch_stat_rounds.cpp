#include "desktop/statistics/f_date_range_func.h"

// Command2: the round statistics with the handicap index. Build the filter
// with read_filter(statistic_filter::Use::RoundsAndCosts) and run the
// statistic through statistic_run::run, as launch_stat_cost does.
void f_date_range_func::launch_stat_rounds() {}
