#pragma once
#include "desktop/rounds/core/round_columns.h"

#include <QString>
#include <array>

namespace data {
class Recordset;
}

// The twelve cost amounts of a round (columns 1 to 12 of cost, column 0
// being the round key), their total and the rules of the boxes that hold
// them. No window here.
namespace round_costs {

constexpr int amount_count = 12;
// The largest amount a box takes: four digits.
constexpr int max_amount_digits = 4;

using Amounts = std::array<qint32, amount_count>;

// The cost column that holds amount i (0 to 11).
inline int amount_column(int i) {
    return round_columns::cost_first_amount + i;
}

// The number a box holds: the value of its leading digits (leading blanks
// skipped), at most max_amount_digits significant ones; 0 when there are
// none. "125" -> 125, "12ab" -> 12, "abc" -> 0, "123456789" -> 1234.
qint32 amount_of_text(const QString& text);

// The text a box is put back to when it holds anything but a number of at
// most four significant digits (pasted letters, a longer number): the
// number amount_of_text reads, in digits. A text that is already fine (the
// digits typed, leading zeros included) comes back unchanged; a blank text
// gives "0".
QString cleaned_box_text(const QString& text);

// The key filter of a box: true when key (a character code) is refused for
// a box that holds text. Backspace always passes; any other key passes only
// when it is a digit and the box's number, without leading zeros, has fewer
// than four digits (the whole text counts, selection included).
bool key_refused(const QString& text, int key);

// The total of the amounts, wide enough for any twelve 32-bit amounts.
qint64 total(const Amounts& amounts);
// The total as the window shows it: a blank, then its digits (" 125").
QString total_text(qint64 total);

// The amounts of the current row of a cost recordset; an empty (Null)
// amount reads 0.
Amounts read_amounts(const data::Recordset& cost);
// Sets columns 1 to 12 of the current row (not stored).
void write_amounts(data::Recordset& cost, const Amounts& amounts);
// The costs window's OK: writes the amounts into the current row and stores
// it (a round's pending new cost row is inserted). A failure raises
// data::DataError; the amounts stay pending in the row.
void store_amounts(data::Recordset& cost, const Amounts& amounts);

} // namespace round_costs
