#pragma once
// unixODBC reads its data sources once per process: a test row that needs a
// data source of its own runs again, alone, in a fresh process.
#include "tests/support/wait_limit.h"

#include <QProcess>
#include <QtTest>

namespace testsupport {

// Runs the current row of the test function again in a process of its own,
// with the environment variable set (the row tells by it that it runs
// there); the row passes when that process passes.
inline void run_row_in_own_process(const char* variable) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variable, "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QString(QTest::currentTestFunction()) + ':' + QTest::currentDataTag()});
    QVERIFY(child.waitForFinished(testsupport::wait_limit_ms));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAllStandardOutput().constData());
}

} // namespace testsupport
