#pragma once
#include "platform/data/connection.h"
#include "platform/data/recordset.h"

#include <QHash>
#include <QString>
#include <functional>

namespace statistics_core {

// The rounds a handicap index or a round statistic covers: a range of round
// keys (both ends included, compared as text) and optional weather, course
// and partner filters, in the forms the selection window passes them
// (condIdx " 2", partnerId " 13", each empty for all).
struct RoundFilter {
    QString from;
    QString to;
    QString condIdx;
    QString courseCode;
    QString partnerId;
};

// Receives the "Fatal Error : n " texts of rounds whose rows are missing.
using FatalReport = std::function<void(const QString&)>;

// The games rows of a selection (the course filter applied by the query, in
// the order the database returns them) and the rows they need from games2,
// qix_fields and field_info, each table read once. position() puts the four
// recordsets on one round by look-up, so the per-hole procedures of a stored
// round read it.
class RoundSelection {
public:
    RoundSelection(data::Connection& connection, const RoundFilter& filter);
    ~RoundSelection();
    RoundSelection(const RoundSelection&) = delete;
    RoundSelection& operator=(const RoundSelection&) = delete;

    const RoundFilter& filter() const { return filter_; }
    data::Connection& connection() const { return connection_; }
    int round_count() const;

    // Which rows a round has.
    struct Found {
        bool course = false; // qix_fields row of its course code
        bool holes = false;  // field_info row of its course code
        bool games2 = false; // games2 row of its key
    };
    // Moves to round i (0-based) and reports, in this order, "Fatal Error : 1 "
    // (no course row), "Fatal Error : 2 " (no hole row), "Fatal Error : 3 "
    // (no games2 row).
    Found position(int i, const FatalReport& fatal);
    // The weather and partner filters on the current round's games2 row.
    bool passes_filters() const;

    data::Recordset games;
    data::Recordset games2;
    data::Recordset qix_fields;
    data::Recordset field_info;

private:
    data::Connection& connection_;
    RoundFilter filter_;
    QHash<QString, int> games2_rows_, course_rows_, hole_rows_;
};

// The selection text of the games rows.
QString games_selection_sql(const RoundFilter& filter);

} // namespace statistics_core
