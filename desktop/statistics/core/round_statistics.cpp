/*
 * Sums per-hole round statistics in two passes. accumulate_rounds walks the selection by index.
 * For each round it lets position() put the recordsets on that round and has add_round add the
 * round's counts, positions, strokes over par and indicators into a RoundTotals. write_round_stats
 * then writes sums and means into stats. calc_round_stats runs these in that order and opens the
 * work table only after every round has been summed.
 */
#include "desktop/statistics/core/round_statistics.h"

#include "desktop/rounds/core/hole_counts.h"
#include "desktop/rounds/core/stored_round.h"
#include "platform/text/conversions.h"
#include "platform/text/number_text.h"

#include <cmath>

namespace round_statistics {
namespace {

QVariant whole(qint64 v) {
    return QVariant::fromValue<qint64>(v);
}

// Front nine, back nine and both of a per-hole table.
template <typename T> struct Nines {
    T front{}, back{};
    T total() const { return front + back; }
};
// Holes 1 to 9 go to front and 10 to 18 to back; index 0 is never read. A score of 4 on every hole
// gives 36, 36 and 72.
template <typename T> Nines<T> nines(const std::array<T, 19>& per_hole) {
    Nines<T> n;
    for (int h = 1; h <= 18; ++h)
        (h <= 9 ? n.front : n.back) += per_hole[h];
    return n;
}

// Columns 1-18 of a row, then its front, back and total columns.
template <typename T> void write_hole_row(WorkTable& stats, int row, const std::array<T, 19>& v) {
    for (int h = 1; h <= 18; ++h)
        stats.set(row, h, QVariant::fromValue<T>(v[h]));
    const Nines<T> n = nines(v);
    stats.set(row, 27, QVariant::fromValue<T>(n.front));
    stats.set(row, 28, QVariant::fromValue<T>(n.back));
    stats.set(row, 29, QVariant::fromValue<T>(n.total()));
}

// An empty count gives the integer 0 rather than a division by zero; a sum of 25 over 6 gives
// about 4.17 as a double.
QVariant mean_or_zero(qint64 sum, qint64 count) {
    if (count < 1)
        return whole(0);
    return static_cast<double>(sum) / static_cast<double>(count);
}

void add_round(RoundTotals& t, const RoundSelection& s) {
    using namespace stored_round;
    ++t.rounds;
    for (int h = 1; h <= 18; ++h) {
        const HoleCounts counts = stored_hole_counts(s.games, h);
        const qint64 score = counts.score();
        t.strokes[h] += score;
        t.water[h] += counts.penalty_water;
        t.lost_ball[h] += counts.penalty_lost_ball;
        t.rules[h] += counts.penalty_rules;
        t.out_of_bounds[h] += counts.penalty_out_of_bounds;
        qint32 sand = 0, missed = 0, fairway = 0;
        load_hole_position(s.games, s.games2, h, sand, missed, fairway);
        t.sand_trap[h] += sand;
        t.missed[h] += missed;
        t.fairway[h] += fairway;
        // Assigned, not added: the four penalty arrays already hold running sums, so adding would
        // count earlier rounds again.
        t.all_penalties[h] = t.water[h] + t.lost_ball[h] + t.rules[h] + t.out_of_bounds[h];
        const int par = hole_par(s.field_info, h);
        t.over_par[h] += static_cast<double>(score - par);
        for (int k = 1; k <= indicator_count; ++k) {
            const qint64 v = hole_stats::value(indicator_stat(k), counts, par);
            t.indicator[h][k] += v;
            // A non-zero par 3, 4 or 5 strokes indicator marks the hole as played at that par;
            // par_rounds[h][0 to 2] counts such rounds for the means.
            if (k >= 15 && k <= 17 && v != 0)
                t.par_rounds[h][k - 15] += 1;
        }
    }
}

} // namespace

int indicator_stat(int k) {
    static constexpr int first_five[] = {1, 25, 26, 27, 28};
    return k <= 5 ? first_five[k - 1] : k;
}

RoundTotals accumulate_rounds(RoundSelection& selection, const FatalReport& fatal) {
    RoundTotals totals;
    for (int i = 0; i < selection.round_count(); ++i) {
        const RoundSelection::Found found = selection.position(i, fatal);
        // passes_filters reads the games2 row, so the short-circuit keeps it from running on a
        // round without one. A round missing only its course row still counts.
        if (!found.holes || !found.games2 || !selection.passes_filters())
            continue;
        add_round(totals, selection);
    }
    return totals;
}

void write_round_stats(WorkTable& stats, const RoundTotals& t) {
    // Par 3, 4 and 5 strokes: the nines' means are exact, the holes' rounded.
    std::array<std::array<qint64, 19>, 3> par_strokes{}, par_count{};
    for (int h = 1; h <= 18; ++h) {
        for (int j = 0; j < 3; ++j) {
            par_strokes[j][h] = t.indicator[h][15 + j];
            par_count[j][h] = t.par_rounds[h][j];
        }
    }
    for (int j = 0; j < 3; ++j) {
        const Nines<qint64> sum = nines(par_strokes[j]);
        const Nines<qint64> count = nines(par_count[j]);
        // Columns 27 to 29 of rows 24 to 26 get the summed strokes over the summed played rounds;
        // only the par 3 back-nine mean that has a count becomes signed text.
        const int row = indicator_row(15 + j);
        stats.set(row, 27, mean_or_zero(sum.front, count.front));
        QVariant back = mean_or_zero(sum.back, count.back);
        if (j == 0 && count.back >= 1)
            back = text::signed_number_text(back.toDouble());
        stats.set(row, 28, back);
        stats.set(row, 29, mean_or_zero(sum.total(), count.total()));
    }

    const std::pair<int, const RoundTotals::PerHole*> whole_rows[] = {
        {8, &t.all_penalties}, {7, &t.out_of_bounds}, {6, &t.rules},     {5, &t.lost_ball},
        {4, &t.water},         {1, &t.fairway},       {2, &t.sand_trap}, {3, &t.missed}};
    for (const auto& [row, values] : whole_rows)
        write_hole_row(stats, row, *values);

    // Working on a copy keeps the totals as sums. Each hole becomes strokes over par per round, so
    // 6.0 over 3 rounds gives 2.0; with no round the zeros stay.
    std::array<double, 19> over_par = t.over_par;
    if (t.rounds >= 1) {
        for (int h = 1; h <= 18; ++h)
            over_par[h] /= static_cast<double>(t.rounds);
    }
    write_hole_row(stats, 9, over_par);

    write_hole_row(stats, 0, t.strokes);
    // Column 29 first holds the summed strokes. From two rounds on it becomes the mean per round
    // (170 over 2 gives 85.0), and column 26 gets "0" instead of a blank.
    if (t.rounds < 2) {
        stats.set(0, 26, QStringLiteral(" "));
    } else {
        stats.set(0, 26, QStringLiteral("0"));
        stats.set(0, 29,
                  static_cast<double>(nines(t.strokes).total()) / static_cast<double>(t.rounds));
    }

    for (int h = 1; h <= 18; ++h) {
        for (int k = 1; k <= indicator_count; ++k) {
            qint64 v = t.indicator[h][k];
            // The per-hole par 3 to 5 cells hold strokes per played round, rounded to a whole
            // number (13 over 3 is about 4.33); the other indicators keep their sums.
            if (k >= 15 && k <= 17 && t.par_rounds[h][k - 15] > 0)
                v = std::llround(text::round_half_even(
                    static_cast<double>(v) / static_cast<double>(t.par_rounds[h][k - 15])));
            stats.set(indicator_row(k), h, whole(v));
        }
    }
}

qint64 calc_round_stats(data::Connection& connection, const RoundFilter& filter,
                        const FatalReport& fatal) {
    // The result counts the rounds that were added, not the rounds selected, so skipped and
    // filtered rounds are left out.
    RoundSelection selection(connection, filter);
    const RoundTotals totals = accumulate_rounds(selection, fatal);
    WorkTable stats(connection, QStringLiteral("stats"), stats_rows);
    write_round_stats(stats, totals);
    stats.save();
    return totals.rounds;
}

} // namespace round_statistics
