#pragma once
#include <QDateTime>
#include <optional>

// The current date and time of both programs; tests fix it.
namespace clock_seam {
QDateTime now();
QDate today();
void set_fixed(const std::optional<QDateTime>& when); // nullopt: the real clock again
} // namespace clock_seam
