/*
 * Classifies putt distances, counts each round's putts and derives the report's figures from the
 * counts. count_putts reads a games2 row into a PuttBlock through feet_at and putt_distance.
 * tally_putt_block walks each hole's distances and records, in one PuttTally, the holes by putt
 * count and first class and the moves between classes. summarise turns the tally into class and
 * overall averages plus a weighted score, and putt_rating and the number-text functions render
 * those figures for the tables.
 */
#include "desktop/statistics/core/putt_tally.h"

#include "desktop/rounds/core/round_columns.h"
#include "desktop/shell/core/stored_value_error.h"
#include "platform/text/conversions.h"
#include "platform/text/number_text.h"

#include <cmath>

namespace putt_statistics {
namespace {

// Lower bounds of classes 1 to 6; below the last one is class 7.
int distance_class(qint64 feet, const std::array<qint64, 6>& lower_bounds) {
    // The bounds descend, so the first bound reached gives the class. For example, 35 feet against
    // the before-bounds fails 50 and 40, meets 30 and gives class 3.
    for (int c = 0; c < 6; ++c) {
        if (feet >= lower_bounds[c])
            return c + 1;
    }
    // Anything below the last bound falls here, including 0 (holed) and negative values.
    return class_count;
}

// weights[before - 1][after - 1]
constexpr int weights[class_count][class_count] = {
    {8, 7, 5, 4, 3, 1, 1},     {9, 8, 6, 5, 4, 2, 1},    {10, 9, 8, 6, 5, 2, 1},
    {10, 10, 9, 7, 6, 3, 1},   {10, 10, 10, 8, 7, 5, 1}, {10, 10, 10, 9, 8, 5, 1},
    {10, 10, 10, 10, 9, 6, 1},
};

// A putt distance of a games2 row; a missing value reads as 0 (no putt data
// / holed).
qint64 feet_at(const QVariantList& row, int column) {
    // A row too short for the column reads as 0, the same as no putt data.
    if (column >= row.size())
        return 0;
    // The hole number comes from the offset within the putt block: offset 7 gives 7 / 6 + 1 = hole
    // 2.
    const int first = round_columns::games2_putt_block(1);
    return putt_distance(row.at(column), row.value(round_columns::games2_date),
                         (column - first) / (1 + max_putts_recorded) + 1);
}

} // namespace

qint64 putt_distance(const QVariant& v, const QVariant& key, int hole) {
    if (v.isNull())
        return 0;
    if (const std::optional<qint32> feet = stored_count(v))
        return *feet;
    throw StoredValueError::of_round(key.toString(), hole, v);
}

int dist_class_before(qint64 feet) {
    // For example, 12 feet gives class 5 and 4 feet gives class 7.
    return distance_class(feet, {50, 40, 30, 20, 10, 5});
}

int dist_class_after(qint64 feet) {
    // The after-bounds are tighter than the before-bounds: 3 feet left gives class 6, and 0
    // (holed) gives class 7.
    return distance_class(feet, {25, 20, 15, 10, 5, 2});
}

int putt_weight(int before, int after) {
    // No range check is made; both classes must lie in 1 to 7.
    return weights[before - 1][after - 1];
}

void PuttTally::add(const PuttTally& other) {
    // Adds cell by cell, including the unused index 0.
    for (size_t r = 0; r < count.size(); ++r)
        for (size_t c = 0; c < count[r].size(); ++c)
            count[r][c] += other.count[r][c];
    for (size_t a = 0; a < moves.size(); ++a)
        for (size_t b = 0; b < moves[a].size(); ++b)
            moves[a][b] += other.moves[a][b];
    // The sum has data if either part has data.
    has_data = has_data || other.has_data;
}

void tally_putt_block(PuttTally& tally, const PuttBlock& block) {
    constexpr int per_hole = 1 + max_putts_recorded;
    for (int hole = 0; hole < 18; ++hole) {
        const qint64* putts_of_hole = block.data() + hole * per_hole;
        const qint64 first = putts_of_hole[0];
        // A first distance of 0 or less means the hole has no putt data, and it is left out
        // entirely.
        if (first <= 0)
            continue;
        tally.has_data = true;
        const int first_class = dist_class_before(first);
        int cls = first_class;
        int putts = 0;
        // Each putt records a move from the current class (before scale) to the class of the
        // distance it left (after scale). That same distance, read on the before scale, becomes
        // the next putt's class. Example: 22 ft, then 3 ft, then 0 records moves[4][6] and then
        // moves[7][7], stops with putts = 2 and adds count[2][4].
        while (putts < max_putts_recorded) {
            ++putts;
            const qint64 after = putts_of_hole[putts];
            tally.moves[cls][dist_class_after(after)] += 1;
            // Computed before the break test; on a holed putt this class is never used.
            cls = dist_class_before(after);
            if (after <= 0)
                break;
        }
        // The hole is filed under the number of putts walked and the class of its first distance.
        tally.count[putts][first_class] += 1;
    }
}

PuttTally count_putts(const QVariantList& games2_row) {
    PuttBlock block;
    // The block is filled from the columns that start at games2_putt_block(1), in block order.
    for (int i = 0; i < putt_block_size; ++i)
        block[size_t(i)] = feet_at(games2_row, round_columns::games2_putt_block(1) + i);
    PuttTally tally;
    tally_putt_block(tally, block);
    return tally;
}

std::optional<double> PuttSummary::rated_average() const {
    // Without any putt there is nothing to rate, so the rating reads "N/A".
    if (putts <= 0)
        return std::nullopt;
    return static_cast<double>(score) / static_cast<double>(putts);
}

PuttSummary summarise(const PuttTally& tally) {
    PuttSummary s;
    qint64 holes = 0, holes_putts = 0;
    // Each class averages putts per hole over the holes that started in it; a class with no hole
    // stays 0. Example: three 2-putt holes and one 3-putt hole in class 4 give 9 / 4 = 2.25.
    for (int c = 1; c <= class_count; ++c) {
        qint64 in_class = 0, class_putts = 0;
        for (int r = 1; r <= max_putts_recorded; ++r) {
            in_class += tally.count[r][c];
            class_putts += r * tally.count[r][c];
        }
        if (in_class >= 1)
            s.class_average[c] = static_cast<double>(class_putts) / static_cast<double>(in_class);
        holes += in_class;
        holes_putts += class_putts;
    }
    if (holes >= 1)
        s.overall_average = static_cast<double>(holes_putts) / static_cast<double>(holes);
    // Every move adds its weight to score and one to putts. For the example 22 ft → 3 ft → 0, the
    // weights are 3 and 1, so 4 / 2 = 2.0, which rates as Average.
    for (int a = 1; a <= class_count; ++a) {
        for (int b = 1; b <= class_count; ++b) {
            s.score += putt_weight(a, b) * tally.moves[a][b];
            s.putts += tally.moves[a][b];
        }
    }
    return s;
}

QString putt_rating(std::optional<double> rated_average, bool french) {
    if (!rated_average)
        return QStringLiteral("N/A");
    const double v = *rated_average;
    // The bands are upper-exclusive, so exactly 2.0 is not Good. The top rating uses the same text
    // in both languages.
    if (v < 1.5)
        return QStringLiteral("EXCELLENT");
    if (v < 2.0)
        return french ? QStringLiteral("BON") : QStringLiteral("Good");
    if (v < 2.5)
        return french ? QStringLiteral("MOYEN") : QStringLiteral("Average");
    if (v < 3.0)
        return french ? QStringLiteral("PASSABLE") : QStringLiteral("Acceptable");
    if (v < 3.7)
        return french ? QStringLiteral("MÉDIOCRE") : QStringLiteral("MEDIOCRE");
    return french ? QStringLiteral("ONT RÉELLEMENT BESOIN D'ÊTRE PRATIQUÉS")
                  : QStringLiteral("You really need to practice");
}

QString full_number_text(double value) {
    return text::signed_number_text(value);
}

QString short_number_text(double value) {
    // A plain five-character cut, so the last digit kept is truncated, not rounded.
    return full_number_text(value).left(5);
}

} // namespace putt_statistics
