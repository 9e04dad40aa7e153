/*
 * Counts the statements a PostgreSQL or MariaDB test server ran for one session. For PostgreSQL,
 * the constructor has the superuser turn on statement logging for the test's database; start()
 * then notes the log's size, and the log lines after it that carry the session's backend process
 * id are its statements. For MariaDB, start() notes the session's Questions counter and
 * since_start() subtracts it. SQLite databases and unavailable servers get no setup.
 */
#include "tests/support/server_statements.h"

#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace testsupport {
namespace {

QString postgresql_log() {
    return qEnvironmentVariable("TEST_SERVERS_ODBC_DIR") + "/pg/server.log";
}

const char* const backend_query = "select pg_backend_pid()";

} // namespace

ServerStatements::ServerStatements(const ServerDatabase& db) : db_(db) {
    if (!db.available() || db.server() != QLatin1String("postgresql"))
        return;
    data::Connection admin(db.superuser_connection_string());
    admin.open();
    // A database setting takes effect only for sessions that open afterwards.
    admin.execute("alter database " + db.database() + " set log_statement = 'all'");
}

qlonglong ServerStatements::questions(data::Connection& connection) {
    return connection.query("show session status like 'Questions'").value(0).value(1).toLongLong();
}

void ServerStatements::start(data::Connection* connection) {
    if (db_.is_mariadb()) {
        questions_at_start_ = connection ? questions(*connection) : 0;
        return;
    }
    QFile log(postgresql_log());
    // Only lines written after this point are read later.
    log_offset_ = log.open(QIODevice::ReadOnly) ? log.size() : 0;
}

QStringList ServerStatements::texts_since_start(data::Connection& connection) {
    if (db_.is_mariadb())
        return {};
    // This query is the session's own and is filtered out of the texts below.
    const QString pid = connection.query(backend_query).value(0).value(0).toString();
    QFile log(postgresql_log());
    if (!log.open(QIODevice::ReadOnly) || !log.seek(log_offset_))
        throw std::runtime_error("cannot read the PostgreSQL test server's log");
    // Matches both plain statements and executions of prepared ones.
    static const QRegularExpression line(R"(\[(\d+)\] LOG:  (?:statement|execute [^:]*): (.*)$)");
    QStringList texts;
    for (const QByteArray& bytes : log.readAll().split('\n')) {
        const auto m = line.match(QString::fromUtf8(bytes));
        if (m.hasMatch() && m.captured(1) == pid && m.captured(2) != QLatin1String(backend_query))
            texts << m.captured(2);
    }
    return texts;
}

int ServerStatements::since_start(data::Connection& connection) {
    if (db_.is_mariadb())
        return int(questions(connection) - questions_at_start_ - 1);
    return int(texts_since_start(connection).size());
}

} // namespace testsupport
