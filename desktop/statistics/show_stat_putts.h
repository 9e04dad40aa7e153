#pragma once
#include "desktop/statistics/core/statistic_filter.h"

namespace Statistics {

// The putt statistics from the selection window in use: the putt tally of the
// filtered rounds (stand-alone fragments condF, partF, courseF) from `from`
// to `to`, written into s_put1 and s_put2, the progress bar run, and the
// report statPuts opened in cr3 at zoom 75. Without a round, or without putt
// data, it says so and opens nothing.
void show_stat_putts(const statistic_filter::Filter& filter);

} // namespace Statistics
