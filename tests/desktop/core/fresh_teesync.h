#pragma once
// The core suites' TeeSync: one data source for the whole suite (unixODBC
// reads its configuration once per process), a fresh copy of its database for
// each test, with Connection1 open on it.
#include "desktop/shell/core/DataEnvironment1.h"
#include "tests/support/temp_odbc.h"

#include <memory>

namespace testsupport {

inline void open_fresh_teesync(std::unique_ptr<TeeSyncDatabase>& db) {
    reset_DataEnvironment1();
    make_or_restore(db);
    DataEnvironment1().Connection1.open();
}

} // namespace testsupport
