#pragma once

namespace testsupport {

// How long a test waits for an event it needs (a process that ends, a file
// that appears, a window shown, a server started, a signal) before it gives
// up. A test never bounds how soon the event comes: this limit only stops a
// hang. The slowest step waited for, a database server's first start, takes
// seconds on a quiet machine and a minute or two beside 15 busy processes
// per core; the limit is several times that. It stays under the suite's own
// time-out (tests/CMakeLists.txt, 30 minutes), so a hang is reported by the
// wait that hangs; Qt's QTRY_ waits check on for twice their limit before
// they fail.
constexpr int wait_limit_ms = 10 * 60 * 1000;

} // namespace testsupport
