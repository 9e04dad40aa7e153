#include "platform/data/connection.h"

#include "platform/data/odbc_handles.h"
#include "platform/data/sql_analysis.h"
#include "platform/data/value_io.h"
#include "platform/text/conversions.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

namespace data {

Connection::~Connection() {
    close();
}

QString Connection::to_odbc_connection_string(const QString& text) {
    QMap<QString, QString> keys;
    for (const QString& part : text.split(';', Qt::SkipEmptyParts)) {
        int eq = part.indexOf('=');
        if (eq > 0)
            keys.insert(part.left(eq).trimmed().toLower(), part.mid(eq + 1).trimmed());
    }
    if (!keys.contains("provider"))
        return text;
    QString out;
    if (keys.contains("data source"))
        out += "DSN=" + keys.value("data source") + ";";
    if (keys.contains("user id"))
        out += "UID=" + keys.value("user id") + ";";
    if (keys.contains("password"))
        out += "PWD=" + keys.value("password") + ";";
    return out;
}

void Connection::open() {
    open(connection_string_);
}

void Connection::open(const QString& connection_string) {
    if (dbc_)
        throw DataError("Operation is not allowed when the object is open.");
    connection_string_ = connection_string;
    SQLHENV env = odbc_environment();
    SQLHDBC dbc = SQL_NULL_HDBC;
    odbc_check(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), SQL_HANDLE_ENV, env,
               "Allocating a connection");
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
    QByteArray text = to_odbc(to_odbc_connection_string(connection_string));
    SQLCHAR out[1024];
    SQLSMALLINT out_length = 0;
    SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                                    out, sizeof(out), &out_length, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        QString diag = odbc_diagnostics(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        if (diag.isEmpty())
            diag = "The connection could not be opened.";
        throw DataError(diag);
    }
    dbc_ = dbc;
    server_ = read_server_info(dbc);
    transaction_depth_ = 0;
    undo_.clear();
}

void Connection::close() {
    if (!dbc_)
        return;
    while (transaction_depth_ > 0) // every level, savepoints first
        rollback();
    SQLDisconnect(dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    dbc_ = nullptr;
    server_ = ServerInfo();
    mark_all_changed();
}

namespace {

// Prepares sql on stmt, binds params and runs it.
void run_prepared(Statement& stmt, const QString& sql, const QVariantList& params) {
    QByteArray text = to_odbc(sql);
    stmt.check(SQLPrepare(stmt.handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS),
               "Preparing a statement");
    std::vector<QByteArray> keep;
    std::vector<SQLLEN> indicators;
    bind_parameters(stmt.handle(), params, keep, indicators);
    stmt.check(SQLExecute(stmt.handle()), "Running a statement");
}

} // namespace

long long Connection::execute(const QString& sql, const QVariantList& params) {
    Statement stmt(dbc_);
    run_prepared(stmt, sql, params);
    SQLLEN count = -1;
    SQLRowCount(stmt.handle(), &count);
    bool is_query = false;
    QString table = sql::written_table(sql, is_query);
    if (!table.isEmpty())
        mark_changed(table);
    else if (!is_query)
        mark_all_changed();
    return count;
}

QList<QVariantList> Connection::query(const QString& sql, const QVariantList& params) {
    Statement stmt(dbc_);
    run_prepared(stmt, sql, params);
    return fetch_all(stmt.handle(), describe_columns(stmt.handle()));
}

void Connection::begin_transaction() {
    if (!dbc_)
        throw DataError("Operation is not allowed when the object is closed.");
    if (transaction_depth_ == 0)
        odbc_check(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                                     reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
                   SQL_HANDLE_DBC, dbc_, "Starting a transaction");
    else
        run_control(QString("savepoint level_%1").arg(transaction_depth_));
    ++transaction_depth_;
}

void Connection::run_control(const QString& sql) {
    Statement stmt(dbc_);
    QByteArray text = to_odbc(sql);
    stmt.check(SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS), sql);
}

void Connection::on_rollback(QObject* owner, std::function<void()> undo) {
    if (transaction_depth_ > 0)
        undo_.push_back({transaction_depth_, owner, std::move(undo)});
}

// Runs, newest first, the undo steps of the levels deeper than depth.
void Connection::undo_down_to(int depth) {
    while (!undo_.empty() && undo_.back().depth > depth) {
        Undo u = std::move(undo_.back());
        undo_.pop_back();
        if (u.owner)
            u.undo();
    }
}

