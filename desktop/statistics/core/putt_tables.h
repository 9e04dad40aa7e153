#pragma once
#include "desktop/statistics/core/putt_tally.h"
#include "platform/data/connection.h"

#include <QString>
#include <optional>

namespace putt_statistics {

// What the putt report prints above a range of rounds.
struct PuttRangeHeader {
    QString from_stamp; // first round key in its display form
    QString to_stamp;   // last round key in its display form
    QString cond_txt;
    QString part_name;
    QString course_name;
    qint64 rounds = 0; // rounds walked, with or without putt data
};

// The title and subtitle of a single round's putt report.
struct PuttRoundTitles {
    QString title;
    QString subtitle;
};

// Writes a tally into s_put1 (5 rows) and s_put2 (7 rows) in one
// transaction: the counts, the cleared summary cells, the short class and
// overall averages in the last s_put1 row, the rated average (full form, only
// when a putt was counted) in the last s_put2 row, and the axis captions in
// the report's language. For a range the header goes into the first s_put1
// row and the rating into the last s_put2 row (the first row's rating cell is
// cleared); for a single round the rating goes into the first s_put2 row and
// the titles, when given, into the first s_put1 row. Every other cell keeps
// its value.
void write_putt_tables(data::Connection& connection, const PuttTally& tally, bool french,
                       const std::optional<PuttRangeHeader>& range,
                       const std::optional<PuttRoundTitles>& titles = std::nullopt);

} // namespace putt_statistics
