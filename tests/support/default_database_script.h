#pragma once
#include <QString>

namespace testsupport {

// The folders and files tools/make-default-database runs with: its own HOME
// (the default database lands in HOME/.local/share/Teebook_International),
// ODBCSYSINI and ODBCINI.
struct ScriptSetting {
    QString home;
    QString system_folder; // ODBCSYSINI
    QString user_ini;      // ODBCINI

    QString default_database() const {
        return home + "/.local/share/Teebook_International/TeeSync.db";
    }
};

struct ScriptResult {
    bool ok = false; // ended normally with exit code 0
    QString output;  // standard output, then standard error
};

// Runs tools/make-default-database (the script ./run calls) with that setting.
ScriptResult run_default_database_script(const ScriptSetting& setting);

} // namespace testsupport
