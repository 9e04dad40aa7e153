#pragma once
#include "desktop/statistics/core/statistic_filter.h"

namespace Statistics {

// The round statistics from the selection window in use: stats filled for the
// rounds from..to that pass the filters (fragments partF, courseF, condF for
// the detail test; condIdx, courseCode and partnerId for the engine and the
// handicap index), the progress bar run, and the report Stat_rounds opened in
// cr2. Says so when no detailed round is found (and goes on), and when no
// round counts (no report then).
void show_stat_rounds(const statistic_filter::Filter& filter);

} // namespace Statistics
