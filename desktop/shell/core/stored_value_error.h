#pragma once
#include "platform/system/app_error.h"

#include <QString>

// A value stored by another program that no count can hold (beyond 32 bits,
// or no number at all): it names the round (or course) and the hole it was
// read for, in the window's language.
class StoredValueError : public sys::Error {
public:
    enum class Owner { Round, Course };
    // key: the round (its date and time as shown) or the course code; value: the stored value as
    // text; reason: the conversion's own word ("Overflow", "Type mismatch"), kept in description()
    // only.
    StoredValueError(Owner owner, const QString& key, int hole, const QString& value,
                     const QString& reason);
    QString message(bool french) const;

private:
    Owner owner_;
    QString key_;
    int hole_;
    QString value_;
};
