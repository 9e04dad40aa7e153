#pragma once
#include <QString>
#include <QVariant>

// Find criteria of a recordset: "column = value", "column >= value" (also
// >, <, <=, <>). The column name may be bracketed, quoted or qualified
// ("t.name"); the value may be quoted with ' or #, doubled quotes inside it
// undone. Values are compared as text.
namespace data {

struct Criterion {
    QString column; // as named, unquoted and unqualified
    QString op;
    QString value;
};

// Throws DataError when the text is no criterion.
Criterion parse_criterion(const QString& text);

// A stored value as find compares it: True/False, whole doubles without a
// decimal part, others with 15 significant digits.
QString value_text(const QVariant& v);

// Whether a row's value meets the criterion (Null never does).
bool criterion_matches(const Criterion& c, const QVariant& v);
// Whether a value whose text compares to the criterion's value as cmp does
// (below 0, 0, above 0) meets it.
bool criterion_holds(const Criterion& c, int cmp);

} // namespace data
