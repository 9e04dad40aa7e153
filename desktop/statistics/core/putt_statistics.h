#pragma once
#include "desktop/statistics/core/putt_tables.h"
#include "desktop/statistics/core/putt_tally.h"
#include "platform/data/connection.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace putt_statistics {

// One round's putt tables: tallies the games2 row and writes s_put1 and
// s_put2 for it (titles, when given, into the first s_put1 row). Returns
// whether the round has putt data.
bool calc_putts(data::Connection& connection, const QVariantList& games2_row, bool french,
                const std::optional<PuttRoundTitles>& titles = std::nullopt);

// The chosen rounds of the putt statistics: the stand-alone filter fragments
// on games2 (" true ", " true" and "true" when a filter is off) and the range.
struct PuttRange {
    QString from; // first round key
    QString to;   // last round key
    QString condF;
    QString partF;
    QString courseF;
};

// The SQL text that lists the key and the putt block of the filtered games2
// rows from `from` to `to` (both included, compared as text), in key order.
QString putt_range_sql(const PuttRange& range);

struct PuttRangeTally {
    bool started = false; // a filtered round lies in the range
    qint64 rounds = 0;    // rounds walked, with or without putt data
    PuttTally tally;      // the sum over the rounds walked
};

// Walks the filtered rounds of the range in key order, from the first at or
// after `from` to the last at or before `to`: none when `to` comes before
// `from`. progress, when given, receives the progress bar values of the walk.
// Reads the putt blocks as they stream and writes nothing.
PuttRangeTally tally_putt_range(data::Connection& connection, const PuttRange& range,
                                const std::function<void(int)>& progress = {});

} // namespace putt_statistics
