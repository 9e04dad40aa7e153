#pragma once
// The statements a database server ran, as its own log tells them: what the
// program and its driver asked of the server, counted from outside.
//   PostgreSQL: the server's log with log_statement = all (set for the
//     database measured): each "statement:" (a simple query) and each
//     "execute" (an extended-protocol execution) is one; parse and bind are
//     not logged.
//   MariaDB: the general query log: each "Query" and each "Execute" is one;
//     "Prepare", "Close stmt", "Connect" and "Quit" are not counted.
#include <QString>
#include <QStringList>

namespace bench_support {

class StatementLog {
public:
    enum class Server { PostgreSQL, MariaDB };
    StatementLog(Server server, QString file) : server_(server), file_(std::move(file)) {}

    // From now on: what follows in the log is counted.
    void mark();
    // The statements logged since the last mark, each as the log gives it
    // (the first line of its text).
    QStringList since_mark() const;

private:
    Server server_;
    QString file_;
    qint64 offset_ = 0;
};

} // namespace bench_support
