#pragma once
#include "platform/system/app_error.h"

#include <QString>
#include <stdexcept>

namespace text {

// A value that cannot become the type asked for: "Type mismatch", "Overflow"
// or "Invalid use of Null". description() is the text shown to the user.
class ConversionError : public sys::Error {
public:
    using sys::Error::Error;

    static ConversionError type_mismatch() { return ConversionError("Type mismatch"); }
    static ConversionError overflow() { return ConversionError("Overflow"); }
    static ConversionError invalid_null() { return ConversionError("Invalid use of Null"); }
};

} // namespace text
