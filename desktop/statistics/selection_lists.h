#pragma once
#include "desktop/statistics/core/statistic_filter.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;

// The choice lists that the statistics selection window and the clubs
// window share: rounds, partners, courses and weather, filled from the
// tables in the interface language, each first item (but the rounds') meaning
// "no filter".
namespace selection_lists {

// The round items of rsgames in its order (it is opened and closed), with
// the "**" mark of a round not completed when mark is true; empty when there
// is no round.
QStringList round_items(bool mark);

// "Tous" / "All" with item data 0, then "first name, last name" of every
// partner in rspartners order, the partner code as item data.
void fill_partners(QComboBox* box);
// "Tous les terrains" / "All courses", then every course and tee of
// rsqix_fields in its order: the name padded to 20 characters, ", " and the
// tee colour in capitals.
void fill_courses(QListWidget* list);
// The five weather items, the first chosen.
void fill_weather(QComboBox* box);

// The code of course item m (from 1): row m - 1 of rsqix_fields, which holds
// the rows in the order the list was filled (it is opened and closed).
QString course_code_at(int m);

// The golfer's choices in such lists: the chosen round items, weather,
// partner and course (its code looked up with course_code_at).
statistic_filter::Choices read_choices(const QListWidget* first, const QListWidget* last,
                                       const QComboBox* weather, const QComboBox* partner,
                                       const QListWidget* courses);

} // namespace selection_lists
