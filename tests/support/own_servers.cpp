/*
 * Starts, stops and restarts a suite's own database servers by running the tools/test-servers
 * script, each run checked with QtTest so that a failure or a run longer than wait_limit_ms fails
 * the test. start() makes a fresh folder, has the script start the named servers there and then
 * points TEST_SERVERS_ODBC_DIR at it. The other methods pass that same folder to the script, so
 * they rely on start() having run first.
 */
#include "tests/support/own_servers.h"

#include "tests/support/wait_limit.h"

#include <QDir>
#include <QProcess>
#include <QtTest>
#include <cstdlib>

namespace testsupport {
namespace {

void run_tool(const QStringList& arguments) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(TEST_SOURCE_DIR "/tools/test-servers", arguments);
    QVERIFY2(tool.waitForFinished(wait_limit_ms), qPrintable(arguments.join(' ')));
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             tool.readAll().constData());
}

} // namespace

void OwnServers::start(const QStringList& servers) {
    // Servers of the suite's own run only where ./test's servers run; otherwise skip_reason is set
    // and folder_ stays empty.
    if (qEnvironmentVariableIsEmpty("TEST_SERVERS_ODBC_DIR")) {
        skip_reason = "No test servers: ./test starts them (tools/test-servers start FOLDER, "
                      "then TEST_SERVERS_ODBC_DIR=FOLDER, does it by hand); this suite then "
                      "starts servers of its own.";
        return;
    }
    // mkdtemp replaces the XXXXXX in place, so folder holds the real name afterwards.
    QByteArray folder = QDir::tempPath().toLocal8Bit() + "/servers.XXXXXX";
    if (!mkdtemp(folder.data()))
        QFAIL("no folder for the test servers");
    folder_ = QString::fromLocal8Bit(folder);
    run_tool(QStringList{"start", folder_} + servers);
    // Set only after the script has started the servers, so sessions made from now on in this
    // process and its children find them.
    qputenv("TEST_SERVERS_ODBC_DIR", folder);
}

// Does nothing when start() skipped, since folder_ is then empty.
void OwnServers::stop_all() {
    if (!folder_.isEmpty())
        run_tool({"stop", folder_});
}

void OwnServers::stop_server(const QString& server) {
    run_tool({"stop-server", folder_, server});
}

void OwnServers::start_server(const QString& server) {
    run_tool({"start-server", folder_, server});
}

} // namespace testsupport
