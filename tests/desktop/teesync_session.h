#pragma once
// Shared by the window tests: a fresh TeeSync database for each test with
// Connection1 open and the dialog seam in test mode, and reads of its rows.
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <memory>

namespace teesync_session {

// One data source for the whole test class (unixODBC reads its configuration
// once per process); each test starts on a fresh copy of the database.
class TeeSyncSession {
public:
    void start() {
        testsupport::use_test_seam();
        Main_module::reset_globals();
        reset_DataEnvironment1();
        if (!db_)
            db_ = std::make_unique<testsupport::TeeSyncDatabase>();
        else
            db_->restore_fresh();
        DataEnvironment1().Connection1.open();
    }
    // After the test's windows are unloaded.
    void stop() {
        reset_DataEnvironment1();
        Main_module::reset_globals();
        ui::seam::clear();
    }
    QString database() const { return db_->database(); }

private:
    std::unique_ptr<testsupport::TeeSyncDatabase> db_;
};

inline data::Connection& connection() {
    return DataEnvironment1().Connection1;
}

inline QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}) {
    return connection().query(sql, params);
}

inline int count(const QString& table) {
    return rows("select count(*) from " + table).at(0).at(0).toInt();
}

} // namespace teesync_session
