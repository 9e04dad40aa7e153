/*
 * Converts text and variants to numbers. val reads a leading number and ignores the rest, while
 * parse_number needs the whole text to be a number; both try scan_radix for the &H and &O forms
 * and otherwise scan_decimal, whose ASCII result from_chars turns into a double. is_numeric asks
 * parse_number. The to_int16 and to_int32 conversions round half to even and throw ConversionError
 * on overflow, mismatch or null; whole numbers stored as Int or LongLong bypass the double.
 */
#include "platform/text/conversions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace text {
namespace {

// Only these four count as blanks; any other space character stops a number.
bool is_blank(QChar c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Parses digits and a decimal point starting at pos into an ASCII buffer
// ready for from_chars; pos moves past what was taken. skip_blanks lets
// blanks inside the number pass (as val does).
struct Scanner {
    // A reference: the scanned string must outlive the Scanner.
    const QString& s;
    int pos = 0;
    bool skip_blanks;

    // With skip_blanks false this does nothing, so parse_number rejects 1 2 while val reads it as
    // 12.
    void skip() {
        if (skip_blanks)
            while (pos < s.size() && is_blank(s[pos]))
                ++pos;
    }
    // A null QChar marks the end; it is no digit, sign or point, so every loop stops there.
    QChar peek() {
        skip();
        return pos < s.size() ? s[pos] : QChar();
    }
};

// Reads [sign] digits [. digits] [E|D [sign] digits]; returns the ASCII
// form, and whether it held at least one mantissa digit.
std::string scan_decimal(Scanner& sc, bool& had_digit) {
    std::string out;
    had_digit = false;
    QChar c = sc.peek();
    if (c == '+' || c == '-') {
        if (c == '-')
            out += '-';
        ++sc.pos;
    }
    bool point = false;
    // Only the first point is taken: 1.2.3 reads as 1.2 and stops at the second point.
    for (c = sc.peek(); c.isDigit() || (c == '.' && !point); c = sc.peek()) {
        if (c == '.') {
            point = true;
            out += '.';
        } else {
            if (c.unicode() > '9')
                break; // other scripts' digits are not number digits here
            had_digit = true;
            out += char(c.unicode());
        }
        ++sc.pos;
    }
    // Without a mantissa digit no exponent is read, so E5 or a lone point gives had_digit false.
    if (!had_digit)
        return out;
    c = sc.peek();
    // The exponent is tried on a copy, so 12E or 12E+ leaves sc at the E and yields 12; D counts
    // as E and is written as e.
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        Scanner probe = sc;
        ++probe.pos;
        std::string exponent = "e";
        QChar d = probe.peek();
        if (d == '+' || d == '-') {
            exponent += char(d.unicode());
            ++probe.pos;
        }
        bool digits = false;
        for (d = probe.peek(); d >= '0' && d <= '9'; d = probe.peek()) {
            exponent += char(d.unicode());
            digits = true;
            ++probe.pos;
        }
        if (digits) {
            out += exponent;
            sc.pos = probe.pos;
        }
    }
    return out;
}

double to_number(const std::string& ascii) {
    // from_chars wants a digit before the point: "-.5" -> "-0.5".
    const std::size_t sign = !ascii.empty() && ascii[0] == '-' ? 1 : 0;
    if (ascii.size() == sign)
        return 0;
    std::string t = ascii.substr(0, sign);
    if (ascii[sign] == '.')
        t += '0';
    t.append(ascii, sign, std::string::npos);
    double value = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), value);
    // A value beyond the double range, such as 1E400, throws Overflow.
    if (r.ec == std::errc::result_out_of_range)
        throw ConversionError::overflow();
    return value;
}

// Gives -1 for anything that is not a digit of base, so 8, 9 or a letter ends an octal number.
int digit_value(QChar c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c.unicode() - '0';
    else if (c.toUpper() >= 'A' && c.toUpper() <= 'F')
        d = c.toUpper().unicode() - 'A' + 10;
    return d < base ? d : -1;
}

