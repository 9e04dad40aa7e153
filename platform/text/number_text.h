#pragma once
#include <QString>

// Numbers as text, the same whatever the locale: "." is the decimal point,
// at most 15 significant digits, no trailing zeros, exponent form ("1E+15",
// "1E-05") only where the number needs it.
namespace text {

// The signed form: a blank before zero and positive numbers, "-" before
// negative ones, and no 0 before the point between -1 and 1.
// 12.3 -> " 12.3", -0.5 -> "-.5", 0 -> " 0".
QString signed_number_text(double value);

// The plain form: no leading blank, a 0 before the point between -1 and 1.
// 12.3 -> "12.3", -0.5 -> "-0.5", 7 -> "7".
QString number_text(double value);

} // namespace text
