#pragma once
#include <QString>

namespace Statistics {

// The putt statistics from the selection window in use: the putt tally of the
// filtered rounds (stand-alone fragments condF, partF, courseF) from the first
// at or after `from` to `to`, written into s_put1 and s_put2, the progress bar
// run, and the report statPuts opened in cr3 at zoom 75. Without a round, or
// without putt data, it says so and opens nothing.
void show_stat_putts(const QString& from, const QString& to, const QString& condF,
                     const QString& condTxt, const QString& partF, const QString& partName,
                     const QString& courseF, const QString& courseName);

} // namespace Statistics