// "&H1F" / "&O17": whole numbers; up to four hexadecimal or six octal
// digits read as 16-bit, longer ones as 32-bit, both two's complement.
std::optional<double> scan_radix(Scanner& sc) {
    if (sc.peek() != '&')
        return std::nullopt;
    // A probe, so that & without H or O leaves sc untouched and the decimal scan then finds no
    // digit.
    Scanner probe = sc;
    ++probe.pos;
    QChar kind = probe.peek().toUpper();
    int base = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
    if (!base)
        return std::nullopt;
    ++probe.pos;
    quint64 value = 0;
    int count = 0;
    // No digits at all still count: &H gives 0.
    for (int d = digit_value(probe.peek(), base); d >= 0; d = digit_value(probe.peek(), base)) {
        value = value * base + d;
        // Checked at each digit, so value never holds more than 32 bits.
        if (value > 0xFFFFFFFFull)
            throw ConversionError::overflow();
        ++count;
        ++probe.pos;
    }
    sc.pos = probe.pos;
    // &HFFFF has four digits and gives -1 as 16-bit; &H0FFFF has five and gives 65535 as 32-bit;
    // &HFFFFFFFF gives -1.
    if (value <= 0xFFFF && count <= (base == 16 ? 4 : 6))
        return double(qint16(quint16(value)));
    return double(qint32(quint32(value)));
}

} // namespace

double val(const QString& s) {
    // Blanks are skipped anywhere inside the number and whatever follows it is ignored: 12abc
    // gives 12, text with no number gives 0.
    Scanner sc{s, 0, true};
    if (auto r = scan_radix(sc))
        return *r;
    bool had_digit = false;
    std::string ascii = scan_decimal(sc, had_digit);
    return had_digit ? to_number(ascii) : 0.0;
}

std::optional<double> parse_number(const QString& s) {
    Scanner sc{s, 0, false};
    // Here blanks are allowed only around the number, not inside it.
    while (sc.pos < s.size() && is_blank(s[sc.pos]))
        ++sc.pos;
    std::optional<double> value;
    if (auto r = scan_radix(sc)) {
        value = r;
    } else {
        bool had_digit = false;
        std::string ascii = scan_decimal(sc, had_digit);
        if (!had_digit)
            return std::nullopt;
        value = to_number(ascii);
    }
    while (sc.pos < s.size() && is_blank(s[sc.pos]))
        ++sc.pos;
    // Any trailing character, such as the x of 12x, makes the whole text not a number.
    if (sc.pos != s.size())
        return std::nullopt;
    return value;
}

bool is_numeric(const QString& s) {
    try {
        return parse_number(s).has_value();
    } catch (const ConversionError&) {
        return true; // a number, only too large
    }
}

bool is_integral_type(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Text goes through parse_number; Bool and floating types count as numeric; other types only when
// integral, so a date is not.
bool is_numeric(const QVariant& v) {
    if (v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return is_numeric(v.toString());
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return is_integral_type(v);
    }
}

double round_half_even(double value, int decimals) {
    // A whole number needs no rounding (most values the programs round are
    // counts read from the database).
    if (!std::isfinite(value) || (decimals >= 0 && value == std::trunc(value)))
        return value;
    // Negative decimals round to tens and more: with -1 the scale is 0.1, 25 scales to 2.5, rounds
    // to 2, and 2 / 0.1 gives 20.
    double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    if (std::fabs(scaled) >= 4503599627370496.0) // 2^52: no fraction left
        return value;
    // Judge on the 15-digit decimal form, so that binary noise such as
    // 28.499999999999996 for 0.285 * 100 counts as the halfway 28.5.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::general, 15);
    double decimal = scaled;
    std::from_chars(buf, r.ptr, decimal);
    double floor_part = std::floor(decimal);
    double diff = decimal - floor_part;
    double rounded;
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2, since
    // floor is -3 and diff 0.5.
    if (diff > 0.5)
        rounded = floor_part + 1;
    else if (diff < 0.5)
        rounded = floor_part;
    else
        rounded = std::fmod(floor_part, 2.0) == 0 ? floor_part : floor_part + 1;
    return rounded / scale;
}

double to_double(const QVariant& v) {
    // Null throws Invalid use of Null instead of giving 0; True becomes -1 and False 0.
    if (v.isNull())
        throw ConversionError::invalid_null();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? -1.0 : 0.0;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // The whole text must be a number: 12x throws Type mismatch instead of giving 12 as val
        // would.
        auto n = parse_number(v.toString());
        if (!n)
            throw ConversionError::type_mismatch();
        return *n;
    }
    default:
        if (!is_numeric(v))
            throw ConversionError::type_mismatch();
        return v.toDouble();
    }
}

