/*
 * Computes a round's gross score, par total and handicap differential from eighteen hole counts
 * and pars, plus the texts the round-entry window shows for them. The stored_round functions read
 * the counts from the games row and the pars from field_info, then score them against the rating
 * and slope read from qix_fields through course_number.
 */
#include "desktop/rounds/core/round_score.h"

#include "desktop/rounds/core/round_columns.h"
#include "desktop/rounds/core/stored_round.h"
#include "platform/data/recordset.h"
#include "platform/text/conversions.h"
#include "platform/text/number_text.h"

#include <cmath>

QString RoundScore::differential_text() const {
    // The cut is by characters, not by rounding, so digits past the fifth character are dropped,
    // not rounded.
    return text::signed_number_text(differential).left(5).trimmed();
}

QString RoundScore::gross_text() const {
    return text::signed_number_text(gross);
}

QString RoundScore::net_text() const {
    // Flooring takes the differential down, also when negative: gross 85 with differential 13.6
    // gives 85 - 13 = 72, while a differential of -2.3 floors to -3 and gives 88.
    return text::signed_number_text(gross - std::floor(differential));
}

QString RoundScore::over_par_text() const {
    return text::signed_number_text(gross - par);
}

double course_number(const QVariant& stored) {
    return stored.isNull() ? 0.0 : text::val(stored.toString());
}

double differential(qint64 gross, double rating, double slope) {
    // The zero check keeps a course with no slope stored, which course_number reads as 0, from
    // dividing by zero.
    if (slope == 0)
        return 0;
    // Example: gross 85, rating 72.0, slope 130 gives 13 * 113 / 130, about 11.3; slope 113 leaves
    // the 13 unchanged.
    return (gross - rating) * 113.0 / slope;
}

RoundScore score_round(const std::array<HoleCounts, 18>& holes, const std::array<int, 18>& pars,
                       double rating, double slope) {
    RoundScore r;
    // Every one of the eighteen holes counts, so a hole left at zero strokes lowers the gross.
    for (size_t i = 0; i < holes.size(); ++i) {
        r.gross += holes[i].score();
        r.par += pars[i];
    }
    r.differential = differential(r.gross, rating, slope);
    return r;
}

namespace stored_round {

StoredHoles stored_holes(const data::Recordset& games, const data::Recordset& field_info) {
    StoredHoles holes;
    // Holes are numbered from 1 for the column and par helpers, while the arrays are indexed from
    // 0.
    for (int h = 1; h <= round_columns::hole_count; ++h) {
        holes.counts[size_t(h - 1)] = stored_hole_counts(games, h);
        holes.pars[size_t(h - 1)] = hole_par(field_info, h);
    }
    return holes;
}

RoundScore stored_round_score(const StoredHoles& holes, const data::Recordset& qix_fields) {
    return score_round(holes.counts, holes.pars,
                       course_number(qix_fields.field(round_columns::qix_rating)),
                       course_number(qix_fields.field(round_columns::qix_slope)));
}

RoundScore stored_round_score(const data::Recordset& games, const data::Recordset& qix_fields,
                              const data::Recordset& field_info) {
    return stored_round_score(stored_holes(games, field_info), qix_fields);
}

double round_differential(const data::Recordset& games, const data::Recordset& qix_fields,
                          const data::Recordset& field_info) {
    return stored_round_score(games, qix_fields, field_info).differential;
}

} // namespace stored_round
