#include "desktop/rounds/core/stored_round.h"

#include "desktop/rounds/core/round_columns.h"
#include "desktop/rounds/core/round_key.h"
#include "desktop/shell/core/stored_value_error.h"
#include "platform/data/bound_fetch.h"
#include "platform/data/connection.h"
#include "platform/data/data_access.h"
#include "platform/data/recordset.h"
#include "platform/text/conversions.h"

#include <array>
#include <string>
#include <unordered_map>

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
    if (const std::optional<qint32> count = ::stored_count(v))
        return *count;
    if (owner == StoredValueError::Owner::Round)
        throw StoredValueError::of_round(owner_key(), hole, v);
    throw StoredValueError(owner, owner_key().trimmed(), hole, stored_value_text(v),
                           QStringLiteral("no whole number a count can hold"));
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

// The counts of a hole, read(position, which) reading each.
template <typename Read> HoleCounts hole_counts_read(int hole, const Read& read) {
    HoleCounts c;
    c.long_shots = read(games_long(hole), HoleValue::long_shots);
    c.approach = read(games_approach(hole), HoleValue::approach);
    c.putts = read(games_putts(hole), HoleValue::putts);
    c.penalty_rules = read(games_penalty_rules(hole), HoleValue::penalty_rules);
    c.penalty_water = read(games_penalty_water(hole), HoleValue::penalty_water);
    c.penalty_out_of_bounds =
        read(games_penalty_out_of_bounds(hole), HoleValue::penalty_out_of_bounds);
    c.penalty_lost_ball = read(games_penalty_lost_ball(hole), HoleValue::penalty_lost_ball);
    return c;
}

// The positions of a hole, read(recordset, position, which) reading each.
template <typename Read>
HolePosition hole_position_read(const data::Recordset& games, const data::Recordset& games2,
                                int hole, const Read& read) {
    HolePosition p;
    p.fairway = read(games2, games2_fairway(hole), HoleValue::fairway);
    p.sand_trap = read(games2, games2_sand_trap(hole), HoleValue::sand_trap);
    p.missed = read(games, games_missed(hole), HoleValue::missed);
    p.recovery = read(games2, games2_recovery(hole), HoleValue::recovery);
    return p;
}

// A value as the round window shows it: no count reads 0, noted.
qint32 shown_count(const QVariant& v, HoleValue which, UnreadableValues* unreadable) {
    if (v.isNull())
        return 0;
    if (const std::optional<qint32> count = ::stored_count(v))
        return *count;
    if (unreadable)
        unreadable->append({which, stored_value_text(v)});
    return 0;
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
    return hole_counts_read(
        hole, [&](int position, HoleValue) { return count_at(games, position, hole); });
}

HoleCounts shown_hole_counts(const data::Recordset& games, int hole, UnreadableValues* unreadable) {
    return hole_counts_read(hole, [&](int position, HoleValue which) {
        return shown_count(games.field(position), which, unreadable);
    });
}

HolePosition shown_hole_position(const data::Recordset& games, const data::Recordset& games2,
                                 int hole, UnreadableValues* unreadable) {
    return hole_position_read(games, games2, hole,
                              [&](const data::Recordset& rs, int position, HoleValue which) {
                                  return shown_count(rs.field(position), which, unreadable);
                              });
}

qint32 shown_par(const data::Recordset& field_info, int hole) {
    return ::stored_count(field_info.field(field_info_par(hole))).value_or(0);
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
    return hole_position_read(games, games2, hole,
                              [&](const data::Recordset& rs, int position, HoleValue) {
                                  return count_at(rs, position, hole);
                              });
}

void load_hole_position(const data::Recordset& games, const data::Recordset& games2, int hole,
                        qint32& sand_trap, qint32& missed, qint32& fairway) {
    const HolePosition p = stored_hole_position(games, games2, hole);
    fairway = p.fairway;
    sand_trap = p.sand_trap;
    missed = p.missed;
}

