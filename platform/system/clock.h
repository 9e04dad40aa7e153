#pragma once
#include <QDateTime>
#include <optional>

// The current date and time of both programs; tests fix it.
namespace clock_seam {
QDateTime now();
QDate today();
void set_fixed(const std::optional<QDateTime>& when); // nullopt: the real clock again
// Milliseconds of a steady clock, to pace work by; with a fixed time, that
// time's milliseconds since the epoch.
qint64 steady_ms();
} // namespace clock_seam
