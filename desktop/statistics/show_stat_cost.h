#pragma once
#include "desktop/statistics/core/statistic_filter.h"

namespace Statistics {

// The cost statistics from the selection window in use: the cost rows of
// the rounds from..to that pass the fragments (partF, courseF, condF, in this
// order) go into r_cost, the progress bar runs, and the report r_cost3 opens
// in cr2 with the filters' texts. Without a cost row it says so and opens
// nothing.
void show_stat_cost(const statistic_filter::Filter& filter);

} // namespace Statistics
