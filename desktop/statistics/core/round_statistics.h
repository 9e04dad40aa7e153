#pragma once
#include "desktop/statistics/core/round_selection.h"
#include "desktop/statistics/core/work_table.h"

#include <array>

// The round statistics: per hole, over the rounds of a selection, strokes,
// penalties, positions, strokes over par and 24 indicators, written into the
// work table stats (34 rows).
namespace round_statistics {

using statistics_core::FatalReport;
using statistics_core::RoundFilter;
using statistics_core::RoundSelection;
using statistics_core::WorkTable;

constexpr int stats_rows = 34;
constexpr int indicator_count = 24;
// The row of indicator k (1 to 24) is 9 + k.
constexpr int indicator_row(int k) {
    return 9 + k;
}
// The statistics cell behind indicator k: 1, 25, 26, 27, 28, then 6 to 24.
int indicator_stat(int k);

// Sums over the counted rounds; index 1 to 18 is the hole.
struct RoundTotals {
    using PerHole = std::array<qint64, 19>;
    qint64 rounds = 0;
    PerHole strokes{}, water{}, lost_ball{}, rules{}, out_of_bounds{}, all_penalties{};
    PerHole sand_trap{}, missed{}, fairway{};
    std::array<double, 19> over_par{}; // sum of strokes - par
    // indicator[h][k], k 1 to 24; for k 15 to 17 the strokes on played holes
    // of par 3, 4 and 5.
    std::array<std::array<qint64, indicator_count + 1>, 19> indicator{};
    // Rounds in which hole h was a played par 3, 4 and 5.
    std::array<std::array<qint64, 3>, 19> par_rounds{};
};

// Walks the selection once. Rounds with no games2 row or no hole row are
// reported and left out (their positions or pars are missing); a round with
// no course row is reported and counts. The weather and partner filters
// apply to the games2 row.
RoundTotals accumulate_rounds(RoundSelection& selection, const FatalReport& fatal);

// Writes the engine's cells of stats: rows 0 to 33 as the report reads them
// (the sums, the means of rows 9 and 24 to 26, row 0's mean and its column
// 26). Cells it does not own keep their values.
void write_round_stats(WorkTable& stats, const RoundTotals& totals);

// The engine on its own: selection, sums and stats written in one
// transaction. Returns the number of rounds counted.
qint64 calc_round_stats(data::Connection& connection, const RoundFilter& filter,
                        const FatalReport& fatal);

} // namespace round_statistics
