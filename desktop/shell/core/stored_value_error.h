#pragma once
#include "platform/system/app_error.h"

#include <QString>
#include <QVariant>
#include <optional>

// The one rule for a stored count (shots, penalties, positions, a par, a
// putt distance): a whole number a 32-bit count can hold. Anything else
// another program may have stored there (a fraction, a REAL such as 2^63, a
// text that is no whole number such as "12abc", a number beyond 32 bits,
// True or False) is no count. Null is none either: its readers take it as 0.
std::optional<qint32> stored_count(const QVariant& v);
// A stored value as a message names it: a REAL with the 15 digits SQLite
// shows ("9.22337203685478e+18"), anything else as its text.
QString stored_value_text(const QVariant& v);

// A value stored by another program that no count can hold: it names the
// round (or course) and the hole it was read for, in the window's language.
class StoredValueError : public sys::Error {
public:
    enum class Owner { Round, Course };
    // How the golfer may leave the value out: by the rounds a statistic
    // counts, or by the course printed.
    enum class Advice { ChooseRounds, ChooseCourse };
    // key: the round (its date and time as shown) or the course code; value: the stored value as
    // text; reason: the conversion's own word, kept in description() only.
    StoredValueError(Owner owner, const QString& key, int hole, const QString& value,
                     const QString& reason, Advice advice = Advice::ChooseRounds);
    // The value v of hole of the round stored under key (as stored).
    static StoredValueError of_round(const QString& key, int hole, const QVariant& v);
    QString message(bool french) const;

private:
    Owner owner_;
    QString key_;
    int hole_;
    QString value_;
    Advice advice_;
};
