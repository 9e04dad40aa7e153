#pragma once
// The statements a test server ran for one connection, as the server itself
// counts them, outside the layer under test: PostgreSQL's own log
// (log_statement = all, set by its superuser for the test's database, which
// logs every session that opens on it from then on; a session's lines are
// told apart by its process), MariaDB's count of the statements of a session
// (Questions). Neither counts parse and bind, prepare or close.
#include "platform/data/connection.h"
#include "tests/support/server_database.h"

#include <QStringList>

namespace testsupport {

class ServerStatements {
public:
    // db's sessions that open from now on are counted.
    explicit ServerStatements(const ServerDatabase& db);

    // Counting starts: on connection, or on the session of the next one to
    // open (nullptr).
    void start(data::Connection* connection = nullptr);
    // The statements of connection's session since start(); what is asked
    // here to count them is left out.
    int since_start(data::Connection& connection);
    // PostgreSQL: their texts, as logged (MariaDB tells no texts).
    QStringList texts_since_start(data::Connection& connection);

private:
    qlonglong questions(data::Connection& connection);

    const ServerDatabase& db_;
    qint64 log_offset_ = 0;
    qlonglong questions_at_start_ = 0; // MariaDB: the session's count, asking included
};

} // namespace testsupport
