#pragma once
#include <QtGlobal>
#include <optional>
#include <vector>

// The shots of one hole that hold a shot number more than once (two programs
// entered the hole, or a round was stored twice with its shots): which of
// them the hole keeps. No database here.
namespace doubled_shots {

// What a hole's shots count as in the round tables: long, approach and putts
// (shot types 1, 2 and 3).
struct Counts {
    qint64 long_shots = 0;
    qint64 approach = 0;
    qint64 putts = 0;
    bool operator==(const Counts&) const = default;
};

// One stored shot of the hole, as read: its number (none when the stored
// value is no whole number), its shot type and its distances before and
// after, whole numbers where they are.
struct Shot {
    std::optional<qint64> number;
    std::optional<qint64> type;
    std::optional<qint64> before;
    std::optional<qint64> after;
};

// The hole: its shots in the order they were stored, the counts of the
// round kept (none when the round has no row, or a count is no number), and
// the counts of the round's other copies (set aside now or before).
struct Hole {
    std::vector<Shot> shots;
    std::optional<Counts> kept;
    std::vector<Counts> others;
};

// The counts the shots give.
Counts counts_of(const std::vector<Shot>& shots);

// Whether a shot number is held twice among the shots.
bool numbers_repeat(const std::vector<Shot>& shots);

// The shots the hole sets aside (indexes into hole.shots, ascending).
//
// Where a shot number repeats, the shots split into sets, each numbered
// 1, 2, 3... in the order stored: a shot continues a set whose last number
// is one less, the one whose last distance after is this shot's distance
// before where that tells; where it does not, each way is tried and the
// split kept is the one in which most sets give the counts of a copy of the
// round (the kept round's counts first), then most distances follow on. The
// hole keeps the set numbered from 1 whose shots give the kept round's
// counts; where none or several do, the first stored shot of each number.
// Every other shot goes aside.
//
// Where no number repeats, the hole's shots are one set: it goes aside only
// when it gives the counts of another copy and not those of the round kept
// (the later copy alone entered the hole shot by shot).
//
// Shots without a number (none, or below 1: the program numbers shots from
// 1) stay.
std::vector<size_t> shots_set_aside(const Hole& hole);

} // namespace doubled_shots
