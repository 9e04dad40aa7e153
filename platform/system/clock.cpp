/*
 * Gives the real clock unless set_fixed has stored a time; while one is stored, now, today and
 * steady_ms all read that time instead.
 */
#include "platform/system/clock.h"

#include <chrono>

namespace clock_seam {
namespace {
std::optional<QDateTime>& fixed() {
    static std::optional<QDateTime> value;
    return value;
}
} // namespace

QDateTime now() {
    return fixed() ? *fixed() : QDateTime::currentDateTime();
}
QDate today() {
    return now().date();
}
void set_fixed(const std::optional<QDateTime>& when) {
    fixed() = when;
}
qint64 steady_ms() {
    // A fixed time stands still, so work paced by steady_ms sees no time pass.
    if (fixed())
        return fixed()->toMSecsSinceEpoch();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace clock_seam
