#pragma once
#include <QString>
#include <exception>
#include <stdexcept>

// The base of both programs' own errors (data access, conversions, the PDB
// writer, run-time errors): description() is the text shown to the user,
// what() the same text for logs. A guard catches this once for all of them.
namespace sys {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

private:
    QString description_;
};

// The text to show for any exception: description() for our own errors,
// what() for others.
inline QString description_of(const std::exception& e) {
    if (auto* own = dynamic_cast<const Error*>(&e))
        return own->description();
    return QString::fromLocal8Bit(e.what());
}

} // namespace sys
