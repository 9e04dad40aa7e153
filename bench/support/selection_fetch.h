#pragma once
// What the handicap index and the round statistics read, fetched plainly:
// the games and games2 rows of the range, qix_fields and field_info.
#include "bench/support/raw_fetch.h"
#include "bench/support/rounds_source.h"
#include "desktop/statistics/core/round_selection.h"

namespace bench {

// Every round of the source, no filter.
inline statistics_core::RoundFilter every_round(const RoundsSource& source) {
    return {source.rounds.keys.first(), source.rounds.keys.last(), "", "", ""};
}

inline void fetch_round_selection(data::Connection& conn,
                                  const statistics_core::RoundFilter& filter) {
    const QString range = "date >= '" + filter.from + "' and date <= '" + filter.to + "'";
    raw_fetch(conn, statistics_core::games_selection_sql(filter).toLatin1());
    raw_fetch(conn, ("select * from games2 where " + range).toLatin1());
    raw_fetch(conn, "select * from qix_fields");
    raw_fetch(conn, "select * from field_info");
}

} // namespace bench
