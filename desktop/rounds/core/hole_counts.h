#pragma once
#include <QString>
#include <QtGlobal>

// The counts of one hole, wherever they come from (the quick-entry boxes or
// a stored games row), and what the hole amounts to.
// Counts are 32-bit: another program may store more than 16 bits hold.
struct HoleCounts {
    qint32 long_shots = 0;
    qint32 approach = 0;
    qint32 putts = 0;
    qint32 penalty_rules = 0;         // penalty 1
    qint32 penalty_water = 0;         // penalty 2
    qint32 penalty_out_of_bounds = 0; // penalty 3
    qint32 penalty_lost_ball = 0;     // penalty 4

    qint64 penalties() const;
    // Strokes on the hole: penalties, long, approach and putts; 0 means nothing
    // was entered for the hole.
    qint64 score() const;
    // Green in regulation: long + approach + penalties is exactly par - 2.
    bool gir(int par) const;
    // Green missed: a played hole without a green in regulation.
    bool green_missed(int par) const;
};

namespace hole_stats {

// The per-hole statistics cell k (1 to 28) of a hole: "1" when statistic k
// holds, " " when it does not, the score with a leading blank (" 4") for the
// averages 15 to 17 on a played hole of that par, and "" for 2 to 5 and for
// any number outside 1 to 28. A hole with no strokes is never in par.
QString cell(int stat, const HoleCounts& hole, int par);

// Whether statistic k has a cell (1 and 6 to 28).
bool has_cell(int stat);
// The number a cell stands for: 1 or 0 for a statistic that holds or not,
// the score (or 0) for the averages 15 to 17, 0 where there is no cell.
qint64 value(int stat, const HoleCounts& hole, int par);

// The statistic of each box of the round-entry window's panel, in the order
// the panel is filled: 1, then 6 to 28.
constexpr int panel_stats[] = {1,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                               17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};

} // namespace hole_stats

// The count a quick-entry box shows: the number formed by the leading digits
// of its text, 0 when it has none. A number too large for a count gives the
// 16-bit maximum (the boxes refuse such texts before they get there).
qint16 box_count(const QString& text);

// True when text can stand in a count box: empty, or digits only with a
// value that fits a 16-bit count.
bool fits_count_box(const QString& text);
