/*
 * Builds the putt statistics for one round or for a range of rounds. calc_putts tallies a single
 * games2 row with count_putts and hands the tally to write_putt_tables, which fills s_put1 and
 * s_put2. tally_putt_range instead streams the games2 rows that putt_range_sql selects and turns
 * each row into a PuttBlock through feet_of. It adds every block into one running tally with
 * tally_putt_block and leaves writing the tables to its caller.
 */
#include "desktop/statistics/core/putt_statistics.h"

#include "platform/data/forward_reader.h"
#include "platform/text/conversions.h"

#include <QStringList>
#include <cmath>

namespace putt_statistics {

bool calc_putts(data::Connection& connection, const QVariantList& games2_row, bool french,
                const std::optional<PuttRoundTitles>& titles) {
    // No range header is passed, so the rating goes into the first s_put2 row.
    const PuttTally tally = count_putts(games2_row);
    write_putt_tables(connection, tally, french, std::nullopt, titles);
    // The tables are written even when the round has no putt data; in that case the averages stay
    // 0 and the rating reads "N/A".
    return tally.has_data;
}

namespace {

// The putt block's columns of games2, hole by hole.
QString putt_block_columns() {
    // The order must match the PuttBlock layout of six values per hole: the first-putt distance,
    // then the after-distances 1 to 5. Hole 2 therefore starts at block index 6.
    QStringList columns;
    for (int hole = 1; hole <= 18; ++hole) {
        columns << QStringLiteral("hole_first_putt_distance_%1").arg(hole);
        for (int j = 1; j <= max_putts_recorded; ++j)
            columns << QStringLiteral("hole_putt_after_distance_%1_%2").arg(hole).arg(j);
    }
    return columns.join(QLatin1Char(','));
}

// A putt distance of hole of the round whose key the row read.
qint64 feet_of(const data::FetchedValue& v, const data::FetchedValue& key, int hole) {
    // Null means no putt data for that distance and reads as 0, like a holed ball.
    if (v.kind == data::ValueKind::Null)
        return 0;
    // An integer that fits in 32 bits is taken as is. Any other value goes through putt_distance,
    // which either reads it as a count or throws StoredValueError naming the round and the hole.
    if (v.kind == data::ValueKind::Int && v.i == qint32(v.i))
        return v.i;
    return putt_distance(data::to_variant(v), data::to_variant(key), hole);
}

} // namespace

QString putt_range_sql(const PuttRange& range) {
    // The three fragments are appended exactly as given. The date bounds are quoted literals, and
    // column 0 of the result is the round key.
    return QStringLiteral("select date,") + putt_block_columns() +
           QStringLiteral(" from games2 where ") + range.condF + QStringLiteral(" AND ") +
           range.partF + QStringLiteral(" AND ") + range.courseF + QStringLiteral(" AND date >= ") +
           data::quote_literal(range.from) + QStringLiteral(" AND date <= ") +
           data::quote_literal(range.to) + QStringLiteral(" order by date ");
}

PuttRangeTally tally_putt_range(data::Connection& connection, const PuttRange& range,
                                const std::function<void(int)>& progress) {
    PuttRangeTally result;
    data::ForwardReader rows(connection, putt_range_sql(range));
    PuttBlock block;
    while (rows.next()) {
        // Each row counts as a round, whether or not it holds putt data.
        ++result.rounds;
        for (int i = 0; i < putt_block_size; ++i)
            block[size_t(i)] =
                feet_of(rows.value(1 + i), rows.value(0), i / (1 + max_putts_recorded) + 1);
        tally_putt_block(result.tally, block);
        if (progress) {
            // The same two values, 10 and 20, are sent for every round walked.
            progress(10);
            progress(20);
        }
    }
    // This is false only when the query returned no row at all.
    result.started = result.rounds > 0;
    return result;
}

} // namespace putt_statistics
