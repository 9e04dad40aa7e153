#pragma once
#include <QString>

namespace Statistics {

// The cost statistics from the selection window in use: the cost rows of
// the rounds from..to that pass the fragments (partF, courseF, condF, in this
// order) go into r_cost, the progress bar runs, and the report r_cost3 opens
// in cr2. Without a cost row it says so and opens nothing. The last three
// values are not used.
void show_stat_cost(const QString& from, const QString& to, const QString& partF,
                    const QString& courseF, const QString& condF, const QString& partName,
                    const QString& courseName, const QString& condTxt, const QString& condIdx,
                    const QString& courseCode, const QString& partnerId);

} // namespace Statistics
