#pragma once
#include "tests/support/wait_limit.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>

namespace testsupport {

// Another program on a database file: an sqlite3 process that runs
// statements when told and keeps whatever they hold (a transaction, a lock)
// until it ends.
class SqliteProcess {
public:
    explicit SqliteProcess(const QString& db) {
        process_.start("sqlite3", {db});
        process_.waitForStarted(wait_limit_ms);
    }
    ~SqliteProcess() {
        process_.closeWriteChannel();
        process_.waitForFinished(wait_limit_ms);
    }
    SqliteProcess(const SqliteProcess&) = delete;
    SqliteProcess& operator=(const SqliteProcess&) = delete;

    // Runs sql and waits until the process has run it (the limit only
    // guards against a process that never answers); false when it failed.
    bool run(const QString& sql) {
        process_.write((sql + "\n.print done\n").toUtf8());
        QByteArray seen;
        const QDeadlineTimer guard(wait_limit_ms);
        while (!seen.contains("done") && !guard.hasExpired() &&
               process_.state() == QProcess::Running) {
            process_.waitForReadyRead(200);
            seen += process_.readAll();
        }
        return seen.contains("done") && !seen.contains("Error");
    }

private:
    QProcess process_;
};

} // namespace testsupport
