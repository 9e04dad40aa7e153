#pragma once
#include "platform/system/app_error.h"

#include <QString>

namespace data {

// A failing data-access operation. what() and description() carry the
// driver's diagnostic text (or ours where the layer itself refuses).
class DataError : public sys::Error {
public:
    // The SQLSTATEs of a write that another program's change refused: the
    // row was changed since it was read (nothing written, the recordset now
    // holds the row as stored), or removed.
    static constexpr const char* row_changed_state = "01001";
    static constexpr const char* row_removed_state = "01S03";

    explicit DataError(const QString& description, const QString& sql_state = {})
        : sys::Error(description), description_(description), sql_state_(sql_state) {}
    const QString& description() const { return description_; }
    const QString& sql_state() const { return sql_state_; }
    bool row_changed() const { return sql_state_ == QLatin1String(row_changed_state); }
    bool row_removed() const { return sql_state_ == QLatin1String(row_removed_state); }

private:
    QString description_;
    QString sql_state_;
};

} // namespace data
