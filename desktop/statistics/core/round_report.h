#pragma once
#include "desktop/statistics/core/round_selection.h"

#include <QString>
#include <functional>

// The round statistics report's work: stats cleared, filled by the engine,
// completed with the header, the row sums and the handicap index.
namespace round_report {

using statistics_core::FatalReport;
using statistics_core::RoundFilter;

// The detail query: per hole, sums over the recorded shots of the selected
// rounds (fragments in the joining form, appended as received).
QString sql_hole_stats(const QString& from, const QString& to, const QString& fragment1,
                       const QString& fragment2, const QString& fragment3);

// Whether the detail query would yield a row: some round of the range that
// passes the fragments has recorded shots. Stops at the first such shot.
bool has_detailed_rounds(data::Connection& connection, const QString& from, const QString& to,
                         const QString& partF, const QString& courseF, const QString& condF);

// What the report prints above the figures.
struct RoundReportHeader {
    QString courseName;
    QString condTxt;
    QString from_stamp; // first round key in its display form
    QString to_stamp;   // last round key in its display form
    QString partName;
};

struct RoundReportResult {
    qint64 rounds = 0; // rounds the engine counted
    QString handicap;  // index text; empty when no round counted
};

// Clears stats, runs the engine and, when it counted a round, writes the
// header, the row sums, the handicap index (HAND refilled) and the round
// count; all of it in one transaction. progress receives 50, 60 and 80 as
// the work gets there.
RoundReportResult run_round_statistics(data::Connection& connection, const RoundFilter& filter,
                                       const RoundReportHeader& header, const FatalReport& fatal,
                                       const std::function<void(int)>& progress = {});

} // namespace round_report
