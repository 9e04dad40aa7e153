#pragma once
#include "platform/data/data_error.h"
#include "platform/data/row_locator.h"
#include "platform/data/server_info.h"
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <sql.h>
#include <vector>

namespace data {

// A named ODBC connection. open() accepts a plain ODBC connection string
// ("DSN=TeeSync;", "FILEDSN=/path/x.dsn;") or the provider form
// "Provider=...;Data Source=TeeSync;Mode=ReadWrite;", whose Data Source
// becomes the DSN.
class Connection {
public:
    Connection() = default;
    explicit Connection(QString connection_string)
        : connection_string_(std::move(connection_string)) {}
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QString connection_string() const { return connection_string_; }

    void open(); // with connection_string()
    void open(const QString& connection_string);
    void close(); // never throws
    bool is_open() const { return dbc_ != nullptr; }

    // On a database server, when this connection no longer reaches it (the
    // server stopped or restarted, the link broke): opens a new connection
    // with the same text. The recordsets on this connection keep their rows,
    // current rows and pending changes, and go on through the new one.
    // Raises ServerNotAnswering (connection_loss.h) while no new connection
    // can be made; the lost one then stays, and the next call tries again.
    // Does nothing on SQLite, on a closed connection and inside a
    // transaction. The windows call it as each action of the golfer's
    // begins: the question that tells whether the server answers is its
    // data version too (data_version).
    void reconnect_if_lost();

    // Runs one statement; values go as bound parameters ("?" in the text),
    // never spliced. Returns the number of rows changed (or -1).
    long long execute(const QString& sql, const QVariantList& params = {});

    // Runs a query and returns its rows (values as in Recordset::field).
    QList<QVariantList> query(const QString& sql, const QVariantList& params = {});

    // Transactions nest: an inner begin sets a savepoint, an inner rollback
    // goes back to it and leaves the outer transaction running.
    void begin_transaction();
    void commit();   // a failing outermost commit rolls back and raises
    void rollback(); // never throws
    bool in_transaction() const { return transaction_depth_ > 0; }
    int transaction_depth() const { return transaction_depth_; }

    // Runs undo when the writes made from now on in the current transaction
    // are rolled back (rollback(), a failing commit()); forgotten once they are
    // committed for good. Skipped when owner is gone by then.
    void on_rollback(QObject* owner, std::function<void()> undo);

    // Moves whenever another connection commits a change to the database
    // (on a server that cannot tell, on every call). Raises DataError when
    // the database cannot be read now (another program's lock, waited for
    // once). On a database server, each answer is a round trip: the one read
    // as an action began (reconnect_if_lost) stands for the rest of the
    // action, for as long as action_span_ms, while no other connection of
    // this program writes.
    quint64 data_version();
    static constexpr qint64 action_span_ms = 2000;
    // Whether data_version() moves for this connection's own writes too.
    bool own_writes_move_data_version() const { return !server_.is_sqlite(); }

    SQLHDBC handle() const { return dbc_; }
    // The driver's own text of the open connection: every attribute it
    // applies, from the connection text and the data source's entry.
    const QString& driver_text() const { return driver_text_; }

    // What the connected server offers (read when the connection opens).
    const ServerInfo& server() const { return server_; }

    // How rows of a table are located for writing (looked up once per table
    // while the schema stays as it is).
    const RowLocator& row_locator(const QString& table);

    // A table of the connection's database as the catalogue names it: its
    // name as the database keeps it, its columns' names in order.
    struct CatalogueTable {
        QString name;
        QStringList columns;
    };
    // Every table (and view) of the database, by its name in lower case: one
    // catalogue question for them all, asked once and kept until this
    // connection changes the schema or connects again. Raises DataError when
    // the catalogue cannot be read.
    const QHash<QString, CatalogueTable>& catalogue();
    // The SQL of the columns that keep a table's rows in the order they were
    // stored ("rowid" on SQLite, the key's columns elsewhere); empty when the
    // table has neither.
    QString row_order(const QString& table);

    // Change counting: every write through this layer bumps the table's
    // counter, so dynamic recordsets know to fetch again.
    quint64 table_version(const QString& table) const;
    void mark_changed(const QString& table);
    void mark_all_changed();

    // Translates the provider form of a connection text to ODBC.
    static QString to_odbc_connection_string(const QString& text);

