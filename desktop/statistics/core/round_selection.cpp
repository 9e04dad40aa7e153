/*
 * Opens the rounds of a filter, and the rows they refer to, as read-only static client recordsets.
 * These are games (limited to the date range and optional course), games2 (limited to the date
 * range), and all of qix_fields and field_info. Lookup tables from column 0 to row number are
 * built once for the last three. position moves games to round i and lines the other three up on
 * its course code and round key, reporting each failed lookup through fatal. passes_filters then
 * tests the games2 row that position selected.
 */
#include "desktop/statistics/core/round_selection.h"

#include "desktop/rounds/core/round_columns.h"
#include "desktop/statistics/core/round_filters.h"

namespace statistics_core {
namespace {

using data::CursorLocation;
using data::CursorType;
using data::LockType;

// Row index of each key in column 0; the first row wins, as a look-up from
// the first row finds it.
QHash<QString, int> index_by_key(data::Recordset& rs) {
    // When a key repeats, the first row found wins.
    QHash<QString, int> index;
    const int n = rs.visible_count();
    index.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString key = rs.value_at(i, 0).toString();
        if (!index.contains(key))
            index.insert(key, i);
    }
    return index;
}

bool go_to(data::Recordset& rs, const QHash<QString, int>& index, const QString& key) {
    // On a miss the recordset is not moved, so it stays on its previous row.
    const auto it = index.constFind(key);
    if (it == index.constEnd())
        return false;
    rs.set_absolute_position(*it);
    return true;
}

QString range_condition(const RoundFilter& f) {
    // Both bounds are inclusive and are compared as text.
    return QStringLiteral("( date>= ") + data::quote_literal(f.from) +
           QStringLiteral(" AND date <=") + data::quote_literal(f.to) + QLatin1Char(')');
}

} // namespace

QString games_selection_sql(const RoundFilter& filter) {
    QString sql = QStringLiteral(" select * from games where ") + range_condition(filter);
    // A course code of one character or none adds no course condition.
    if (filter.courseCode.size() > 1)
        sql += QStringLiteral(" AND CODEF=") + data::quote_literal(filter.courseCode);
    return sql;
}

// games2 is narrowed only by the date range, so every games key within the range has a chance to
// be found in it.
RoundSelection::RoundSelection(data::Connection& connection, const RoundFilter& filter)
    : games(connection, QStringLiteral("games"), games_selection_sql(filter), CursorType::Static,
            LockType::ReadOnly, CursorLocation::Client),
      games2(connection, QStringLiteral("games2"),
             QStringLiteral("select * from games2 where ") + range_condition(filter),
             CursorType::Static, LockType::ReadOnly, CursorLocation::Client),
      qix_fields(connection, QStringLiteral("qix_fields"),
                 QStringLiteral("select * from qix_fields"), CursorType::Static, LockType::ReadOnly,
                 CursorLocation::Client),
      field_info(connection, QStringLiteral("field_info"),
                 QStringLiteral("select * from field_info"), CursorType::Static, LockType::ReadOnly,
                 CursorLocation::Client),
      connection_(connection), filter_(filter) {
    // Each recordset must be open before its index is built from its visible rows.
    games.open();
    games2.open();
    qix_fields.open();
    field_info.open();
    games2_rows_ = index_by_key(games2);
    course_rows_ = index_by_key(qix_fields);
    hole_rows_ = index_by_key(field_info);
}

RoundSelection::~RoundSelection() {
    // Only recordsets that are still open are closed.
    for (data::Recordset* rs : {&games, &games2, &qix_fields, &field_info}) {
        if (rs->is_open())
            rs->close();
    }
}

int RoundSelection::round_count() const {
    // The number of games rows passing the range and the optional course condition.
    return games.visible_count();
}

RoundSelection::Found RoundSelection::position(int i, const FatalReport& fatal) {
    games.set_absolute_position(i);
    const QString course = games.field(round_columns::games_codef).toString();
    const QString key = games.field(round_columns::games_date).toString();
    Found found;
    // qix_fields and field_info are both looked up by the round's course code, and games2 by its
    // key. Messages 1, 2 and 3 follow that order, and each is sent only when fatal is set.
    found.course = go_to(qix_fields, course_rows_, course);
    if (!found.course && fatal)
        fatal(QStringLiteral("Fatal Error : 1 "));
    found.holes = go_to(field_info, hole_rows_, course);
    if (!found.holes && fatal)
        fatal(QStringLiteral("Fatal Error : 2 "));
    found.games2 = go_to(games2, games2_rows_, key);
    if (!found.games2 && fatal)
        fatal(QStringLiteral("Fatal Error : 3 "));
    return found;
}

// Reads the current games2 row, so it tests the round chosen by the last position call only when
// that call found its games2 row.
bool RoundSelection::passes_filters() const {
    return round_filters::weather_passes(games2.field(round_columns::games2_conditions),
                                         filter_.condIdx) &&
           round_filters::partner_passes(games2.field(round_columns::games2_partners),
                                         filter_.partnerId);
}

} // namespace statistics_core