void Connection::commit() {
    if (!dbc_ || transaction_depth_ == 0)
        return;
    if (transaction_depth_ > 1) {
        run_control(QString("release level_%1").arg(transaction_depth_ - 1));
        --transaction_depth_;
        for (Undo& u : undo_)
            u.depth = std::min(u.depth, transaction_depth_);
        return;
    }
    transaction_depth_ = 0;
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT);
    QString diag = SQL_SUCCEEDED(rc) ? QString() : odbc_diagnostics(SQL_HANDLE_DBC, dbc_);
    if (!SQL_SUCCEEDED(rc))
        SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
    SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                      0);
    if (!SQL_SUCCEEDED(rc)) {
        mark_all_changed();
        undo_down_to(0);
        throw DataError(diag.isEmpty() ? "The transaction could not be committed." : diag);
    }
    undo_.clear();
}

void Connection::rollback() {
    if (!dbc_ || transaction_depth_ == 0)
        return;
    mark_all_changed();
    if (transaction_depth_ > 1) {
        const int level = --transaction_depth_;
        try {
            run_control(QString("rollback to level_%1").arg(level));
            run_control(QString("release level_%1").arg(level));
            undo_down_to(level);
            return;
        } catch (const DataError&) {
            // The savepoint is gone with the whole transaction: end it all.
        }
    }
    transaction_depth_ = 0;
    SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
    SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                      0);
    undo_down_to(0);
}

quint64 Connection::data_version() {
    try {
        // Run directly: under another writer's lock the driver waits once.
        Statement stmt(dbc_);
        SQLCHAR sql[] = "pragma data_version";
        stmt.check(SQLExecDirect(stmt.handle(), sql, SQL_NTS), "Reading the data version");
        auto rows = fetch_all(stmt.handle(), describe_columns(stmt.handle()));
        if (!rows.isEmpty())
            data_version_ = rows[0].value(0).toULongLong();
    } catch (const DataError&) {
        // Locked by another writer now: its change shows on a later call.
    }
    return data_version_;
}

quint64 Connection::table_version(const QString& table) const {
    return global_version_ + versions_.value(table.toLower(), 0);
}

void Connection::mark_changed(const QString& table) {
    ++versions_[table.toLower()];
}

void Connection::mark_all_changed() {
    ++global_version_;
}

void bind_parameters(SQLHSTMT stmt, const QVariantList& params, std::vector<QByteArray>& keep,
                     std::vector<SQLLEN>& indicators) {
    keep.clear();
    keep.resize(params.size());
    indicators.assign(params.size(), 0);
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        SQLUSMALLINT n = SQLUSMALLINT(i + 1);
        SQLRETURN rc;
        if (v.isNull()) {
            indicators[i] = SQL_NULL_DATA;
            rc = SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr,
                                  0, &indicators[i]);
        } else {
            // Numbers go as 8-byte values kept alive in keep[i].
            auto bind_fixed = [&](SQLSMALLINT c_type, SQLSMALLINT sql_type, const void* value) {
                keep[i] = QByteArray(static_cast<const char*>(value), 8);
                return SQLBindParameter(stmt, n, SQL_PARAM_INPUT, c_type, sql_type, 0, 0,
                                        keep[i].data(), 0, &indicators[i]);
            };
            const bool whole = v.typeId() == QMetaType::Bool || text::is_integral_type(v);
            const bool real = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
            if (whole) {
                SQLBIGINT value = v.toLongLong();
                rc = bind_fixed(SQL_C_SBIGINT, SQL_BIGINT, &value);
            } else if (real) {
                double value = v.toDouble();
                rc = bind_fixed(SQL_C_DOUBLE, SQL_DOUBLE, &value);
            } else {
                QString s;
                if (v.typeId() == QMetaType::QDateTime)
                    s = v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
                else if (v.typeId() == QMetaType::QDate)
                    s = v.toDate().toString("yyyy-MM-dd");
                else
                    s = v.toString();
                keep[i] = to_odbc(s);
                indicators[i] = keep[i].size();
                rc = SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                      std::max<SQLULEN>(1, keep[i].size()), 0, keep[i].data(),
                                      keep[i].size(), &indicators[i]);
            }
        }
        odbc_check(rc, SQL_HANDLE_STMT, stmt, "Binding a parameter");
    }
}

QString quote_identifier(const QString& name) {
    QString s = name;
    return '"' + s.replace('"', "\"\"") + '"';
}

QString unquote_identifier(QString name) {
    if (name.size() >= 2 && ((name.startsWith('"') && name.endsWith('"')) ||
                             (name.startsWith('[') && name.endsWith(']')) ||
                             (name.startsWith('`') && name.endsWith('`'))))
        name = name.mid(1, name.size() - 2).replace("\"\"", "\"");
    return name;
}

QString quote_literal(const QString& text) {
    QString s = text;
    return '\'' + s.replace('\'', "''") + '\'';
}

} // namespace data
