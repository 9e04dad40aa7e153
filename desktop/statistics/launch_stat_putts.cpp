#include "desktop/statistics/f_date_range_func.h"

// OKButton: the putt statistics. Build the filter with
// read_filter(statistic_filter::Use::Putts) (stand-alone fragments) and run
// the statistic through statistic_run::run, as launch_stat_cost does.
void f_date_range_func::launch_stat_putts() {}
