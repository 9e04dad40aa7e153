#pragma once
#include "platform/system/app_error.h"

#include <QString>

// A run-time error with the number, description and source that the error
// reporter shows, and the last system error code seen when it was raised.
namespace sys {

class RuntimeError : public Error {
public:
    RuntimeError(int number, const QString& description, const QString& source = {},
                 int last_system_error = 0)
        : Error(description), number_(number), source_(source),
          last_system_error_(last_system_error) {}
    int number() const { return number_; }
    const QString& source() const { return source_; }
    int last_system_error() const { return last_system_error_; }

private:
    int number_;
    QString source_;
    int last_system_error_;
};

// The numbers used for the common run-time errors.
namespace errors {
inline constexpr int invalid_argument = 5; // "Invalid procedure call or argument"
inline constexpr int overflow = 6;         // "Overflow"
inline constexpr int subscript = 9;        // "Subscript out of range"
inline constexpr int file_not_found = 53;  // "File not found"
inline constexpr int entry_point = 453;    // "Can't find DLL entry point"
inline constexpr int data_access = 3146;   // "ODBC--call failed."
} // namespace errors

} // namespace sys
