#include "platform/data/connection.h"

#include "platform/data/catalog.h"
#include "platform/data/data_access.h"
#include "platform/data/lock_wait.h"
#include "platform/data/odbc_handles.h"
#include "platform/data/sql_analysis.h"
#include "platform/data/value_io.h"
#include "platform/text/conversions.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <atomic>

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

namespace {

const QRegularExpression& step_api_attribute() {
    static const QRegularExpression attribute(R"((^|;)\s*StepAPI\s*=\s*([^;]*))",
                                              QRegularExpression::CaseInsensitiveOption);
    return attribute;
}

// Whether the connection runs every statement step by step: true on a driver
// other than SQLite's, which always hands rows over as it reads them.
bool steps_through_results(SQLHDBC dbc, const QString& driver_text) {
    return !read_server_info(dbc).is_sqlite() ||
           step_api_attribute().match(driver_text).captured(2).trimmed() == QLatin1String("1");
}

// The connection text with SQLite's step mode asked for in place of any
// StepAPI it names.
QString with_step_mode(QString text) {
    text.replace(step_api_attribute(), QStringLiteral("\\1"));
    if (!text.isEmpty() && !text.endsWith(';'))
        text += ';';
    return text + QStringLiteral("StepAPI=1;");
}

const QRegularExpression& timeout_attribute() {
    static const QRegularExpression attribute(R"((^|;)\s*Timeout\s*=\s*([^;]*))",
                                              QRegularExpression::CaseInsensitiveOption);
    return attribute;
}

// The wait for another program's lock, in ms, that a driver's text of a
// connection names.
int driver_timeout(const QString& driver_text) {
    return timeout_attribute().match(driver_text).captured(2).trimmed().toInt();
}

// The connection text with a wait of 1 ms in place of any Timeout it names.
QString with_own_wait_off(QString text) {
    text.replace(timeout_attribute(), QStringLiteral("\\1"));
    if (!text.isEmpty() && !text.endsWith(';'))
        text += ';';
    return text + QStringLiteral("Timeout=1;");
}

} // namespace

void Connection::open() {
    open(connection_string_);
}

namespace {

// The value of keyword (any of names) in an ODBC connection text; empty when
// it has none.
QString connection_keyword(const QString& text, std::initializer_list<const char*> names) {
    for (const QString& part : text.split(';', Qt::SkipEmptyParts)) {
        const int eq = part.indexOf('=');
        for (const char* name : names)
            if (eq > 0 &&
                part.left(eq).trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return part.mid(eq + 1).trimmed();
    }
    return {};
}

// Connects dbc by text; out receives the driver's text of the connection.
void driver_connect(SQLHDBC dbc, const QString& text, QString& out) {
    QByteArray in = to_odbc(text);
    SQLCHAR buffer[1024];
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(in.data()), SQL_NTS,
                                    buffer, sizeof(buffer), &length, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        QString diag = odbc_diagnostics(SQL_HANDLE_DBC, dbc);
        const QString state = odbc_state(SQL_HANDLE_DBC, dbc);
        if (diag.isEmpty())
            diag = "The connection could not be opened.";
        throw DataError(diag, state);
    }
    out = from_odbc(reinterpret_cast<const char*>(buffer),
                    std::clamp<qsizetype>(length, 0, sizeof(buffer) - 1));
}

// The text without the parts that set one of names.
QString without_keyword(const QString& text, std::initializer_list<const char*> names) {
    QStringList parts;
    for (const QString& part : text.split(';', Qt::SkipEmptyParts))
        if (connection_keyword(part, names).isEmpty())
            parts << part;
    return parts.join(';');
}

// The connection text with what this layer asks of the drivers, all in the
// one text, so that a connection is made once (which driver answers is known
// only once connected; each reads its own keywords and leaves the others'):
// - MariaDB counts only the rows an update changed: an update that stores
//   the values a row holds already would read as a row lost. It is asked to
//   count the rows matched: the driver's option flag 2, added to the options
//   of the connection text (those of a data source are not read: asking the
//   installer library for them would change how the driver manager reads its
//   files).
// - psqlODBC sets a savepoint before every statement inside a transaction
//   and releases it after (its rollback level 2), two more round trips to
//   the server for each. It is asked for level 0: a failed statement leaves
//   the transaction to the program, which rolls it back (a Transaction does
//   as it leaves, a nested one back to its own savepoint) and never commits
//   it (commit() refuses a transaction in which a statement failed).
QString with_driver_settings(const QString& text) {
    constexpr qulonglong found_rows = 2;
    const qulonglong options = connection_keyword(text, {"OPTION", "OPTIONS"}).toULongLong();
    QString out = without_keyword(text, {"OPTION", "OPTIONS", "Protocol", "A1"});
    if (!out.isEmpty())
        out += ';';
    return out + "OPTION=" + QString::number(options | found_rows) + ";Protocol=7.4-0;";
}

} // namespace

