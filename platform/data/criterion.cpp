/*
 * Parses find criteria into column, operator and value, and tests stored values against them as
 * text. value_text writes a stored value the way a criterion's value is written, so
 * criterion_matches can compare the two strings, and criterion_holds turns that comparison into
 * the operator's answer.
 */
#include "platform/data/criterion.h"

#include "platform/data/connection.h"

#include <QRegularExpression>
#include <cmath>

namespace data {

Criterion parse_criterion(const QString& text) {
    // The two-character operators come before "=", ">" and "<" in the alternation, so ">= 5" is
    // read as ">=" with value "5".
    static const QRegularExpression re(
        R"(^\s*(\[[^\]]+\]|"[^"]+"|[\w$.]+)\s*(>=|<=|<>|=|>|<)\s*(.*?)\s*$)",
        QRegularExpression::DotMatchesEverythingOption);
    auto m = re.match(text);
    if (!m.hasMatch())
        throw DataError("Arguments are of the wrong type, are out of acceptable range, or are in "
                        "conflict with one another.");
    Criterion c;
    c.column = unquote_identifier(m.captured(1));
    // A qualified name keeps only its last part: "t.name" becomes "name".
    if (c.column.contains('.'))
        c.column = c.column.section('.', -1);
    c.op = m.captured(2);
    c.value = m.captured(3);
    // 'it''s' becomes it's; "#5#" becomes 5.
    if (c.value.size() >= 2 && ((c.value.startsWith('\'') && c.value.endsWith('\'')) ||
                                (c.value.startsWith('#') && c.value.endsWith('#'))))
        c.value = c.value.mid(1, c.value.size() - 2).replace("''", "'");
    return c;
}

QString value_text(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? "True" : "False";
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && std::abs(d) < 1e15 && d == std::trunc(d))
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

bool criterion_matches(const Criterion& c, const QVariant& v) {
    if (v.isNull())
        return false;
    // Because the compare is on text, 10 does not match "> 9": "10" sorts before "9".
    return criterion_holds(c, value_text(v).compare(c.value));
}

bool criterion_holds(const Criterion& c, int cmp) {
    if (c.op == "=")
        return cmp == 0;
    if (c.op == ">=")
        return cmp >= 0;
    if (c.op == ">")
        return cmp > 0;
    if (c.op == "<")
        return cmp < 0;
    if (c.op == "<=")
        return cmp <= 0;
    // Every operator that is none of the five above counts as "<>".
    return cmp != 0; // <>
}

} // namespace data
