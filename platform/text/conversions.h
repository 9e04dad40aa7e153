#pragma once
#include "platform/text/conversion_error.h"
#include <QString>
#include <QVariant>
#include <optional>

// Reading numbers out of texts and stored values, rounding, and the
// conversions to whole numbers that both programs share. Nothing here
// depends on the locale: "." is the decimal point.
namespace text {

// The number at the start of a text (blanks, tabs and line feeds anywhere
// are skipped): an optional sign, digits with at most one ".", an optional
// exponent ("E" or "D"); "&H"/"&O" start a hexadecimal/octal whole number.
// Reading stops at the first character that cannot continue the number;
// a text that starts with no number gives 0.
// " 12.5 yards" -> 12.5, "1 2 3" -> 123, "abc" -> 0, "-.5" -> -0.5.
double val(const QString& s);

// The number a whole text stands for (blanks allowed around it), or nullopt
// when the text is not a number ("", "12a", ".").
std::optional<double> parse_number(const QString& s);
bool is_numeric(const QString& s);
bool is_numeric(const QVariant& v);
// True for the whole-number types (not Bool, not text).
bool is_integral_type(const QVariant& v);

// Rounds to the nearest value with the given number of decimals; a value
// exactly halfway goes to the even neighbour (2.5 -> 2, 3.5 -> 4,
// 12.25 to one decimal -> 12.2). Halfway is judged on the number's
// 15-digit decimal form, so 0.285 counts as halfway.
double round_half_even(double value, int decimals = 0);

// Stored or typed values as numbers. Null raises "Invalid use of Null",
// a text that is no number "Type mismatch"; True is -1 and False 0.
double to_double(const QVariant& v);

// Whole numbers: rounded half to even, then checked against the range
// (16-bit: -32768..32767; 32-bit: -2147483648..2147483647); outside it
// raises "Overflow".
qint16 to_int16(double value);
qint16 to_int16(const QVariant& v);
qint32 to_int32(double value);
qint32 to_int32(const QVariant& v);

// The whole number a stored value holds exactly: an integer, a number without
// a fraction, or the text of one (blanks around it allowed); none for Null,
// True or False, a fraction, a text that is no whole number and a number
// beyond 64 bits. Nothing is rounded.
std::optional<qint64> exact_whole(const QVariant& v);

// A 16-bit result of whole-number arithmetic, "Overflow" when out of range.
qint16 checked_int16(qint64 value);
qint32 checked_int32(qint64 value);

} // namespace text