void Connection::open(const QString& connection_string) {
    if (dbc_)
        throw DataError("Operation is not allowed when the object is open.");
    connection_string_ = connection_string;
    SQLHENV env = odbc_environment();
    SQLHDBC dbc = SQL_NULL_HDBC;
    odbc_check(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), SQL_HANDLE_ENV, env,
               "Allocating a connection");
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
    const QString text = with_driver_settings(to_odbc_connection_string(connection_string));
    QString out;
    int sqlite_wait_ms = 0;
    try {
        driver_connect(dbc, text, out);
        server_ = read_server_info(dbc);
        // SQLite's driver builds each whole result in memory before the first
        // row unless it is asked to step through it, and it tries a statement
        // that writes or has parameters again, waiting out the data source's
        // time-out once more by itself, when another program's lock refused
        // it. Whatever the data source says, it is asked to step through
        // results and to wait 1 ms by itself (it then tries such a statement
        // once more, after 10 ms): the waits for another program's lock are
        // SQLite's own, one at a time (OneLockWait), of the time-out the data
        // source names.
        if (server_.is_sqlite()) {
            sqlite_wait_ms = driver_timeout(out);
            const bool own_wait_off = sqlite_wait_ms <= 1;
            if (!steps_through_results(dbc, out) || !own_wait_off) {
                SQLDisconnect(dbc);
                driver_connect(dbc, with_step_mode(own_wait_off ? text : with_own_wait_off(text)),
                               out);
            }
        }
        driver_text_ = out;
    } catch (const DataError&) {
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        server_ = ServerInfo();
        throw;
    }
    dbc_ = dbc;
    // (Each driver asks questions of its own as it connects, which no
    // setting leaves out: psqlODBC its session settings and the server's
    // large-object type, MariaDB's driver four session settings.)
    // PostgreSQL waits for another session's lock for as long as it is held:
    // a program would hang while another one keeps a transaction open. It
    // waits as long as the default SQLite data source does, then the
    // statement fails as locked.
    if (server_.is_postgresql())
        run_quietly("SET lock_timeout = 5000");
    // MariaDB would wait 50 s for a row another session holds, a year for
    // a table it alters: 5 s as well.
    if (server_.is_mariadb())
        run_quietly("SET SESSION innodb_lock_wait_timeout = 5, SESSION lock_wait_timeout = 5");
    sqlite_wait_ms_ = sqlite_wait_ms;
    sqlite_wait_set_ = -1;
    spent_.invalidate();
    if (sqlite_wait_ms_ > 0)
        set_sqlite_wait(sqlite_wait_ms_);
    transaction_depth_ = 0;
    transaction_lost_ = false;
    undo_.clear();
}

