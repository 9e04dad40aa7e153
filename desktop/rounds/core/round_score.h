#pragma once
#include "desktop/rounds/core/hole_counts.h"

#include <QString>
#include <array>

namespace data {
class Recordset;
}

// A round's gross score, par total and handicap differential.
struct RoundScore {
    qint64 gross = 0;
    int par = 0;
    double differential = 0;

    // The totals as the round-entry window shows them: the differential cut
    // to five characters and trimmed ("13.6"), the gross, the net (gross less
    // the differential rounded down) and the score against par, each with a
    // leading blank when not negative.
    QString differential_text() const;
    QString gross_text() const;
    QString net_text() const;
    QString over_par_text() const;
};

// A rating or slope as stored: the number at the start of its text, "." as
// the decimal point; no number gives 0.
double course_number(const QVariant& stored);

// (gross - rating) * 113 / slope; 0 when the slope is 0.
double differential(qint64 gross, double rating, double slope);

// The score of 18 holes with their pars on a course of the given rating and
// slope.
RoundScore score_round(const std::array<HoleCounts, 18>& holes, const std::array<int, 18>& pars,
                       double rating, double slope);

namespace stored_round {

// The counts and pars of the 18 holes of the stored round on which games
// stands, on the course on which field_info stands.
struct StoredHoles {
    std::array<HoleCounts, 18> counts;
    std::array<int, 18> pars{};
};
StoredHoles stored_holes(const data::Recordset& games, const data::Recordset& field_info);

// The score of stored holes on the course on which qix_fields stands.
RoundScore stored_round_score(const StoredHoles& holes, const data::Recordset& qix_fields);

// The score of the stored round on which games stands, on the course on which
// qix_fields and field_info stand: every hole from the games row.
RoundScore stored_round_score(const data::Recordset& games, const data::Recordset& qix_fields,
                              const data::Recordset& field_info);

// The returning form of the round score: the handicap differential of the
// stored round.
double round_differential(const data::Recordset& games, const data::Recordset& qix_fields,
                          const data::Recordset& field_info);

} // namespace stored_round
