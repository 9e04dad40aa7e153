/*
 * Runs the make-default-database script under a HOME and ODBC files of the test's own. It waits a
 * bounded time and reports whether the script exited normally with code 0, along with its combined
 * output.
 */
#include "tests/support/default_database_script.h"
#include "tests/support/wait_limit.h"

#include <QProcess>

namespace testsupport {

ScriptResult run_default_database_script(const ScriptSetting& setting) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", setting.home);
    env.remove("XDG_DATA_HOME");
    env.insert("ODBCSYSINI", setting.system_folder);
    env.insert("ODBCINI", setting.user_ini);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString(TEST_SOURCE_DIR) + "/tools/make-default-database", {});
    ScriptResult result;
    // On timeout the result keeps `ok` false and empty output.
    if (!p.waitForFinished(testsupport::wait_limit_ms))
        return result;
    result.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    result.output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return result;
}

} // namespace testsupport
