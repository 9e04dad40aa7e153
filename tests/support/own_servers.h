#pragma once
#include <QString>
#include <QStringList>

namespace testsupport {

// Database servers of a suite's own (tools/test-servers), in a folder of
// its own under the suite's temporary folder, for a suite that stops and
// starts them: the test servers of ./test are never stopped. They go with
// the suite however it ends (suite_run.h). Only where ./test's servers run
// (TEST_SERVERS_ODBC_DIR set), which tells that this machine can run them.
class OwnServers {
public:
    // Empty once the servers run.
    QString skip_reason;

    // Starts the servers named (postgresql, mariadb, mariadb-teesync) and
    // points TEST_SERVERS_ODBC_DIR at their folder, where the suite's
    // sessions find them.
    void start(const QStringList& servers);
    void stop_all();
    // Stops one as its administrator does (PostgreSQL: a fast shutdown),
    // keeping its data; starts it again.
    void stop_server(const QString& server);
    void start_server(const QString& server);
    QString folder() const { return folder_; }

private:
    QString folder_;
};

} // namespace testsupport
