#pragma once
#include <QString>
#include <stdexcept>

namespace data {

// A failing data-access operation. what() and description() carry the
// driver's diagnostic text (or ours where the layer itself refuses).
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& description, const QString& sql_state = {})
        : std::runtime_error(description.toStdString()), description_(description),
          sql_state_(sql_state) {}
    const QString& description() const { return description_; }
    const QString& sql_state() const { return sql_state_; }

private:
    QString description_;
    QString sql_state_;
};

} // namespace data