namespace {

// A whole number that converts without going through a double: the types
// the data layer reads whole numbers as.
std::optional<qint64> stored_whole(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::LongLong:
        // A null Int or LongLong gives nothing here, so the caller's to_double raises the null
        // error.
        if (!v.isNull())
            return *static_cast<const qlonglong*>(v.constData());
        break;
    case QMetaType::Int:
        if (!v.isNull())
            return *static_cast<const int*>(v.constData());
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace

qint16 to_int16(double value) {
    // Rounded first, then range-checked: 32767.5 rounds to 32768 and overflows, while -32768.5
    // rounds to -32768 and fits.
    double r = round_half_even(value);
    // Written as a negated range test so that NaN overflows too.
    if (!(r >= -32768.0 && r <= 32767.0))
        throw ConversionError::overflow();
    return qint16(r);
}

qint16 to_int16(const QVariant& v) {
    // Stored whole numbers are range-checked directly, without rounding through a double.
    if (const auto whole = stored_whole(v))
        return checked_int16(*whole);
    return to_int16(to_double(v));
}

qint32 to_int32(double value) {
    // The same rounding and NaN handling as to_int16, over the 32-bit range.
    double r = round_half_even(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw ConversionError::overflow();
    return qint32(r);
}

qint32 to_int32(const QVariant& v) {
    if (const auto whole = stored_whole(v))
        return checked_int32(*whole);
    return to_int32(to_double(v));
}

std::optional<qint64> exact_whole(const QVariant& v) {
    // Gives a whole number only when the value is exactly one: Bool, fractions, exponents and
    // blanks inside the digits give nothing.
    if (v.isNull())
        return std::nullopt;
    if (const auto whole = stored_whole(v))
        return whole;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return std::nullopt;
    case QMetaType::Double:
    case QMetaType::Float: {
        // Within 2^53 every whole double is exact.
        const double d = v.toDouble();
        constexpr double exact = 9007199254740992.0;
        // The negated test also rejects NaN and infinities.
        if (!(std::abs(d) <= exact) || std::trunc(d) != d)
            return std::nullopt;
        return qint64(d);
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString t = v.toString().trimmed();
        // digits is the index of the first digit, one past a sign; a lone sign or empty text gives
        // nothing.
        qsizetype digits = t.startsWith('-') || t.startsWith('+') ? 1 : 0;
        if (digits == t.size())
            return std::nullopt;
        for (qsizetype i = digits; i < t.size(); ++i)
            if (t[i] < '0' || t[i] > '9')
                return std::nullopt;
        bool ok = false;
        const qint64 i = t.toLongLong(&ok);
        return ok ? std::optional<qint64>(i) : std::nullopt;
    }
    default:
        if (!is_integral_type(v))
            return std::nullopt;
        bool ok = false;
        const qint64 i = v.toLongLong(&ok);
        return ok ? std::optional<qint64>(i) : std::nullopt;
    }
}

// Compared in 64 bits, so nothing is truncated before the test.
qint16 checked_int16(qint64 value) {
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw ConversionError::overflow();
    return qint16(value);
}

qint32 checked_int32(qint64 value) {
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw ConversionError::overflow();
    return qint32(value);
}

} // namespace text
