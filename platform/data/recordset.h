#pragma once
#include "platform/data/connection.h"
#include "platform/data/write_sql.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace data {

enum class CursorType { Static, Dynamic, Keyset, ForwardOnly };
enum class LockType { ReadOnly, Optimistic, BatchOptimistic };
enum class CursorLocation { Server, Client };
enum class EditMode { None, InProgress, AddNew };

// A recordset fetches its whole result into memory at open and requery and
// keeps a current row. Single-table SELECTs of a table are updatable: each row
// carries what locates it (SQLite's rowid, else the table's key; never
// counted among the fields) and writes go by it with bound parameters; a
// table without a key is written by matching every column read, and a row
// that other rows equal is refused. Other SELECTs give read-only recordsets.
//
// Optimistic locking: a changed row is written on update() and before the
// cursor moves off it (move, find, add_new, requery). Batch-optimistic
// locking: update() keeps the change pending; update_batch() writes every
// pending change in one transaction.
// A stored row set aside (Recordset::set_aside_current): what finds it in
// its table, and its values as read.
struct SetAsideRow {
    write_sql::Target target;
    QList<write_sql::Original> originals;
};

// Deletes a row set aside, now (inside the caller's transaction, if any); a
// row no longer stored as it was read raises, and nothing is deleted.
void delete_set_aside_row(Connection& connection, const SetAsideRow& row);

class Recordset : public QObject {
    Q_OBJECT
public:
    Recordset(Connection& connection, QString name, QString command_text,
              CursorType cursor = CursorType::Static, LockType lock = LockType::Optimistic,
              CursorLocation location = CursorLocation::Client, int cache_size = 100);
    ~Recordset() override;

    const QString& name() const { return name_; }
    CursorType cursor_type() const { return cursor_; }
    LockType lock_type() const { return lock_; }
    CursorLocation cursor_location() const { return location_; }
    int cache_size() const { return cache_size_; }
    Connection& connection() const { return connection_; }

    // Command text: replaced only while closed; kept across close and open.
    QString command_text() const { return command_text_; }
    void set_command_text(const QString& sql);

    void open();  // raises when already open
    void close(); // raises when already closed; never writes
    bool is_open() const { return open_; }
    void requery(); // writes a changed row first (optimistic)

    bool bof() const; // begin-of-set
    bool eof() const; // end-of-set
    void move_first();
    void move_last();
    void move_next();
    void move_previous();
    void move(int n); // from the current row
    int record_count() const;
    // Position of the current row (0-based) among the visible rows, -1 at BOF/EOF.
    int absolute_position() const;
    void set_absolute_position(int index); // moves there (writes a changed row first)

    // "column = value" or "column >= value"; column names case-insensitive,
    // values compared as text (quotes around the value are stripped, doubled
    // quotes inside it undone). Searches forward from the current row,
    // including it; no match leaves EOF set.
    void find(const QString& criteria);

    int field_count() const;
    QString field_name(int position) const;
    int field_index(const QString& name) const; // -1 when unknown; case-insensitive
    QVariant field(int position) const;         // Null is QVariant() (isNull)
    QVariant field(const QString& name) const;
    void set_field(int position, const QVariant& value);
    void set_field(const QString& name, const QVariant& value);
    // Reads any visible row (0-based, as absolute_position counts) without
    // moving the cursor; pending edits of that row included. For grids.
    QVariant value_at(int index, int position) const;
    int visible_count() const; // rows a grid shows: record_count() while open, else 0

    bool updatable() const { return !table_.isEmpty() && lock_ != LockType::ReadOnly; }
    QString table_name() const { return table_; }

    void add_new();
    void update();
    void update_batch();
    void cancel_update();
    void cancel_batch();
    void delete_row(); // "delete" is a keyword
    EditMode edit_mode() const;
    bool current_row_deleted() const;
    bool has_pending_changes() const;

    // Takes the current row out of the recordset's rows without deleting it
    // (nothing is written, its pending edits are dropped): it stays out after
    // every open and requery until forget_set_aside(), while the caller
    // writes its deletion (delete_set_aside_row) together with other writes.
    // A new row not yet stored simply goes.
    void set_aside_current();
    const QList<SetAsideRow>& set_aside_rows() const { return set_aside_; }
    // The rows set aside count as rows again (their deletion was written, or
    // is given up): the next open or requery shows those still stored.
    void forget_set_aside() { set_aside_.clear(); }

    // Whether the table still holds exactly the rows this recordset read
    // under its command text: none added or removed since, every column of
    // each as read. The rows set aside count among those read, the new rows
    // not. The command text runs again; inside the caller's transaction, on
    // a server, it reads the rows as stored now (not the transaction's
    // snapshot) and locks them until the transaction ends. Meant for the few
    // rows of a narrowed recordset.
    bool stored_as_read();
    // Drops the current row's pending changes and reads it again as stored,
    // so that its next write is checked against what is stored now (a row no
    // longer stored keeps the values read). A new row is left as it is.
    void reread_current();

signals:
    // The set of rows changed (open, requery, close, refetch, add, delete).
    void rows_reset();
    // The current row moved.
    void current_changed(int index);
    // A value of the current row changed.
    void field_changed(int index, int position);

private:
    struct Impl; // the rows, the cursor and the edit state
    std::unique_ptr<Impl> d;

    Connection& connection_;
    QString name_;
    QString command_text_;
    CursorType cursor_;
    LockType lock_;
    CursorLocation location_;
    int cache_size_;
    bool open_ = false;
    QString table_;
    QList<SetAsideRow> set_aside_;
};

} // namespace data
