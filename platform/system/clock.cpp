#include "platform/system/clock.h"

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
} // namespace clock_seam