void Connection::close() {
    if (!dbc_)
        return;
    while (transaction_depth_ > 0) // every level, savepoints first
        rollback();
    SQLDisconnect(dbc_);
    forget_failed_statements(dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    dbc_ = nullptr;
    server_ = ServerInfo();
    driver_text_.clear();
    sqlite_wait_ms_ = 0;
    sqlite_wait_set_ = -1;
    forget_schema();
    version_read_.invalidate();
    mark_all_changed();
}

// Every wait for another program's lock is SQLite's own (the driver's is
// 1 ms, see open()): the statement that waits is given the data source's
// time-out, half of it each time for a statement that writes or has
// parameters, which the driver tries twice. Once a statement has waited and
// failed, SQLite waits for none during one time-out (the rest of the
// action): each statement then finds out at once whether the lock is still
// held, and runs when it is gone.
Connection::OneLockWait::OneLockWait(Connection& connection, bool driver_waits)
    : connection_(connection) {
    if (connection_.sqlite_wait_ms_ <= 0)
        return;
    const int wait = connection_.sqlite_wait_between();
    connection_.set_sqlite_wait(driver_waits ? (wait + 1) / 2 : wait);
    waits_ = wait > 0;
}

Connection::OneLockWait::~OneLockWait() {
    if (connection_.sqlite_wait_ms_ > 0)
        connection_.set_sqlite_wait(connection_.sqlite_wait_between());
}

void Connection::OneLockWait::failed(const DataError& e) {
    connection_.note_lock_failure(e, waits_);
}

void Connection::fetch_failed(const DataError& e) {
    note_lock_failure(e, sqlite_wait_set_ != 0);
}

void Connection::note_lock_failure(const DataError& e, bool waited) {
    // A statement that failed at once leaves the wait spent as it stands.
    if (sqlite_wait_ms_ <= 0 || !waited || !lock_wait::is_busy(e.description()))
        return;
    lock_wait::count_wait();
    spent_.start();
}

bool Connection::wait_spent() const {
    return spent_.isValid() && !spent_.hasExpired(sqlite_wait_ms_);
}

int Connection::sqlite_wait_between() const {
    return wait_spent() ? 0 : sqlite_wait_ms_;
}

void Connection::set_sqlite_wait(int ms) {
    if (ms == sqlite_wait_set_)
        return;
    if (run_quietly(QByteArray("pragma busy_timeout = " + QByteArray::number(ms)).constData()))
        sqlite_wait_set_ = ms;
}

namespace {

// Binds params to sql on stmt and runs it. On a database server the
// statement runs directly: prepared first, it would cost MariaDB's driver a
// round trip of its own to prepare it, and psqlODBC one more to free the
// server's plan of it. SQLite's driver is given it prepared.
void run_prepared(Statement& stmt, const ServerInfo& server, const QString& sql,
                  const QVariantList& params) {
    QByteArray text = to_odbc(sql);
    if (server.is_sqlite())
        stmt.check(SQLPrepare(stmt.handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS),
                   "Preparing a statement");
    std::vector<QByteArray> keep;
    std::vector<SQLLEN> indicators;
    bind_parameters(stmt.handle(), server, params, keep, indicators);
    if (server.is_sqlite())
        stmt.check(SQLExecute(stmt.handle()), "Running a statement");
    else
        stmt.check(SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS),
                   "Running a statement");
}

} // namespace

long long Connection::execute(const QString& sql, const QVariantList& params) {
    bool is_query = false;
    const QString table = sql::written_table(sql, is_query);
    if (!is_query && before_write_)
        before_write_(sql);
    Statement stmt(dbc_);
    try {
        OneLockWait wait(*this, !is_query || !params.isEmpty());
        try {
            run_prepared(stmt, server_, sql, params);
        } catch (const DataError& e) {
            wait.failed(e);
            throw;
        }
    } catch (const DataError& e) {
        note_failure_in_transaction();
        rethrow_with_access(e, is_query ? Access::Read : Access::Write);
    }
    SQLLEN count = -1;
    SQLRowCount(stmt.handle(), &count);
    if (!table.isEmpty())
        mark_changed(table);
    else if (!is_query) {
        mark_all_changed();
        forget_schema(!sql::changes_indexes_only(sql));
    }
    return count;
}

QList<QVariantList> Connection::query(const QString& sql, const QVariantList& params) {
    Statement stmt(dbc_);
    try {
        OneLockWait wait(*this, !params.isEmpty());
        try {
            run_prepared(stmt, server_, sql, params);
            return fetch_all(stmt.handle(), describe_columns(stmt.handle(), server_));
        } catch (const DataError& e) {
            wait.failed(e);
            throw;
        }
    } catch (const DataError& e) {
        note_failure_in_transaction();
        // A write that returns rows (insert ... returning) is a write.
        bool is_query = false;
        sql::written_table(sql, is_query);
        rethrow_with_access(e, is_query ? Access::Read : Access::Write);
    }
}

// Runs a statement of SQLite's own transaction control past the driver;
// true when it succeeded.
bool Connection::run_quietly(const char* sql) {
    Statement stmt(dbc_);
    return SQL_SUCCEEDED(
        SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS));
}

// After a statement failed inside a transaction: SQLite rolls the whole
// transaction back by itself on a full disk, an I/O error or a lack of
// memory, while the driver may still count it as running, so that later
// statements would be stored at once, one by one. "begin" succeeds only when
// SQLite holds no transaction any more; the one it begins is ended both the
// driver's way and SQLite's way, so that neither holds one. The statements
// that follow run in a transaction the driver begins anew, and the lost
// transaction can only end in a rollback.
void Connection::note_failure_in_transaction() {
    if (!server_.is_sqlite() || transaction_depth_ == 0 || transaction_lost_ ||
        !run_quietly("begin"))
        return;
    transaction_lost_ = true;
    SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
}

