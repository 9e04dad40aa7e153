#include "desktop/rounds/core/stored_round.h"

#include "desktop/rounds/core/round_columns.h"
#include "desktop/rounds/core/round_key.h"
#include "desktop/shell/core/stored_value_error.h"
#include "platform/data/recordset.h"
#include "platform/text/conversions.h"

namespace stored_round {

using namespace round_columns;

namespace {

// A stored count v of hole hole; owner_key() names the row's round (or, in
// field_info, its course) when the value is no count.
template <typename OwnerKey>
qint32 count_value(const QVariant& v, int hole, StoredValueError::Owner owner,
                   const OwnerKey& owner_key) {
    if (v.isNull())
        return 0;
    try {
        return text::to_int32(v);
    } catch (const text::ConversionError& e) {
        const QString key = owner_key().trimmed();
        throw StoredValueError(owner,
                               owner == StoredValueError::Owner::Round
                                   ? round_key::date_part(key) + " " + round_key::time_part(key)
                                   : key,
                               hole, v.toString(), e.description());
    }
}

// A count of hole hole in column position of the current row; the row's
// column 0 names its round (or, in field_info, its course).
qint32 stored_count(const data::Recordset& rs, int position, int hole,
                    StoredValueError::Owner owner) {
    return count_value(rs.field(position), hole, owner, [&] { return rs.field(0).toString(); });
}

QString text_of(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

} // namespace

qint32 count_at(const data::Recordset& rs, int position, int hole) {
    return stored_count(rs, position, hole, StoredValueError::Owner::Round);
}

qint32 hole_long(const data::Recordset& games, int hole) {
    return count_at(games, games_long(hole), hole);
}

qint32 hole_approach(const data::Recordset& games, int hole) {
    return count_at(games, games_approach(hole), hole);
}

qint32 hole_putts(const data::Recordset& games, int hole) {
    return count_at(games, games_putts(hole), hole);
}

qint32 hole_penalty_1(const data::Recordset& games, int hole) {
    return count_at(games, games_penalty_rules(hole), hole);
}

qint32 hole_penalty_2(const data::Recordset& games, int hole) {
    return count_at(games, games_penalty_water(hole), hole);
}

qint32 hole_penalty_3(const data::Recordset& games, int hole) {
    return count_at(games, games_penalty_out_of_bounds(hole), hole);
}

qint32 hole_penalty_4(const data::Recordset& games, int hole) {
    return count_at(games, games_penalty_lost_ball(hole), hole);
}

HoleCounts stored_hole_counts(const data::Recordset& games, int hole) {
    HoleCounts c;
    c.long_shots = hole_long(games, hole);
    c.approach = hole_approach(games, hole);
    c.putts = hole_putts(games, hole);
    c.penalty_rules = hole_penalty_1(games, hole);
    c.penalty_water = hole_penalty_2(games, hole);
    c.penalty_out_of_bounds = hole_penalty_3(games, hole);
    c.penalty_lost_ball = hole_penalty_4(games, hole);
    return c;
}

qint32 hole_par(const data::Recordset& field_info, int hole) {
    return stored_count(field_info, field_info_par(hole), hole, StoredValueError::Owner::Course);
}

QString hole_stat_cell(int stat, const data::Recordset& games, const data::Recordset& field_info,
                       int hole) {
    if (!hole_stats::has_cell(stat))
        return QString();
    return hole_stats::cell(stat, stored_hole_counts(games, hole), hole_par(field_info, hole));
}

HolePosition stored_hole_position(const data::Recordset& games, const data::Recordset& games2,
                                  int hole) {
    HolePosition p;
    p.fairway = count_at(games2, games2_fairway(hole), hole);
    p.sand_trap = count_at(games2, games2_sand_trap(hole), hole);
    p.missed = count_at(games, games_missed(hole), hole);
    p.recovery = count_at(games2, games2_recovery(hole), hole);
    return p;
}

void load_hole_position(const data::Recordset& games, const data::Recordset& games2, int hole,
                        qint32& sand_trap, qint32& missed, qint32& fairway) {
    const HolePosition p = stored_hole_position(games, games2, hole);
    fairway = p.fairway;
    sand_trap = p.sand_trap;
    missed = p.missed;
}

bool round_not_completed(const data::Recordset& games) {
    return hole_long(games, hole_count) == 0 && hole_approach(games, hole_count) == 0 &&
           hole_putts(games, hole_count) == 0;
}

RoundLine round_line_at(const data::Recordset& games, int index, bool mark) {
    const auto count = [&](int position) {
        return count_value(games.value_at(index, position), hole_count,
                           StoredValueError::Owner::Round,
                           [&] { return games.value_at(index, games_date).toString(); });
    };
    const bool not_completed = mark && count(games_long(hole_count)) == 0 &&
                               count(games_approach(hole_count)) == 0 &&
                               count(games_putts(hole_count)) == 0;
    RoundLine line;
    line.key = text_of(games.value_at(index, games_date)).trimmed();
    line.text = round_key::round_item_text(
        line.key, text_of(games.value_at(index, games_course_name)), not_completed);
    return line;
}

qint64 cost_total(const data::Recordset& cost) {
    qint64 total = 0;
    for (int i = cost_first_amount; i <= cost_last_amount; ++i) {
        const QVariant v = cost.field(i);
        if (!v.isNull())
            total += text::to_int32(v);
    }
    return total;
}

} // namespace stored_round
