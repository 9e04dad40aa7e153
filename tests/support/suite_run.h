#pragma once

namespace testsupport {

// Called first thing by every suite's main (guarded_test_main.h): what the
// suite leaves goes with it however it ends (its own end, a failure, a
// time-out's kill, SIGKILL). The suite gets a temporary folder of its own
// under /tmp, or the folder TEEBOOK_TEST_RUNS_DIR names (TMPDIR names it, so
// every temporary folder and file of the suite, and of the programs it
// starts, lands there; a short path, which the servers' own users can
// reach, since their sockets are made there), every process it
// starts carries its mark (TEEBOOK_TEST_RUN, the folder), and a watcher in a
// session of its own (tests/support/suite-watcher) waits for the suite's
// process to be gone: it then stops the database servers started under the
// folder, ends every process still marked, and removes the folder. A process
// of a suite that a suite started (a test run again alone, the other
// program) is watched with it. Does nothing when called again.
void watch_suite_run();

} // namespace testsupport
