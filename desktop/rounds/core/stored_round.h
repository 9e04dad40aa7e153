#pragma once
#include "desktop/rounds/core/hole_counts.h"
#include "desktop/rounds/core/round_columns.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <vector>

namespace data {
class Connection;
class Recordset;
} // namespace data

// The per-hole procedures over a stored round: they read the current row of
// a games recordset (and of games2 / field_info where named) and never a
// window. An empty (Null) count column reads as 0. Nothing is written and no
// cursor moves.
namespace stored_round {

// Counts are read as 32-bit values; a stored value that no count can hold
// raises StoredValueError naming the round (or course) and the hole.
qint32 hole_long(const data::Recordset& games, int hole);
qint32 hole_approach(const data::Recordset& games, int hole);
qint32 hole_putts(const data::Recordset& games, int hole);
// The four penalty readers, one per kind of penalty stroke:
qint32 hole_penalty_1(const data::Recordset& games, int hole); // under the rules
qint32 hole_penalty_2(const data::Recordset& games, int hole); // water hazard
qint32 hole_penalty_3(const data::Recordset& games, int hole); // out of bounds
qint32 hole_penalty_4(const data::Recordset& games, int hole); // lost ball
// The par of a hole, from the current field_info row.
qint32 hole_par(const data::Recordset& field_info, int hole);
// The par as the round window counts with it: 0 where no count can hold the
// stored value (its par box shows the value as stored).
qint32 shown_par(const data::Recordset& field_info, int hole);
// The seven counts of a hole at once.
HoleCounts stored_hole_counts(const data::Recordset& games, int hole);
// Statistics cell k of a stored hole (see hole_stats::cell).
QString hole_stat_cell(int stat, const data::Recordset& games, const data::Recordset& field_info,
                       int hole);

// The position counts of a stored hole.
struct HolePosition {
    qint32 sand_trap = 0; // games2
    qint32 missed = 0;    // games
    qint32 fairway = 0;   // games2
    qint32 recovery = 0;  // games2
};
HolePosition stored_hole_position(const data::Recordset& games, const data::Recordset& games2,
                                  int hole);
// The stored values of a hole that the round window shows, one per box.
enum class HoleValue {
    long_shots,
    approach,
    putts,
    penalty_rules,
    penalty_water,
    penalty_out_of_bounds,
    penalty_lost_ball,
    fairway,
    sand_trap,
    missed,
    recovery
};
// A value of a stored hole that no count can hold, as stored.
struct UnreadableValue {
    HoleValue which;
    QString value;
};
using UnreadableValues = QList<UnreadableValue>;
// The counts and positions of a stored hole as the round window shows them:
// a value that no count can hold reads 0 (its box is left empty) and is
// added to unreadable when given.
HoleCounts shown_hole_counts(const data::Recordset& games, int hole,
                             UnreadableValues* unreadable = nullptr);
HolePosition shown_hole_position(const data::Recordset& games, const data::Recordset& games2,
                                 int hole, UnreadableValues* unreadable = nullptr);

// The returning form of the position reader: the sand-trap, missed and
// fairway counts of a stored hole.
void load_hole_position(const data::Recordset& games, const data::Recordset& games2, int hole,
                        qint32& sand_trap, qint32& missed, qint32& fairway);

// The rule of an unfinished round (the "**" of its line): hole 18 holds no
// long, approach or putt count; its penalties and missed shots do not count.
// count(position) reads a games column; the counts are read in that order,
// up to the first that is not 0.
template <typename Count> bool round_not_completed(const Count& count) {
    return count(round_columns::games_long(round_columns::hole_count)) == 0 &&
           count(round_columns::games_approach(round_columns::hole_count)) == 0 &&
           count(round_columns::games_putts(round_columns::hole_count)) == 0;
}

// One line of a list of rounds: the round list item of a games row and its
// round key.
struct RoundLine {
    QString key;
    QString text;
};
// The line of the visible row `index` of games (with the "**" of an
// unfinished round when mark is set; a hole-18 count that cannot be read
// counts as entered), read without moving its cursor: a list
// of every round reads each row once, and a dynamic cursor would look for
// other writers' changes at every move.
RoundLine round_line_at(const data::Recordset& games, int index, bool mark);
// Many lines kept in one block of text, each line's key and text a view into
// it: a list of every round holds a few allocations, not two per round, and
// lets them go at once.
class RoundLines {
public:
    void append(const RoundLine& line);
    qsizetype size() const { return qsizetype(ends_.size()); }
    bool empty() const { return ends_.empty(); }
    QStringView key(qsizetype i) const;
    QStringView text(qsizetype i) const;

private:
    QString block_; // each line's key, then its text
    struct Ends {
        qsizetype key;
        qsizetype text;
    };
    std::vector<Ends> ends_;
    qsizetype start(qsizetype i) const { return i == 0 ? 0 : ends_[size_t(i - 1)].text; }
};
// The lines of every stored round, oldest first, as round_line_at gives them
// for the rows of rsgames's designed text: read straight from games with only
// the columns they show (the round key, the course, hole 18's counts), many
// rows per call.
RoundLines read_round_lines(data::Connection& connection, bool mark);

// The sum of the twelve amounts of the current cost row; an empty amount is 0.
qint64 cost_total(const data::Recordset& cost);

// A count column of the current row of games or games2 (column 0 the round
// key), of hole hole: Null reads 0.
qint32 count_at(const data::Recordset& rs, int position, int hole);

} // namespace stored_round
