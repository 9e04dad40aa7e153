/*
 * Keeps a process-wide count of statements that failed waiting for a lock, and recognises SQLite's
 * busy time-out by its message text.
 */
#include "platform/data/lock_wait.h"

namespace data::lock_wait {
namespace {

quint64 waits_ = 0;

} // namespace

quint64 waits() {
    return waits_;
}

void count_wait() {
    ++waits_;
}

bool is_busy(const QString& description) {
    return description.contains(QLatin1String("database is locked"), Qt::CaseInsensitive) ||
           description.contains(QLatin1String("database table is locked"), Qt::CaseInsensitive);
}

} // namespace data::lock_wait
