#pragma once
// The inside of a Recordset, shared by the files that each hold one concern:
//   recordset.cpp           the public calls: open and close, moving, fields
//   recordset_fetch.cpp     reading the rows from the driver into cells
//   recordset_rows.cpp      cells, the visible rows, finding a row
//   recordset_changes.cpp   pending changes and their undoing on rollback
//   recordset_writes.cpp    writing changed rows to the server
//   recordset_stored.cpp    the rows read compared with the rows stored
#include "platform/data/criterion.h"
#include "platform/data/recordset.h"
#include "platform/data/row_locator.h"
#include "platform/data/row_store.h"
#include "platform/data/sql_analysis.h"
#include "platform/data/write_sql.h"

#include <QHash>
#include <algorithm>

namespace data {

// The texts of the errors a recordset raises.
inline constexpr const char* k_closed = "Operation is not allowed when the object is closed.";
inline constexpr const char* k_open = "Operation is not allowed when the object is open.";
inline constexpr const char* k_no_current =
    "Either BOF or EOF is True, or the current record has been deleted. Requested operation "
    "requires a current record.";
inline constexpr const char* k_read_only =
    "Current Recordset does not support updating. This may be a limitation of the provider, or "
    "of the selected locktype.";
inline constexpr const char* k_row_changed =
    "Another program changed this row after it was read: nothing was written, and the row now "
    "holds what is stored.";
inline constexpr const char* k_row_removed =
    "Another program removed this row after it was read: nothing was written.";
inline constexpr const char* k_key_not_read =
    "The rows cannot be written: the table's key is not among the columns read.";
inline constexpr const char* k_ambiguous =
    "The row cannot be written: other rows hold the same values and the table has no key.";
inline constexpr const char* k_no_item =
    "Item cannot be found in the collection corresponding to the requested name or ordinal.";

// Whether a value set holds what was read: Null only equals Null, numbers
// equal by value whatever their type, other values by their text.
bool same_value(const QVariant& a, const QVariant& b);

// A row as it was before a write, put back when the write is rolled back.
struct RowSnapshot {
    Row row;
    std::vector<Cell> cells;
};

struct TextColumnState; // how a column's texts were kept while fetching

inline void require_open(bool open) {
    if (!open)
        throw DataError(k_closed);
}

struct Recordset::Impl {
    Recordset& rs;
    std::vector<ColumnInfo> columns;
    QHash<QString, int> index_by_name; // lower-case
    sql::SelectShape shape;
    RowLocator locator;
    // The SQL of the columns that locate a row, fetched before the row's own
    // (or, for a key that * reads already, copied from its columns); their
    // values are kept behind the row's cells.
    QStringList locating;
    CellStore cells;
    std::vector<Row> rows;
    VisibleIndex visible;
    QStringList pool;
    TextArena arena;
    BytesIndex raw_index; // driver bytes -> pool entry, while fetching
    int pos = -1;         // -1 before the first row; rows.size() after the last
    int hidden = 0;       // rows that are deleted or gone
    int gone = 0;
    int position_before_add = -1;
    quint64 seen_version = 0;
    quint64 seen_data_version = 0;
    quint64 generation = 0; // moves with every fetch: older undo steps no longer apply
    quint32 next_serial = 0;
    bool defaults_loaded = false;
    std::vector<QVariant> defaults;
    // The rows are read with a lock (for update) that they keep until the
    // transaction ends: read as stored now, whatever the transaction's
    // snapshot, and changed by no other program meanwhile.
    bool lock_rows_read = false;

    explicit Impl(Recordset& owner) : rs(owner) {}

    Connection& connection() const { return rs.connection_; }
    const QString& table() const { return rs.table_; }
    int ncols() const { return int(columns.size()); }
    int width() const { return ncols() + int(locating.size()); } // cells per row
    int size() const { return int(rows.size()); }
    bool on_row() const { return pos >= 0 && pos < size(); }
    bool on_visible_row() const { return on_row() && rows[pos].visible(); }
    // Raises unless the recordset is open, updatable and on a shown row.
    void require_writable_row() const {
        require_open(rs.open_);
        if (!rs.updatable())
            throw DataError(k_read_only);
        if (!on_visible_row())
            throw DataError(k_no_current);
    }
    Cell& cell(int row, int col) { return cells.row(size_t(row))[col]; }
    const Cell& cell(int row, int col) const { return cells.row(size_t(row))[col]; }

