#pragma once
#include "platform/system/app_error.h"

#include <QString>

namespace data {

// A failing data-access operation. what() and description() carry the
// driver's diagnostic text (or ours where the layer itself refuses).
class DataError : public sys::Error {
public:
    explicit DataError(const QString& description, const QString& sql_state = {})
        : sys::Error(description), description_(description), sql_state_(sql_state) {}
    const QString& description() const { return description_; }
    const QString& sql_state() const { return sql_state_; }

private:
    QString description_;
    QString sql_state_;
};

} // namespace data
