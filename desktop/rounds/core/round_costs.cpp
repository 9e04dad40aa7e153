/*
 * Holds the box rules and storage of a round's twelve cost amounts. Box text is read through
 * leading_digits (leading blanks skipped, ASCII digits only) and without_leading_zeros. The
 * reader, the paste cleaner and the key filter all apply the same four-significant-digit limit.
 * The amounts move between an Amounts array and cost columns 1 to 12 of the current row.
 * store_amounts also writes the row to the database.
 */
#include "desktop/rounds/core/round_costs.h"

#include "platform/data/recordset.h"

namespace round_costs {
namespace {

// The leading digits of text after its leading blanks.
QString leading_digits(const QString& text) {
    int start = 0;
    // Only spaces are skipped as leading blanks, not tabs.
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    int end = start;
    // isDigit accepts digits from any script, so the ASCII test keeps only 0 to 9.
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128)
        ++end;
    return text.mid(start, end - start);
}

// Digits without their leading zeros ("0" stays "0"; "" gives "").
QString without_leading_zeros(const QString& digits) {
    int i = 0;
    // The i + 1 bound keeps the last character, so "000" becomes "0".
    while (i + 1 < digits.size() && digits.at(i) == QLatin1Char('0'))
        ++i;
    return digits.mid(i);
}

} // namespace

qint32 amount_of_text(const QString& text) {
    const QString digits = without_leading_zeros(leading_digits(text));
    // Extra significant digits are cut off, not rounded: "123456789" reads as 1234.
    return digits.left(max_amount_digits).toInt();
}

QString cleaned_box_text(const QString& text) {
    const QString trimmed = text.trimmed();
    const QString digits = leading_digits(trimmed);
    // A valid text comes back as given, untrimmed and with its leading zeros. Anything else
    // becomes the number amount_of_text reads, so a blank text gives "0".
    if (!trimmed.isEmpty() && digits.size() == trimmed.size() &&
        without_leading_zeros(digits).size() <= max_amount_digits)
        return text;
    return QString::number(amount_of_text(trimmed));
}

bool key_refused(const QString& text, int key) {
    if (key == 8) // Backspace
        return false;
    if (key < '0' || key > '9')
        return true;
    const QString digits = without_leading_zeros(leading_digits(text));
    const int count = digits == QLatin1String("0") ? 1 : int(digits.size());
    // Example: "0012" counts 2 digits and accepts a digit, while "1234" counts 4 and refuses one.
    return count >= max_amount_digits;
}

qint64 total(const Amounts& amounts) {
    qint64 sum = 0;
    for (qint32 a : amounts)
        sum += a;
    return sum;
}

QString total_text(qint64 total) {
    return QLatin1Char(' ') + QString::number(total);
}

Amounts read_amounts(const data::Recordset& cost) {
    Amounts amounts{};
    for (int i = 0; i < amount_count; ++i) {
        const QVariant v = cost.field(amount_column(i));
        // A Null amount reads as 0.
        amounts[i] = v.isNull() ? 0 : v.toInt();
    }
    return amounts;
}

void write_amounts(data::Recordset& cost, const Amounts& amounts) {
    for (int i = 0; i < amount_count; ++i)
        cost.set_field(amount_column(i), amounts[i]);
}

void store_amounts(data::Recordset& cost, const Amounts& amounts) {
    write_amounts(cost, amounts);
    // The write to the database happens only here; write_amounts alone leaves the row pending.
    cost.update();
}

} // namespace round_costs
