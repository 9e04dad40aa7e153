#pragma once
#include "desktop/rounds/core/hole_counts.h"

#include <QString>
#include <QtGlobal>

namespace data {
class Recordset;
}

// The per-hole procedures over a stored round: they read the current row of
// a games recordset (and of games2 / field_info where named) and never a
// window. An empty (Null) count column reads as 0. Nothing is written and no
// cursor moves.
namespace stored_round {

qint16 hole_long(const data::Recordset& games, int hole);
qint16 hole_approach(const data::Recordset& games, int hole);
qint16 hole_putts(const data::Recordset& games, int hole);
// The four penalty readers, one per kind of penalty stroke:
qint16 hole_penalty_1(const data::Recordset& games, int hole); // under the rules
qint16 hole_penalty_2(const data::Recordset& games, int hole); // water hazard
qint16 hole_penalty_3(const data::Recordset& games, int hole); // out of bounds
qint16 hole_penalty_4(const data::Recordset& games, int hole); // lost ball
// The par of a hole, from the current field_info row.
qint16 hole_par(const data::Recordset& field_info, int hole);
// The seven counts of a hole at once.
HoleCounts stored_hole_counts(const data::Recordset& games, int hole);
// Statistics cell k of a stored hole (see hole_stats::cell).
QString hole_stat_cell(int stat, const data::Recordset& games, const data::Recordset& field_info,
                       int hole);

// The position counts of a stored hole.
struct HolePosition {
    qint16 sand_trap = 0; // games2
    qint16 missed = 0;    // games
    qint16 fairway = 0;   // games2
    qint16 recovery = 0;  // games2
};
HolePosition stored_hole_position(const data::Recordset& games, const data::Recordset& games2,
                                  int hole);
// The returning form of the position reader: the sand-trap, missed and
// fairway counts of a stored hole.
void load_hole_position(const data::Recordset& games, const data::Recordset& games2, int hole,
                        qint16& sand_trap, qint16& missed, qint16& fairway);

// A round is not completed while hole 18 holds no long, approach or putt count.
bool round_not_completed(const data::Recordset& games);

// The sum of the twelve amounts of the current cost row; an empty amount is 0.
qint64 cost_total(const data::Recordset& cost);

// A count column of the current row: Null reads 0.
qint16 count_at(const data::Recordset& rs, int position);

} // namespace stored_round
