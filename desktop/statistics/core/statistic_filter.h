#pragma once
#include <QString>

// What a statistic covers: a range of rounds, and the weather, partner and
// course filters on games2 as SQL fragments with their display texts.
namespace statistic_filter {

// The golfer's choices, as a selection window (or the clubs window) reads
// them from its controls.
struct Choices {
    QString first_item;    // text of the chosen first-round item
    QString last_item;     // text of the chosen last-round item
    int weather_index = 0; // 0 no filter, k: weather code k - 1
    QString weather_text;  // text of the weather box
    int partner_index = 0; // 0 no filter
    int partner_code = 0;  // item data of the chosen partner item
    QString partner_text;  // text of the chosen partner item
    int course_index = 0;  // 0 no filter
    QString course_code;   // code of the chosen course (column 0 of qix_fields)
    QString course_text;   // text of the chosen course item
};

// Who receives the filter: its fragments and texts differ.
enum class Use {
    Clubs,          // club statistics from the selection window
    RoundsAndCosts, // round and cost statistics
    Putts,          // putt statistics: stand-alone fragments
    ClubsWindow,    // the clubs window's refresh of the averages
};

// The filter values under the names the statistics' parameters carry.
struct Filter {
    QString from, to;
    QString condF, condTxt;
    QString partF, partName;
    QString courseF, courseName;
    QString condIdx, courseCode, partnerId; // rounds and costs only
};

// The filter of the choices for a receiver. A partner matches only as a whole
// entry of a round's partner list; the course code stands in the SQL as a
// quoted literal.
Filter build(const Choices& choices, Use use, bool french);

} // namespace statistic_filter
