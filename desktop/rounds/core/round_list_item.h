#pragma once
#include <QString>

// The line that lists of rounds show for one round. No window here.
namespace round_list_item {

// "yyyy-mm-dd hh:mm:ss" of the key, " | " and " - ", the course name in
// capitals (nothing for an empty name), then "**" when marked (a round not
// completed). ("20040501083000", "Pine Valley", true) ->
// "2004-05-01 08:30:00 |  - PINE VALLEY**".
QString item_text(const QString& key, const QString& course_name, bool not_completed_mark);

} // namespace round_list_item
