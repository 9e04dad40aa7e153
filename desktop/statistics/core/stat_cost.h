#pragma once
#include <QString>

namespace data {
class Connection;
}

// The cost statistics: the cost rows of a range of rounds, filtered on
// games2, copied into the work table r_cost.
namespace stat_cost {

// The cost query: date and the twelve amounts of cost, joined to games2 on
// the round key, keys from..to (inclusive, compared as text; quotes doubled),
// then the three fragments unchanged. No sort order.
QString sql_cost(const QString& from, const QString& to, const QString& fragment1,
                 const QString& fragment2, const QString& fragment3);

// Empties r_cost and copies into it, in the order the query returns them,
// the rows of the cost query (columns 0 to 12); the first row receives the
// number of rows in column 14. Column 13 is never written: the report gets
// the filters as a named text. All in one transaction: on failure r_cost
// keeps what it held. Returns the number of rows copied.
int fill_r_cost(data::Connection& connection, const QString& cost_query);

// Empties r_cost.
void empty_r_cost(data::Connection& connection);

// The filters of the report in its language: course, partner and weather.
QString filter_text(const QString& course_name, const QString& partner_name,
                    const QString& weather_text, bool french);

} // namespace stat_cost
