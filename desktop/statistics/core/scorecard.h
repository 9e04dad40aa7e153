#pragma once
#include <QString>
#include <QVariantList>

namespace data {
class Connection;
}

// The scorecard of one course and tee in the work table r_card: the first
// row holds holes 1 to 9, the second holes 10 to 18 (yards in columns 1-9,
// hole numbers 10-18, handicaps 19-27, pars 28-36), both the course name,
// slope, tee colour and rating (37-40) and the averages of club slots 1 to 13
// (42-54, from the bag's row of sticks).
namespace scorecard {

// Fills r_card for the course whose qix_fields row is given (all its
// columns), in one transaction. Raises data::DataError when the course has
// no holes row in field_info, the bag has no row, or r_card lacks its two
// rows; r_card is then left as it was.
void fill_r_card(data::Connection& connection, const QVariantList& course);

} // namespace scorecard
