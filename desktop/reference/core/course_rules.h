#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The course editor's rules on the values typed into its boxes, as plain
// functions of the texts. Each check gives nothing when the value is
// accepted, else the refusal with its message in the given language (an
// empty message refuses without one).
namespace course_rules {

struct Refusal {
    QString message;
    bool operator==(const Refusal&) const = default;
};
using Check = std::optional<Refusal>;

// The whole number a hole box stands for (rounded, halves to even), or
// nothing when its text is not a number.
std::optional<qint64> hole_value(const QString& text);

// Yards of a hole: a number within the 16-bit range.
Check check_hole_yards(const QString& text, bool french);
// Whether one of the other holes' handicap texts stands for value.
bool handicap_taken(qint64 value, const QStringList& other_holes);
// Handicap of a hole: 0, or a number below 19 that no other hole holds.
Check check_hole_handicap(const QString& text, const QStringList& other_holes, bool french);
// Par of a hole: 0, 3, 4 or 5.
Check check_hole_par(const QString& text, bool french);
// Name, rating and slope: all three given, rating and slope numbers.
Check check_course_header(const QString& name, const QString& rating, const QString& slope,
                          bool french);

} // namespace course_rules
