#pragma once
#include <QString>
#include <stdexcept>

namespace text {

// A value that cannot become the type asked for: "Type mismatch", "Overflow"
// or "Invalid use of Null". description() is the text shown to the user.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

    static ConversionError type_mismatch() { return ConversionError("Type mismatch"); }
    static ConversionError overflow() { return ConversionError("Overflow"); }
    static ConversionError invalid_null() { return ConversionError("Invalid use of Null"); }

private:
    QString description_;
};

} // namespace text
