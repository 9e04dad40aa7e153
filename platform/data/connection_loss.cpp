#include "platform/data/connection_loss.h"

#include "platform/data/connection.h"
#include "platform/data/odbc_handles.h"
#include "platform/data/value_io.h"

#include <QStringList>

namespace data {

bool is_connection_lost(const QString& sql_state, const QString& description) {
    // 08xxx: the link broke (08S01), there is no connection (08003), or none
    // could be made (08001, 08004).
    if (sql_state.startsWith(QLatin1String("08")))
        return true;
    // PostgreSQL ended the session: a fast shutdown or pg_terminate_backend
    // (57P01), a crash (57P02), a server starting up or shutting down (57P03).
    if (sql_state == QLatin1String("57P01") || sql_state == QLatin1String("57P02") ||
        sql_state == QLatin1String("57P03"))
        return true;
    static const QStringList texts = {
        // psqlODBC and libpq
        "connection has been lost",
        "terminating connection",
        "server closed the connection unexpectedly",
        "could not receive data from server",
        "could not send data to server",
        "no connection to the server",
        "the database system is shutting down",
        "the database system is starting up",
        // MariaDB Connector/ODBC (states HY000 and HY001 for most of them)
        "server has gone away",
        "lost connection",
        "connection was killed",
        "can't connect to",
        "connection not open",
        "broken pipe",
        "connection reset",
        "connection refused",
    };
    for (const QString& text : texts)
        if (description.contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

// Asks the server for its data version (PostgreSQL; nothing on another
// server), to learn whether the connection still reaches it: an action
// begins, and the answer stands for it (data_version). False only when the
// driver says the connection is lost.
bool Connection::answers() {
    try {
        Statement stmt(dbc_);
        QByteArray text(server_.is_postgresql() ? postgresql_version_sql : "select 1");
        stmt.check(SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS),
                   "Asking the server");
        note_action_version(fetch_all(stmt.handle(), describe_columns(stmt.handle(), server_)));
    } catch (const DataError& e) {
        if (is_connection_lost(e))
            return false;
        throw;
    }
    return true;
}

void Connection::reconnect_if_lost() {
    if (!dbc_ || server_.is_sqlite() || transaction_depth_ > 0 || answers())
        return;
    // The lost connection is kept until a new one stands: until then every
    // statement fails as lost, and the next call tries again.
    SQLHDBC lost = dbc_;
    const ServerInfo server = server_;
    const QString driver_text = driver_text_;
    dbc_ = nullptr;
    try {
        open(connection_string_);
    } catch (const DataError& e) {
        dbc_ = lost;
        server_ = server;
        driver_text_ = driver_text;
        throw ServerNotAnswering(DataError(e.description(), e.sql_state()));
    }
    SQLDisconnect(lost);
    forget_failed_statements(lost);
    SQLFreeHandle(SQL_HANDLE_DBC, lost);
    // Another session may have changed anything meanwhile: every recordset
    // that follows changes reads again at its next step.
    forget_schema();
    mark_all_changed();
}

} // namespace data
