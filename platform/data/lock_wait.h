#pragma once
#include <QString>
#include <QtGlobal>

// One wait for another program's lock per action. An action of the program
// (a save, a list, a statistic, with the checks that come before it and what
// puts things back after a failure) runs several statements, some of them
// in event handlers of their own (a box left, then the button pressed).
// Once one of them has waited out the data source's time-out and found the
// database still locked, the others do not wait for that lock again for as
// long as one time-out (Connection::OneLockWait).
namespace data::lock_wait {

// The number of statements that waited for another program's lock and
// failed, since the program started.
quint64 waits();
void count_wait();

// Whether a failure's text is SQLite's busy time-out.
bool is_busy(const QString& description);

} // namespace data::lock_wait
