#pragma once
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

// "N/A" for an index of 0, else its number text form (" 12.3", "-1.2").
QString index_text(double index);

// Empties HAND and stores one row per differential, in one transaction.
void store_differentials(data::Connection& connection, const std::vector<double>& differentials);

} // namespace handicap_index