    // ---- values (recordset_rows.cpp) --------------------------------------

    // Adds a text to the pool (edits and re-read rows; not worth sharing).
    quint32 intern(const QString& s) {
        pool << s;
        return quint32(pool.size() - 1);
    }
    Cell make_cell(const QVariant& v);

    QVariant cell_value(const Cell& c) const {
        switch (c.kind) {
        case ValueKind::Null:
            return {};
        case ValueKind::Int:
            return int_variant(c.i);
        case ValueKind::Double:
            return QVariant(c.d);
        case ValueKind::Bool:
            return QVariant(c.i != 0);
        case ValueKind::Text:
            if (!c.in_arena)
                return QVariant(pool.at(c.text));
            return decoded_text(c);
        }
        return {};
    }

    // A text kept as its bytes, decoded straight into the variant: the new
    // string is neither copied nor its count touched on the way.
    static QVariant decoded_text(const Cell& c) {
        QVariant v{QString()};
        *static_cast<QString*>(v.data()) =
            c.ascii ? QString::fromLatin1(c.bytes, c.text) : from_odbc(c.bytes, c.text);
        return v;
    }

    QVariant value(int row, int col) const {
        const Row& r = rows[row];
        if (!r.edits.isEmpty()) {
            auto it = r.edits.constFind(col);
            if (it != r.edits.constEnd())
                return *it;
        }
        return cell_value(cell(row, col));
    }

    bool matches(const Criterion& criterion, int row, int col) const;

    // ---- visible rows (recordset_rows.cpp) --------------------------------

    // Next visible row index from `from` in direction step (+1/-1), or the end.
    int step_visible(int from, int step) const {
        int i = from + step;
        while (i >= 0 && i < size() && !rows[i].visible())
            i += step;
        return std::clamp(i, -1, size());
    }

    int first_visible() const { return step_visible(-1, +1); }
    void ensure_index();
    int visible_index_of(int row);
    int row_of_visible(int index);
    void set_state(int row, bool deleted, bool is_gone);
    void drop_row(int row) { set_state(row, rows[row].deleted, true); }
    void maybe_compact();
    int index_of_serial(quint32 serial) const;
    void clear();

    // ---- fetching (recordset_fetch.cpp) ----------------------------------

    struct ColumnSink;
    struct ExpressionSink;
    quint32 intern_bytes(const char* text, qsizetype length);
    void fetched_text(const char* text, size_t length, TextColumnState& last, Cell& out);
    static void set_text(Cell& c, bool in_arena, bool ascii, quint32 text, const char* bytes);
    void fetch(const QString& sql, int hidden_columns);
    void fetch_located();
    bool fetch_rows(const QString& sql, int hidden_columns, SQLULEN block,
                    std::vector<SQLLEN>& widths);
    void load();
    bool sync_dynamic();
    QString identity(int row) const;

    // ---- changes (recordset_changes.cpp) ---------------------------------

    std::vector<RowSnapshot>* collecting = nullptr; // set while a batch writes
    RowSnapshot snapshot(int row) const;
    void remember_for_rollback(std::vector<RowSnapshot> before);
    void restore(const RowSnapshot& s);
    void reread_on_rollback();
    bool holds_pending_work() const;

    // ---- writing (recordset_writes.cpp) ----------------------------------

    QList<write_sql::Original> originals(int row, const QList<int>& positions) const;
    QList<write_sql::Original> all_originals(int row) const;
    QVariantList locator_values(int row) const;
    write_sql::Target target(int row) const;
    void take_row(int row, const QVariantList& values);
    void reread_row(int row);
    void reread_by_values(int row);
    void check_unambiguous(int row);
    QList<int> changed_columns(int row) const;
    bool resolve_refused(int row, const QList<int>& changed);
    void insert_row(int row);
    void after_own_write(bool in_step);
    void write_row(int row);
    std::vector<int> stored_rows_to_write() const;
    bool writes_in_bulk() const;
    bool write_in_bulk();
    bool write_batch(bool bulk);
    void write_current();
    SetAsideRow set_aside(int row) const;
    bool is_set_aside(int row, const SetAsideRow& aside) const;
    void hide_set_aside(const SetAsideRow& aside);
    bool leave_current();
};

} // namespace data