// PostgreSQL ends a transaction in which a statement failed: it takes
// nothing more but a rollback (to a savepoint set before the failure, or
// whole), and answers a commit by rolling back without an error. Other
// servers undo the failed statement alone.
bool Connection::failed_in_transaction() const {
    return server_.is_postgresql() && failed_statements(dbc_) > failures_when_sound_;
}

// Ends the outermost transaction and goes back to autocommit. When the
// driver fails to end it (SQLite may have ended it by itself), a transaction
// is begun under the driver's feet and rolled back, so that the driver's
// view and SQLite's agree again and the next begin really begins. failure
// receives the driver's text when the completion failed.
void Connection::end_transaction(SQLSMALLINT completion, QString* failure) {
    transaction_depth_ = 0;
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc_, completion))) {
        if (failure)
            *failure = odbc_diagnostics(SQL_HANDLE_DBC, dbc_);
        const bool undone = SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK));
        if (!undone && server_.is_sqlite() && run_quietly("begin"))
            SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
        if (failure && failure->isEmpty())
            *failure = "The transaction could not be committed.";
    }
    transaction_lost_ = false;
    SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                      0);
}

void Connection::begin_transaction() {
    if (!dbc_)
        throw DataError("Operation is not allowed when the object is closed.");
    // The outermost transaction goes through the driver's autocommit
    // setting, which every driver follows. MariaDB's driver sends a SET
    // autocommit of its own here and as the transaction ends (psqlODBC
    // sends BEGIN with the first statement): those two round trips are
    // kept, for a transaction begun in SQL behind the driver's back would
    // leave its commit and rollback to a driver that believes none is open.
    if (transaction_depth_ == 0) {
        odbc_check(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                                     reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
                   SQL_HANDLE_DBC, dbc_, "Starting a transaction");
        failures_when_sound_ = failed_statements(dbc_);
    } else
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
    // Taken out first: an undo step may register new ones (a recordset that
    // reads its rows again inside the transaction that goes on).
    std::vector<Undo> due;
    while (!undo_.empty() && undo_.back().depth > depth) {
        due.push_back(std::move(undo_.back()));
        undo_.pop_back();
    }
    for (Undo& u : due)
        if (u.owner)
            u.undo();
}

void Connection::commit() {
    if (!dbc_ || transaction_depth_ == 0)
        return;
    if (transaction_depth_ > 1) {
        run_control(QString("release savepoint level_%1").arg(transaction_depth_ - 1));
        --transaction_depth_;
        for (Undo& u : undo_)
            u.depth = std::min(u.depth, transaction_depth_);
        return;
    }
    QString failure;
    if (transaction_lost_)
        failure = "The database ended the transaction by itself after an error: nothing of it "
                  "was stored.";
    else if (failed_in_transaction())
        failure = "A statement of the transaction failed, which ended it on the server: nothing "
                  "of it was stored.";
    end_transaction(failure.isEmpty() ? SQL_COMMIT : SQL_ROLLBACK, &failure);
    if (!failure.isEmpty()) {
        mark_all_changed();
        undo_down_to(0);
        throw AccessError(DataError(failure), Access::Write);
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
            run_control(QString("rollback to savepoint level_%1").arg(level));
            failures_when_sound_ = failed_statements(dbc_); // sound again from here
            run_control(QString("release savepoint level_%1").arg(level));
            undo_down_to(level);
            return;
        } catch (const DataError&) {
            // The savepoint is gone with the whole transaction: end it all.
        }
    }
    end_transaction(SQL_ROLLBACK, nullptr);
    undo_down_to(0);
}

void Connection::forget_schema(bool tables_too) {
    locators_.clear(); // a new unique index may locate rows of a table without a key
    if (!tables_too)
        return;
    catalogue_.reset();
    table_names_.reset();
}