    // Held around one statement that may meet another program's lock: the
    // statement waits for it once, the data source's time-out, whatever the
    // driver would do by itself. driver_waits: the statement writes or has
    // parameters (the SQLite driver then tries it twice). Once a statement
    // has waited and failed (failed() tells), the statements of the next
    // time-out, the rest of the action (data::lock_wait), wait no more: each
    // finds out at once whether the lock is still held (a write, whether the
    // write lock can be had now), fails at once while it is, and runs once
    // it is gone. Nothing is refused on the memory of an earlier failure.
    class OneLockWait {
    public:
        OneLockWait(Connection& connection, bool driver_waits);
        ~OneLockWait();
        OneLockWait(const OneLockWait&) = delete;
        OneLockWait& operator=(const OneLockWait&) = delete;
        // The statement failed with e.
        void failed(const DataError& e);

    private:
        Connection& connection_;
        bool waits_ = false; // the statement runs with a wait for the lock
    };
    // A statement that ran as the connection stood between statements (a
    // reader fetching its rows) failed with e.
    void fetch_failed(const DataError& e);

private:
    QString connection_string_;
    SQLHDBC dbc_ = nullptr;
    ServerInfo server_;
    QHash<QString, RowLocator> locators_; // lower-case table name -> locator
    std::optional<QHash<QString, CatalogueTable>> catalogue_;
    std::optional<QStringList> table_names_; // every table, as the database keeps them
    QString stored_table_name(const QString& table);
    // The schema may have changed: locators are looked up again, and the
    // catalogue too unless only indexes changed (tables_too false).
    void forget_schema(bool tables_too = true);
    QHash<QString, quint64> versions_; // lower-case table name -> counter
    quint64 global_version_ = 0;
    int transaction_depth_ = 0;
    struct Undo {
        int depth;
        QPointer<QObject> owner;
        std::function<void()> undo;
    };
    std::vector<Undo> undo_;
    quint64 data_version_ = 0;
    // When data_version_ was read as an action began (invalid: not since the
    // last connect).
    QElapsedTimer version_read_;
    quint64 own_marks_ = 0;            // mark_changed calls of this connection
    quint64 others_marks_at_read_ = 0; // other connections' then (others_marks())
    bool version_stands() const;
    // Takes the answer of the question asked as an action began (answers()).
    void note_action_version(const QList<QVariantList>& rows);
    static const char* const postgresql_version_sql;
    // SQLite ended the transaction by itself (full disk, I/O error, out of
    // memory): its writes are gone, so it can only be rolled back.
    bool transaction_lost_ = false;
    // The connection's count of failed statements (failed_statements) when
    // its transaction was last known sound: at its begin, or back at a
    // savepoint.
    quint64 failures_when_sound_ = 0;
    bool failed_in_transaction() const;
    // SQLite: the data source's time-out for another writer's lock, in ms
    // (0 elsewhere, or when it waits for none).
    int sqlite_wait_ms_ = 0;
    // SQLite: the wait SQLite itself was last told (-1: not told yet).
    int sqlite_wait_set_ = -1;
    // Since the last statement that waited for another program's lock and
    // failed; invalid: none did.
    QElapsedTimer spent_;
    // Whether a wait was spent less than a time-out ago.
    bool wait_spent() const;
    // Notes a statement's failure on another program's lock. waited: it ran
    // with a wait.
    void note_lock_failure(const DataError& e, bool waited);
    QString driver_text_;
    void set_sqlite_wait(int ms);
    // SQLite: the wait between statements, none once the action's is spent.
    int sqlite_wait_between() const;

    void run_control(const QString& sql);
    bool answers();
    void undo_down_to(int depth);
    bool run_quietly(const char* sql);
    void note_failure_in_transaction();
    void end_transaction(SQLSMALLINT completion, QString* failure);
};

// Binds params to a statement handle. Used by Connection and Recordset.
// A Boolean goes as 1 or 0, on servers other than SQLite as the text "1" or
// "0", which the server reads as the column's own type.
void bind_parameters(SQLHSTMT stmt, const ServerInfo& server, const QVariantList& params,
                     std::vector<QByteArray>& keep_alive, std::vector<SQLLEN>& indicators);

// Undoes an identifier's quotes ("a""b", [name] or `name`); a bare name is
// returned as is. Identifiers are quoted by the connection's server
// (Connection::server().quote_identifier).
QString unquote_identifier(QString name);
// Quotes a text literal for SQL text ('it''s').
QString quote_literal(const QString& text);

} // namespace data
