#pragma once
#include "desktop/statistics/core/statistic_filter.h"

namespace Statistics {

// The club statistics into stat_sticks. In the normal mode (from the
// selection window in use) the progress bar runs and the report
// r_statSticks opens in cr1; with tableOnly neither is touched. With
// forClubsForm the counted shots of slots 1 to 14 go into columns 73 to 86 of
// the current rssticks row, pending (the clubs window stores or cancels
// them). Without a shot it says so (in both modes) and opens no report.
void show_stat_sticks(const statistic_filter::Filter& filter, bool tableOnly, bool forClubsForm);

} // namespace Statistics