// The name the server keeps a table under (a server that folds unquoted
// names keeps them in lower case), from one catalogue question for every
// table; empty when it knows none (made since by another program, the table
// is then looked up on its own).
QString Connection::stored_table_name(const QString& table) {
    if (!table_names_) {
        OneLockWait wait(*this, false);
        try {
            table_names_ = catalog::tables(dbc_, false, QStringLiteral("TABLE"));
        } catch (const DataError& e) {
            wait.failed(e);
            throw;
        }
    }
    for (const QString& name : {table, table.toLower()})
        if (table_names_->contains(name))
            return name;
    return {};
}

const RowLocator& Connection::row_locator(const QString& table) {
    const QString key = table.toLower();
    auto it = locators_.constFind(key);
    if (it == locators_.constEnd() || server_.is_sqlite()) { // SQLite's answer is quick
        const QString stored = server_.is_sqlite() ? QString() : stored_table_name(table);
        OneLockWait wait(*this, false);
        try {
            it = locators_.insert(key, find_row_locator(dbc_, server_, table, stored));
        } catch (const DataError& e) {
            wait.failed(e);
            throw;
        }
    }
    return *it;
}

const QHash<QString, Connection::CatalogueTable>& Connection::catalogue() {
    if (!catalogue_) {
        OneLockWait wait(*this, false);
        QMap<QString, QList<catalog::ColumnInfo>> tables;
        try {
            tables = catalog::every_table_columns(dbc_);
        } catch (const DataError& e) {
            wait.failed(e);
            throw;
        }
        QHash<QString, CatalogueTable> known;
        for (auto t = tables.cbegin(); t != tables.cend(); ++t) {
            CatalogueTable& table = known[t.key().toLower()];
            if (!table.name.isEmpty())
                continue; // names apart in case only: the first
            table.name = t.key();
            for (const catalog::ColumnInfo& c : t.value())
                table.columns << c.name;
        }
        catalogue_ = known;
    }
    return *catalogue_;
}

QString Connection::row_order(const QString& table) {
    return row_locator(table).locating(server_).join(", ");
}

namespace {

// mark_changed and mark_all_changed calls of every connection of the program.
std::atomic<quint64> process_marks{0};

} // namespace

// PostgreSQL: the next transaction id moves whenever anyone writes.
const char* const Connection::postgresql_version_sql =
    "select txid_snapshot_xmax(txid_current_snapshot())";

bool Connection::version_stands() const {
    return version_read_.isValid() && !version_read_.hasExpired(action_span_ms) &&
           process_marks - own_marks_ == others_marks_at_read_;
}

void Connection::note_action_version(const QList<QVariantList>& rows) {
    if (server_.is_postgresql() && !rows.isEmpty())
        data_version_ = rows[0].value(0).toULongLong();
    else
        ++data_version_; // cannot tell: changed
    version_read_.start();
    others_marks_at_read_ = process_marks - own_marks_;
}

quint64 Connection::data_version() {
    if (!server_.is_sqlite() && version_stands())
        return data_version_;
    const char* sql = server_.is_sqlite()       ? "pragma data_version"
                      : server_.is_postgresql() ? postgresql_version_sql
                                                : nullptr;
    if (!sql)
        return ++data_version_;
    // Run directly, without parameters: under another program's lock it
    // waits once, and a failure reaches the caller, which would otherwise
    // wait for the same lock again at its next statement.
    Statement stmt(dbc_);
    QByteArray text(sql);
    OneLockWait wait(*this, false);
    QList<QVariantList> rows;
    try {
        stmt.check(SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS),
                   "Reading the data version");
        rows = fetch_all(stmt.handle(), describe_columns(stmt.handle(), server_));
    } catch (const DataError& e) {
        wait.failed(e);
        throw;
    }
    if (!rows.isEmpty())
        data_version_ = rows[0].value(0).toULongLong();
    return data_version_;
}

quint64 Connection::table_version(const QString& table) const {
    return global_version_ + versions_.value(table.toLower(), 0);
}

void Connection::mark_changed(const QString& table) {
    ++versions_[table.toLower()];
    ++own_marks_;
    ++process_marks;
}

void Connection::mark_all_changed() {
    ++global_version_;
    ++own_marks_;
    ++process_marks;
}

void bind_parameters(SQLHSTMT stmt, const ServerInfo& server, const QVariantList& params,
                     std::vector<QByteArray>& keep, std::vector<SQLLEN>& indicators) {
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
            const bool boolean = v.typeId() == QMetaType::Bool;
            const bool whole = (boolean && server.is_sqlite()) || text::is_integral_type(v);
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
                else if (boolean)
                    s = v.toBool() ? "1" : "0";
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
