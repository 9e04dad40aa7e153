#include "platform/text/number_text.h"

#include <charconv>
#include <cmath>

namespace text {
namespace {

// The digits of |value| with up to 15 significant digits, trailing zeros
// dropped, exponent written with a sign and at least two digits.
QString magnitude_text(double magnitude) {
    if (magnitude == 0 || !std::isfinite(magnitude))
        return magnitude == 0 ? QStringLiteral("0") : QString::number(magnitude);
    char buf[64];
    // to_chars ignores the locale, so the point stays a point.
    auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::general, 15);
    return QString::fromLatin1(buf, result.ptr - buf).toUpper();
}

} // namespace

QString signed_number_text(double value) {
    QString digits = magnitude_text(std::fabs(value));
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

QString number_text(double value) {
    QString digits = magnitude_text(std::fabs(value));
    return value < 0 ? QStringLiteral("-") + digits : digits;
}

} // namespace text
