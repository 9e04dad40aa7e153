#pragma once

namespace testsupport {

// How long a test waits for an event it needs (a process that ends, a file
// that appears, a window shown, a signal) before it gives up. A test never
// bounds how soon the event comes: this limit only stops a hang, and is long
// enough for a machine crowded far beyond its cores. It stays under the
// suite's own time-out, so a hang is reported by the wait that hangs; Qt's
// QTRY_ waits check on for twice their limit before they fail.
constexpr int wait_limit_ms = 2 * 60 * 1000;

} // namespace testsupport
