#pragma once
#include "desktop/statistics/core/round_selection.h"
#include "platform/data/connection.h"

#include <QString>
#include <vector>

// The handicap index of a set of handicap differentials.
namespace handicap_index {

// How many of the lowest differentials count for n stored ones: none below
// 5, then 1 (5), 2 (6-7), 3 (8-9), ... 8 (18), 9 (19), 10 (20 or more).
int lowest_count(qint64 n);

// The mean of the lowest differentials times 0.96 (the single lowest as it
// is when only one counts), rounded to a tenth, half to even; 0 when fewer
// than five differentials are given.
double index_of(std::vector<double> differentials);

// "N/A" for an index of 0, else its number text form (" 12.3", "-1.2"),
// with a zero before the point between -1 and 1 (" 0.7", "-0.4").
QString index_text(double index);

// Empties HAND and stores one row per differential, in one transaction.
void store_differentials(data::Connection& connection, const std::vector<double>& differentials);

// The handicap index of a selection: the differential of every round that
// passes the weather and partner filters, stored in HAND, then the index text.
// A round that left a hole of its course (par not 0) without a long, approach
// or putt count gives no differential and does not count among them. A round
// without its course or hole row is reported and left out; one without its
// games2 row is reported and counts unless a weather or partner filter needs
// that row.
QString calc_handicap(statistics_core::RoundSelection& selection,
                      const statistics_core::FatalReport& fatal);
QString calc_handicap(data::Connection& connection, const statistics_core::RoundFilter& filter,
                      const statistics_core::FatalReport& fatal);

} // namespace handicap_index