namespace {

// The line of one games row; value(position) reads its columns.
template <typename Value> RoundLine round_line(const Value& value, bool mark) {
    // A count that no count can hold (a damaged or hand-edited row) is
    // something entered, not 0: the round is listed all the same, so that it
    // can be opened or removed, and what reads the count later names it.
    const auto count = [&](int position) -> qint32 {
        const QVariant v = value(position);
        return v.isNull() ? 0 : ::stored_count(v).value_or(-1);
    };
    const bool not_completed = mark && round_not_completed(count);
    RoundLine line;
    line.key = text_of(value(games_date)).trimmed();
    line.text =
        round_key::round_item_text(line.key, text_of(value(games_course_name)), not_completed);
    return line;
}

const char* const lines_query =
    "select date, course_name, hole_long_count_18, hole_approach_count_18, hole_putt_count_18 "
    "from games order by date";

// What a line shows of one games row, as a recordset reads it.
struct LineValues {
    QString key;
    QString course;                 // in upper case
    std::array<QVariant, 3> counts; // long, approach, putts of hole 18
};

// The values of one column of the rows fetched: a text column (key or
// course) or a count column.
struct LineSink {
    std::vector<LineValues>& rows;
    int column; // in the query
    // Course names repeat: each distinct one is put in upper case once.
    std::unordered_map<std::string, QString>& courses;

    void set(SQLULEN r, const QVariant& v) {
        LineValues& row = rows[r];
        if (column >= 2)
            row.counts[size_t(column - 2)] = v;
        else
            (column == 0 ? row.key : row.course) = v.isNull() ? QString() : v.toString();
    }
    void null(SQLULEN r) { set(r, QVariant()); }
    void integer(SQLULEN r, qint64 i) { set(r, data::int_variant(i)); }
    void real(SQLULEN r, double d) { set(r, QVariant(d)); }
    void boolean(SQLULEN r, bool b) { set(r, QVariant(b)); }
    void text(SQLULEN r, const char* bytes, SQLLEN length) {
        if (column == 0) {
            rows[r].key = data::from_odbc(bytes, qsizetype(length));
        } else if (column == 1) {
            auto [it, added] = courses.try_emplace(std::string(bytes, size_t(length)));
            if (added)
                it->second = data::from_odbc(bytes, qsizetype(length)).toUpper();
            rows[r].course = it->second;
        } else {
            set(r, QVariant(data::from_odbc(bytes, qsizetype(length))));
        }
    }
};

// Reads the lines block rows per call; false, with widths set to what the
// texts need, at a text cut short.
bool read_lines(data::Connection& connection, bool mark, SQLULEN block, std::vector<SQLLEN>& widths,
                RoundLines& lines) {
    data::Statement stmt(connection.handle());
    QByteArray sql(lines_query);
    stmt.check(SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS),
               QStringLiteral("Reading the rounds"));
    const std::vector<data::ColumnInfo> columns =
        data::describe_columns(stmt.handle(), connection.server());
    data::BoundFetch source(stmt.handle(), columns, block, widths);
    std::vector<LineValues> rows;
    std::unordered_map<std::string, QString> courses;
    for (SQLULEN got; (got = source.next()) > 0;) {
        rows.resize(got);
        for (int c = 0; c < int(columns.size()); ++c) {
            LineSink sink{rows, c, courses};
            if (!source.read_column(size_t(c), sink)) {
                widths = source.widths();
                return false;
            }
        }
        for (SQLULEN r = 0; r < got; ++r) {
            const LineValues& row = rows[r];
            lines.append(round_line(
                [&row](int position) {
                    switch (position) {
                    case games_date:
                        return QVariant(row.key);
                    case games_course_name:
                        return QVariant(row.course);
                    case games_long(hole_count):
                        return row.counts[0];
                    case games_approach(hole_count):
                        return row.counts[1];
                    default:
                        return row.counts[2];
                    }
                },
                mark));
        }
    }
    return true;
}

} // namespace

RoundLine round_line_at(const data::Recordset& games, int index, bool mark) {
    return round_line([&](int position) { return games.value_at(index, position); }, mark);
}

void RoundLines::append(const RoundLine& line) {
    block_.append(line.key);
    const qsizetype key_end = block_.size();
    block_.append(line.text);
    ends_.push_back({key_end, block_.size()});
}

QStringView RoundLines::key(qsizetype i) const {
    const qsizetype from = start(i);
    return QStringView(block_).mid(from, ends_[size_t(i)].key - from);
}

QStringView RoundLines::text(qsizetype i) const {
    const Ends& e = ends_[size_t(i)];
    return QStringView(block_).mid(e.key, e.text - e.key);
}

RoundLines read_round_lines(data::Connection& connection, bool mark) {
    std::vector<SQLLEN> widths;
    try {
        // Again with the widths the longest texts need, at last one row per
        // call, which reads any text whole.
        for (SQLULEN block : {SQLULEN(256), SQLULEN(256), SQLULEN(1)}) {
            RoundLines lines;
            if (read_lines(connection, mark, block, widths, lines))
                return lines;
        }
    } catch (const data::DataError& e) {
        data::rethrow_with_access(e, data::Access::Read);
    }
    return {};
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
