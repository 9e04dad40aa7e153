/*
 * Gives the strokes, penalties and green-in-regulation results of one hole from its seven counts,
 * and turns a hole into the 0/1 or score values of the statistics panel cells. Sums are taken in
 * 64 bits, so no set of 32-bit counts can overflow. The cell text for a statistic comes from
 * value, and statistics 2 to 5 have no cell. box_count and fits_count_box read quick-entry text
 * through one digit scanner that stops once the value passes the 16-bit maximum.
 */
#include "desktop/rounds/core/hole_counts.h"

#include <limits>

qint64 HoleCounts::penalties() const {
    // The first term is cast to 64 bits so that every later addition is done in 64 bits.
    return qint64(penalty_rules) + penalty_water + penalty_out_of_bounds + penalty_lost_ball;
}

qint64 HoleCounts::score() const {
    return penalties() + long_shots + approach + putts;
}

bool HoleCounts::gir(int par) const {
    // Putts do not count here. Example: par 4 with 1 long shot, 1 approach and no penalty gives 2
    // = 4 - 2, which is a green in regulation.
    return qint64(long_shots) + approach + penalties() == par - 2;
}

bool HoleCounts::green_missed(int par) const {
    // A hole with score 0 (nothing entered) is never a missed green.
    return score() != 0 && !gir(par);
}

namespace hole_stats {
namespace {

bool gir_putts(const HoleCounts& hole, int par, int n) {
    // For n == 3 the test covers three putts or more.
    return hole.gir(par) && (n == 3 ? hole.putts >= 3 : hole.putts == n);
}

qint64 average_value(const HoleCounts& hole, int par, int wanted_par) {
    const qint64 s = hole.score();
    // The average statistics carry the score only on a hole of the wanted par with at least one
    // stroke, and 0 otherwise.
    return par == wanted_par && s >= 1 ? s : 0;
}

} // namespace

bool has_cell(int stat) {
    return stat >= 1 && stat <= 28 && !(stat >= 2 && stat <= 5);
}

qint64 value(int stat, const HoleCounts& hole, int par) {
    const qint64 s = hole.score();
    const bool played = s != 0;
    switch (stat) {
    case 1:
        // Each boolean case returns 1 or 0 through the qint64 return type.
        return played && s == par;
    case 6:
        return played && !hole.gir(par);
    case 7:
        return hole.green_missed(par) && hole.putts == 1;
    case 8:
        return hole.green_missed(par) && hole.putts == 2;
    case 9:
        return hole.green_missed(par) && hole.putts >= 3;
    case 10:
        return played && s == par && hole.putts != 2;
    case 11:
        // The cast keeps long + approach from overflowing 32 bits.
        return qint64(hole.long_shots) + hole.approach != 0 && hole.putts == 0;
    case 12:
        return par == 3 && s == 3;
    case 13:
        return par == 4 && s == 4;
    case 14:
        return par == 5 && s == 5;
    case 15:
        return average_value(hole, par, 3);
    case 16:
        return average_value(hole, par, 4);
    case 17:
        return average_value(hole, par, 5);
    case 18:
        // A hole in one needs no check that the hole was played, since a score of 1 already
        // implies it.
        return s == 1;
    case 19:
        return played && s == par - 3;
    case 20:
        return played && s == par - 2;
    case 21:
        return played && s == par - 1;
    case 22:
        return played && s == par + 1;
    case 23:
        return played && s == par + 2;
    case 24:
        return played && s > par + 2;
    case 25:
        return hole.gir(par);
    case 26:
        return gir_putts(hole, par, 1);
    case 27:
        return gir_putts(hole, par, 2);
    case 28:
        return gir_putts(hole, par, 3);
    default:
        return 0;
    }
}

QString cell(int stat, const HoleCounts& hole, int par) {
    if (!has_cell(stat))
        return QString();
    const qint64 v = value(stat, hole, par);
    // Example: statistic 16 on a par-4 hole scored 4 gives " 4"; on a hole of another par it gives
    // " ".
    if (stat >= 15 && stat <= 17)
        return v >= 1 ? QStringLiteral(" ") + QString::number(v) : QStringLiteral(" ");
    return v != 0 ? QStringLiteral("1") : QStringLiteral(" ");
}

} // namespace hole_stats

namespace {

// The value of the leading digits, or -1 when it does not fit 16 bits.
qint64 leading_digits(const QString& text, int& digits) {
    // Scanning stops at the first non-digit. -1 is returned as soon as the value passes 32767, so
    // later digits can never overflow.
    qint64 value = 0;
    digits = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        ++digits;
        value = value * 10 + (c.unicode() - '0');
        if (value > std::numeric_limits<qint16>::max())
            return -1;
    }
    return value;
}

} // namespace

qint16 box_count(const QString& text) {
    int digits = 0;
    const qint64 value = leading_digits(text, digits);
    // "12a" gives 12, "abc" gives 0, and "40000" gives 32767.
    return value < 0 ? std::numeric_limits<qint16>::max() : qint16(value);
}

bool fits_count_box(const QString& text) {
    int digits = 0;
    // The whole text must be digits: "12a" has 2 digits in 3 characters and fails, while "" has 0
    // digits in 0 characters and passes.
    return leading_digits(text, digits) >= 0 && digits == text.size();
}
