#include "platform/data/recordset.h"

#include "platform/data/bound_fetch.h"
#include "platform/data/criterion.h"
#include "platform/data/odbc_handles.h"
#include "platform/data/row_locator.h"
#include "platform/data/row_store.h"
#include "platform/data/sql_analysis.h"
#include "platform/data/transaction.h"
#include "platform/data/write_sql.h"
#include "platform/text/conversions.h"

#include <QHash>
#include <QRegularExpression>
#include <cstring>

namespace data {

namespace {

const char* const k_closed = "Operation is not allowed when the object is closed.";
const char* const k_open = "Operation is not allowed when the object is open.";
const char* const k_no_current =
    "Either BOF or EOF is True, or the current record has been deleted. Requested operation "
    "requires a current record.";
const char* const k_read_only =
    "Current Recordset does not support updating. This may be a limitation of the provider, or "
    "of the selected locktype.";
const char* const k_not_located =
    "Row cannot be located for updating. Some values may have been changed since it was last "
    "read.";
const char* const k_ambiguous =
    "Row cannot be located for updating: other rows hold the same values and the table has no "
    "key.";
const char* const k_no_item =
    "Item cannot be found in the collection corresponding to the requested name or ordinal.";

// A column default as the server states it ("0", "'text'", "NULL", "FALSE",
// "'x'::character varying", "(0)::double precision"). An expression the
// server works out itself (a sequence, the time) gives Null: the new row is
// read back once stored.
QVariant parse_default(const QString& raw, ValueKind kind) {
    QString t = raw.trimmed();
    static const QRegularExpression cast(R"(::[A-Za-z_ "]+(\[\])?$)");
    for (QString before; before != t;) {
        before = t;
        t.remove(cast);
        t = t.trimmed();
        if (t.startsWith('(') && t.endsWith(')'))
            t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.compare("null", Qt::CaseInsensitive) == 0)
        return {};
    if (t.compare("true", Qt::CaseInsensitive) == 0)
        t = "1";
    if (t.compare("false", Qt::CaseInsensitive) == 0)
        t = "0";
    if (t.size() >= 2 && t.startsWith('\'') && t.endsWith('\''))
        return t.mid(1, t.size() - 2).replace("''", "'");
    bool ok = false;
    double d = t.toDouble(&ok);
    if (!ok)
        return {};
    switch (kind) {
    case ValueKind::Bool:
        return QVariant(d != 0);
    case ValueKind::Int:
        return QVariant(qlonglong(d));
    case ValueKind::Double:
        return QVariant(d);
    default:
        return t;
    }
}

// A value set on a number column: a text must be a number (an empty one is
// Null), so nothing but numbers is ever written there.
QVariant column_value(const ColumnInfo& column, const QVariant& v) {
    if (v.typeId() != QMetaType::QString ||
        (column.kind != ValueKind::Int && column.kind != ValueKind::Double))
        return v;
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return {};
    const auto number = text::parse_number(t);
    if (!number || t.contains(' '))
        throw DataError(QString("Field '%1' takes a number; \"%2\" is not one.")
                            .arg(column.name, v.toString()));
    bool whole = false;
    const qlonglong i = t.toLongLong(&whole);
    return whole ? QVariant(i) : QVariant(*number);
}

// Whether the bytes are all below 128: ASCII, Latin-1 and UTF-8 alike.
bool is_ascii(const char* p, size_t n) {
    quint64 bits = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, sizeof word);
        bits |= word;
    }
    for (; i < n; ++i)
        bits |= quint8(p[i]);
    return (bits & 0x8080808080808080ull) == 0;
}

// How a column's texts were kept so far while fetching.
struct TextColumnState {
    std::string bytes; // the last text
    Cell cell{};       // and its cell
    bool valid = false;
    int lookups = 0; // in the pool
    int hits = 0;
    int compared = 0; // with the last text, once kept in the arena
    int same = 0;
};

struct RowSnapshot {
    Row row;
    std::vector<Cell> cells;
};

} // namespace

struct Recordset::Impl {
    Recordset& rs;
    std::vector<ColumnInfo> columns;
    QHash<QString, int> index_by_name; // lower-case
    sql::SelectShape shape;
    RowLocator locator;
    // The SQL of the columns that locate a row, fetched before the row's own;
    // their values are kept behind the row's cells.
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

    explicit Impl(Recordset& owner) : rs(owner) {}

    Connection& connection() const { return rs.connection_; }
    const QString& table() const { return rs.table_; }
    int ncols() const { return int(columns.size()); }
    int width() const { return ncols() + int(locating.size()); } // cells per row
    int size() const { return int(rows.size()); }
    bool on_row() const { return pos >= 0 && pos < size(); }
    bool on_visible_row() const { return on_row() && rows[pos].visible(); }
    Cell& cell(int row, int col) { return cells.row(size_t(row))[col]; }
    const Cell& cell(int row, int col) const { return cells.row(size_t(row))[col]; }

    // ---- values ----------------------------------------------------------

    // Interns a fetched text by its bytes, so repeated values decode once.
    quint32 intern_bytes(const char* text, qsizetype length) {
        const std::string_view key(text, size_t(length));
        auto it = raw_index.find(key);
        if (it != raw_index.end())
            return it->second;
        quint32 index = intern(from_odbc(text, length));
        raw_index.emplace(key, index);
        return index;
    }

    // Adds a text to the pool (edits and re-read rows; not worth sharing).
    quint32 intern(const QString& s) {
        pool << s;
        return quint32(pool.size() - 1);
    }

    Cell make_cell(const QVariant& v) {
        Cell c{ValueKind::Null, false, false, 0, {0}};
        if (v.isNull())
            return c;
        switch (v.typeId()) {
        case QMetaType::Bool:
            c.kind = ValueKind::Bool;
            c.i = v.toBool();
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
            c.kind = ValueKind::Int;
            c.i = v.toLongLong();
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            c.kind = ValueKind::Double;
            c.d = v.toDouble();
            break;
        default:
            c.kind = ValueKind::Text;
            c.text = intern(v.toString());
        }
        return c;
    }

    // Stores a fetched text in out. Texts that repeat in their column share
    // one decoded entry of the pool; in a column whose texts hardly ever
    // repeat they are kept as their bytes and decoded when read.
    void fetched_text(const char* text, size_t length, TextColumnState& last, Cell& out) {
        if (last.cell.in_arena) {
            // The last text's bytes are in the arena: compare there, as long
            // as that finds repeats now and then.
            if (last.compared < 256 || last.same * 16 >= last.compared) {
                ++last.compared;
                if (last.cell.text == length && std::memcmp(last.cell.bytes, text, length) == 0) {
                    ++last.same;
                    out = last.cell;
                    return;
                }
            }
        } else if (last.valid && last.bytes.size() == length &&
                   std::memcmp(last.bytes.data(), text, length) == 0) {
            out = last.cell; // neighbouring rows often repeat a text
            return;
        }
        // Both cells are set field by field: copying the one just written
        // would wait for its store to fresh memory.
        if (last.lookups >= 256 && last.hits * 8 < last.lookups) {
            const char* bytes = arena.add(text, length);
            const bool ascii = is_ascii(text, length);
            set_text(out, true, ascii, quint32(length), bytes);
            set_text(last.cell, true, ascii, quint32(length), bytes);
            return;
        }
        const qsizetype pool_size = pool.size();
        const quint32 entry = intern_bytes(text, qsizetype(length));
        set_text(out, false, false, entry, nullptr);
        set_text(last.cell, false, false, entry, nullptr);
        ++last.lookups;
        last.hits += pool.size() == pool_size;
        last.bytes.assign(text, length);
        last.valid = true;
    }

    // Puts the values of one fetched column into the cells of their rows.
    struct ColumnSink {
        Impl& d;
        Cell* const* row_cells;
        int column;
        TextColumnState& last;

        Cell& at(SQLULEN r) { return row_cells[r][column]; }
        void set(SQLULEN r, ValueKind kind, qint64 i) {
            Cell& c = at(r);
            c.kind = kind;
            c.in_arena = false;
            c.i = i;
        }
        void null(SQLULEN r) { set(r, ValueKind::Null, 0); }
        void integer(SQLULEN r, qint64 i) { set(r, ValueKind::Int, i); }
        void boolean(SQLULEN r, bool b) { set(r, ValueKind::Bool, b); }
        void real(SQLULEN r, double value) {
            Cell& c = at(r);
            c.kind = ValueKind::Double;
            c.in_arena = false;
            c.d = value;
        }
        void text(SQLULEN r, const char* bytes, SQLLEN length) {
            d.fetched_text(bytes, size_t(length), last, at(r));
        }
    };

    // The same for an expression column (sum(v), CASE ...): its texts that
    // hold numbers become those numbers.
    struct ExpressionSink {
        ColumnSink& cells;

        void null(SQLULEN r) { cells.null(r); }
        void integer(SQLULEN r, qint64 i) { cells.integer(r, i); }
        void boolean(SQLULEN r, bool b) { cells.boolean(r, b); }
        void real(SQLULEN r, double value) { cells.real(r, value); }
        void text(SQLULEN r, const char* bytes, SQLLEN length) {
            FetchedValue v;
            v.kind = ValueKind::Text;
            v.text = bytes;
            v.text_length = length;
            settle_expression_value(v);
            if (v.kind == ValueKind::Int)
                cells.integer(r, v.i);
            else if (v.kind == ValueKind::Double)
                cells.real(r, v.d);
            else
                cells.text(r, bytes, length);
        }
    };

    static void set_text(Cell& c, bool in_arena, bool ascii, quint32 text, const char* bytes) {
        c.kind = ValueKind::Text;
        c.in_arena = in_arena;
        c.ascii = ascii;
        c.text = text;
        c.bytes = bytes;
    }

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

    // Whether a row's value meets a find criterion. A text is compared where
    // it is kept, without a new string for each row.
    bool matches(const Criterion& criterion, int row, int col) const {
        const Cell& c = cell(row, col);
        if (c.kind == ValueKind::Text && rows[row].edits.isEmpty()) {
            if (!c.in_arena)
                return criterion_holds(criterion, pool.at(c.text).compare(criterion.value));
            if (c.ascii)
                return criterion_holds(criterion,
                                       QLatin1StringView(c.bytes, c.text).compare(criterion.value));
        }
        return criterion_matches(criterion, value(row, col));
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

    // ---- visible rows ----------------------------------------------------

    // Next visible row index from `from` in direction step (+1/-1), or the end.
    int step_visible(int from, int step) const {
        int i = from + step;
        while (i >= 0 && i < size() && !rows[i].visible())
            i += step;
        return std::clamp(i, -1, size());
    }

    int first_visible() const { return step_visible(-1, +1); }

    void ensure_index() {
        if (!visible.valid())
            visible.build(rows);
    }

    int visible_index_of(int row) {
        if (hidden == 0)
            return row;
        ensure_index();
        return visible.visible_before(size_t(row));
    }

    int row_of_visible(int index) {
        if (hidden == 0)
            return index;
        ensure_index();
        return int(visible.row_at(index, rows.size()));
    }

    // Sets a row's deleted and gone flags, keeping the counts in step.
    void set_state(int row, bool deleted, bool is_gone) {
        Row& r = rows[row];
        const bool was_visible = r.visible();
        gone += int(is_gone) - int(r.gone);
        r.deleted = deleted;
        r.gone = is_gone;
        if (was_visible != r.visible()) {
            hidden += was_visible ? 1 : -1;
            visible.change(size_t(row), was_visible ? -1 : 1);
        }
    }

    void drop_row(int row) { set_state(row, rows[row].deleted, true); }

    // Removes gone rows once they are many; pos keeps its place (on the row
    // after a removed current row).
    // Not inside a transaction: a rollback then puts rows back by their flags.
    void maybe_compact() {
        if (gone < 1024 || gone * 2 < size() || connection().in_transaction())
            return;
        int kept = 0, new_pos = -1, new_before_add = -1;
        const int n = width();
        for (int i = 0; i < size(); ++i) {
            if (i == pos)
                new_pos = kept;
            if (i == position_before_add)
                new_before_add = kept;
            if (rows[i].gone)
                continue;
            if (kept != i) {
                rows[kept] = std::move(rows[i]);
                for (int c = 0; c < n; ++c)
                    cell(kept, c) = cell(i, c);
            }
            ++kept;
        }
        pos = pos < 0 ? -1 : (new_pos < 0 ? kept : new_pos);
        position_before_add = new_before_add;
        rows.resize(size_t(kept));
        cells.truncate(size_t(kept));
        hidden -= gone;
        gone = 0;
        visible.invalidate();
    }

    int index_of_serial(quint32 serial) const {
        auto it = std::lower_bound(rows.begin(), rows.end(), serial,
                                   [](const Row& r, quint32 s) { return r.serial < s; });
        return it != rows.end() && it->serial == serial ? int(it - rows.begin()) : -1;
    }

    void clear() {
        columns.clear();
        index_by_name.clear();
        cells.clear();
        rows.clear();
        pool.clear();
        arena.clear();
        raw_index.clear();
        visible.invalidate();
        pos = -1;
        hidden = 0;
        gone = 0;
        position_before_add = -1;
        defaults_loaded = false;
        defaults.clear();
        ++generation;
    }

    // ---- fetching --------------------------------------------------------

    void fetch(const QString& sql, int hidden_columns);
    void fetch_located();
    bool fetch_rows(const QString& sql, int hidden_columns, SQLULEN block,
                    std::vector<SQLLEN>& widths);
    void load();
    void reread_on_rollback();
    bool holds_pending_work() const {
        for (const Row& r : rows)
            if (!r.gone && (r.is_new || !r.edits.isEmpty() || r.deleted))
                return true;
        return false;
    }
    bool sync_dynamic();
    QString identity(int row) const;

    // ---- writing ---------------------------------------------------------

    RowSnapshot snapshot(int row) const {
        RowSnapshot s{rows[row], {}};
        for (int c = 0; c < width(); ++c)
            s.cells.push_back(cell(row, c));
        return s;
    }
    QList<write_sql::Original> originals(int row, const QList<int>& positions) const {
        QList<write_sql::Original> out;
        for (int c : positions)
            out.push_back({columns[c].name, cell_value(cell(row, c)), columns[c].kind});
        return out;
    }
    QList<write_sql::Original> all_originals(int row) const {
        QList<int> all;
        for (int c = 0; c < ncols(); ++c)
            all << c;
        return originals(row, all);
    }
    // The values of the columns that locate a row.
    QVariantList locator_values(int row) const {
        QVariantList out;
        for (int c = ncols(); c < width(); ++c)
            out << cell_value(cell(row, c));
        return out;
    }
    write_sql::Target target(int row) const {
        return {locator.table, locating, locator_values(row)};
    }
    std::vector<RowSnapshot>* collecting = nullptr; // set while a batch writes
    void remember_for_rollback(std::vector<RowSnapshot> before);
    void restore(const RowSnapshot& s);
    void take_row(int row, const QVariantList& values);
    void reread_row(int row);
    void reread_by_values(int row);
    void check_unambiguous(int row);
    void insert_row(int row);
    void after_own_write(bool in_step);
    void write_row(int row);
    void write_current();
    bool leave_current();
};

void Recordset::Impl::fetch(const QString& sql, int hidden_columns) {
    // Many rows per call; a text longer than its column's declared size (rare)
    // makes it fetch again one row per call.
    std::vector<SQLLEN> widths;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (fetch_rows(sql, hidden_columns, 256, widths))
            return;
        clear(); // again from the start with the buffers the long texts need
        if (*std::max_element(widths.begin(), widths.end()) > 65536)
            break;
    }
    fetch_rows(sql, hidden_columns, 1, widths);
}

// The first hidden_columns of the result locate the rows: their values go
// behind the cells of the row's own columns.
bool Recordset::Impl::fetch_rows(const QString& sql, int hidden_columns, SQLULEN block,
                                 std::vector<SQLLEN>& widths) {
    Statement stmt(connection().handle());
    QByteArray text = to_odbc(sql);
    // Run directly, not prepared first: a locked database then makes the
    // driver wait for its time-out once.
    stmt.check(SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS),
               "Opening the recordset");
    std::vector<ColumnInfo> described = describe_columns(stmt.handle(), connection().server());
    const int skip = hidden_columns;
    columns.assign(described.begin() + skip, described.end());
    index_by_name.clear();
    for (int c = ncols() - 1; c >= 0; --c)
        index_by_name.insert(columns[c].name.toLower(), c);
    const int n = ncols();
    // Locating values not fetched in front are the row's own key columns:
    // copied behind the row from there.
    std::vector<int> copied;
    if (skip == 0) {
        for (const QString& key : locator.columns) {
            copied.push_back(index_by_name.value(key.toLower(), -1));
            if (copied.back() < 0)
                throw DataError(k_not_located);
        }
    }
    cells.reset(size_t(width()));
    std::vector<TextColumnState> last_text(size_t(n + skip));
    std::vector<Cell*> row_cells(block);
    BoundFetch source(stmt.handle(), described, block, widths);
    for (SQLULEN got; (got = source.next()) > 0;) {
        for (SQLULEN k = 0; k < got; ++k) {
            Row row;
            row.serial = next_serial++;
            rows.push_back(std::move(row));
            row_cells[k] = cells.add_row();
        }
        for (int k = 0; k < skip; ++k) {
            ColumnSink sink{*this, row_cells.data(), n + k, last_text[size_t(n + k)]};
            if (!source.read_column(size_t(k), sink)) {
                widths = source.widths();
                return false;
            }
        }
        // Column by column: each column's kind is decided once per block.
        for (int c = 0; c < n; ++c) {
            ColumnSink sink{*this, row_cells.data(), c, last_text[c]};
            ExpressionSink expression{sink};
            const size_t column = size_t(c + skip);
            const bool whole = columns[c].expression ? source.read_column(column, expression)
                                                     : source.read_column(column, sink);
            if (!whole) {
                widths = source.widths();
                return false;
            }
        }
        for (size_t k = 0; k < copied.size(); ++k)
            for (SQLULEN r = 0; r < got; ++r)
                row_cells[r][n + int(k)] = row_cells[r][copied[k]];
    }
    raw_index.clear();
    return true;
}

// Fetches the rows of a table whose rows can be located, with what locates
// them. A key is fetched once: a bare * reads its columns already.
void Recordset::Impl::fetch_located() {
    if (locator.kind == RowLocator::Kind::Key && shape.select_list.trimmed() == "*")
        fetch(sql::key_ordered_query(shape, locating), 0);
    else
        fetch(sql::locating_query(shape, locating), int(locating.size()));
}

// Fetches the command's rows: single-table SELECTs of tables whose rows can be
// located fetch what locates them too and are writable.
void Recordset::Impl::load() {
    clear();
    shape = sql::analyse_select(rs.command_text_);
    rs.table_.clear();
    locator = shape.single_table ? connection().row_locator(shape.table) : RowLocator();
    locating = locator.locating(connection().server());
    if (locator.writable()) {
        fetch_located();
        rs.table_ = shape.table;
    } else {
        fetch(rs.command_text_, 0);
    }
    if (!table().isEmpty()) {
        seen_version = connection().table_version(table());
        if (rs.cursor_ == CursorType::Dynamic)
            seen_data_version = connection().data_version();
    }
    if (connection().in_transaction())
        reread_on_rollback();
}

// Rows read inside a transaction may be its own writes: when it is rolled
// back, the rows are read again, so none shows that is not stored. Pending
// changes of the golfer's are never thrown away.
void Recordset::Impl::reread_on_rollback() {
    const quint64 gen = generation;
    connection().on_rollback(&rs, [this, gen] {
        if (gen != generation || !rs.open_)
            return;
        if (holds_pending_work())
            return;
        const int old_pos = pos;
        try {
            load();
        } catch (const DataError&) {
            clear(); // unreadable now: better no rows than rows never stored
        }
        pos = rows.empty() ? -1 : std::min(std::max(old_pos, 0), size());
        emit rs.rows_reset();
        emit rs.current_changed(rs.absolute_position());
    });
}

// What tells a row apart: its locating values, or all its values when the
// table has no key.
QString Recordset::Impl::identity(int row) const {
    QString key;
    for (int c = locating.isEmpty() ? 0 : ncols(); c < width(); ++c) {
        const QVariant v = cell_value(cell(row, c));
        key += v.isNull() ? QStringLiteral("\x1e") : v.toString();
        key += QChar(0x1f);
    }
    return key;
}

// Fetches again when another writer changed the table of a dynamic cursor,
// keeping the current row by what locates it. When the current row is gone, pos
// stands on the row that followed it and true is returned.
bool Recordset::Impl::sync_dynamic() {
    if (rs.cursor_ != CursorType::Dynamic || table().isEmpty())
        return false;
    const quint64 data_version = connection().data_version();
    if (seen_version == connection().table_version(table()) && seen_data_version == data_version)
        return false;
    if (holds_pending_work())
        return false; // never throw away the golfer's pending work
    const bool at_end = pos >= size();
    const int old_pos = pos;
    // The current row and those after it, to find the cursor's place again.
    std::vector<QString> from_current;
    if (on_row())
        for (int i = pos; i < size(); ++i)
            if (!rows[i].gone)
                from_current.push_back(identity(i));
    const QString table_name = table();
    clear();
    fetch_located();
    seen_version = connection().table_version(table_name);
    seen_data_version = data_version;
    emit rs.rows_reset();
    if (rows.empty()) {
        pos = -1;
        return false;
    }
    if (from_current.empty()) {
        pos = at_end ? size() : std::min(old_pos, size());
        return false;
    }
    QHash<QString, int> index_of;
    for (int i = size() - 1; i >= 0; --i)
        index_of.insert(identity(i), i);
    for (size_t k = 0; k < from_current.size(); ++k) {
        auto it = index_of.constFind(from_current[k]);
        if (it != index_of.constEnd()) {
            pos = *it;
            return k > 0;
        }
    }
    pos = size();
    return true;
}

// Registers rows as they were before a write, to come back when the write
// is rolled back with its transaction.
void Recordset::Impl::remember_for_rollback(std::vector<RowSnapshot> before) {
    if (!connection().in_transaction() || before.empty())
        return;
    const quint64 gen = generation;
    connection().on_rollback(&rs, [this, gen, before = std::move(before)] {
        if (gen != generation || !rs.open_)
            return;
        for (const RowSnapshot& s : before)
            restore(s);
        emit rs.rows_reset();
        emit rs.current_changed(rs.absolute_position());
    });
}

// Puts a row back as a snapshot holds it; edits made since are kept.
void Recordset::Impl::restore(const RowSnapshot& s) {
    // Rows are never compacted away inside a transaction, so the row is there.
    const int i = index_of_serial(s.row.serial);
    if (i < 0)
        return;
    Row& r = rows[i];
    QMap<int, QVariant> edits = s.row.edits;
    for (auto it = r.edits.cbegin(); it != r.edits.cend(); ++it)
        edits.insert(it.key(), it.value());
    r.is_new = s.row.is_new;
    r.edits = edits;
    for (int c = 0; c < width(); ++c)
        cell(i, c) = s.cells[size_t(c)];
    set_state(i, s.row.deleted, false);
}

// Takes a row as the server holds it: values are its locating columns, then
// its own.
void Recordset::Impl::take_row(int row, const QVariantList& values) {
    const int hidden = int(locating.size());
    for (int k = 0; k < hidden; ++k)
        cell(row, ncols() + k) = make_cell(values.value(k));
    for (int c = 0; c < ncols() && hidden + c < values.size(); ++c)
        cell(row, c) = make_cell(values[hidden + c]);
    rows[row].edits.clear();
}

// Reads the stored row back so its cells hold what the database holds.
void Recordset::Impl::reread_row(int row) {
    if (locating.isEmpty()) {
        reread_by_values(row);
        return;
    }
    auto result = connection().query(sql::row_query(shape, locating), locator_values(row));
    if (result.isEmpty())
        rows[row].edits.clear();
    else
        take_row(row, result[0]);
}

// A row of a table without a key: read back the first row holding every
// value the row now has (its edits included).
void Recordset::Impl::reread_by_values(int row) {
    QList<write_sql::Original> now;
    for (int c = 0; c < ncols(); ++c)
        now.push_back({columns[c].name, value(row, c), columns[c].kind});
    auto st = write_sql::count_matching(connection().server(), locator.table, now);
    st.sql.replace("select count(*) from", "select " + shape.select_list + " from");
    auto result = connection().query(st.sql, st.params);
    if (result.isEmpty())
        rows[row].edits.clear();
    else
        take_row(row, result[0]);
}

// A table without a key: refuses to write a row that other rows equal.
void Recordset::Impl::check_unambiguous(int row) {
    if (!locating.isEmpty())
        return;
    auto st = write_sql::count_matching(connection().server(), locator.table, all_originals(row));
    const auto count = connection().query(st.sql, st.params);
    if (!count.isEmpty() && count[0].value(0).toLongLong() > 1)
        throw DataError(k_ambiguous);
}

// Stores a new row and reads back what the server gave it (its key, its
// defaults).
void Recordset::Impl::insert_row(int row) {
    Row& r = rows[row];
    Connection& conn = connection();
    const ServerInfo& server = conn.server();
    QList<write_sql::ColumnValue> values;
    for (int c = 0; c < ncols(); ++c) {
        QVariant v = value(row, c);
        if (!v.isNull() || r.edits.contains(c)) { // a Null set on purpose is stored
            if (!server.is_sqlite() && columns[c].kind == ValueKind::Bool && !v.isNull())
                v = QVariant(v.toBool());
            values.push_back({columns[c].name, v});
        }
    }
    if (server.is_postgresql()) {
        // The server hands the whole new row back.
        QString back = shape.select_list.trimmed() == "*" ? "*" : shape.select_list;
        if (!locating.isEmpty())
            back = locating.join(", ") + ", " + back;
        auto st = write_sql::insert_row(server, locator.table, values, back);
        auto result = conn.query(st.sql, st.params);
        conn.mark_changed(table());
        r.is_new = false;
        if (!result.isEmpty())
            take_row(row, result[0]);
        return;
    }
    auto st = write_sql::insert_row(server, locator.table, values);
    conn.execute(st.sql, st.params);
    r.is_new = false;
    if (locator.kind == RowLocator::Kind::Rowid) {
        auto id = conn.query("select last_insert_rowid()");
        cell(row, ncols()) = make_cell(id.isEmpty() ? QVariant(0) : id[0].value(0));
    } else if (locator.kind == RowLocator::Kind::Key) {
        // The key as stored: the values given, else the server's last
        // generated one (a single key column).
        for (int k = 0; k < locator.columns.size(); ++k) {
            const int c = index_by_name.value(locator.columns[k].toLower(), -1);
            QVariant v = c >= 0 ? value(row, c) : QVariant();
            if (v.isNull() && locator.columns.size() == 1) {
                auto id = conn.query("select last_insert_id()");
                v = id.isEmpty() ? QVariant() : id[0].value(0);
            }
            cell(row, ncols() + k) = make_cell(v);
        }
    }
    reread_row(row);
}

// After this recordset wrote to its table: still in step when it was before.
void Recordset::Impl::after_own_write(bool in_step) {
    if (!in_step)
        return;
    seen_version = connection().table_version(table());
    if (rs.cursor_ == CursorType::Dynamic && connection().own_writes_move_data_version())
        seen_data_version = connection().data_version();
}

// Writes one row: insert, update or delete. An update or delete that finds
// no row as it was read raises, and the row keeps its change.
void Recordset::Impl::write_row(int row) {
    Row& r = rows[row];
    RowSnapshot before = snapshot(row);
    if (rs.lock_ != LockType::BatchOptimistic)
        before.row.deleted = false; // an optimistic delete comes back as a shown row
    Connection& conn = connection();
    const ServerInfo& server = conn.server();
    if (r.deleted) {
        if (r.is_new)
            return;
        check_unambiguous(row);
        auto st = write_sql::delete_row(server, target(row), all_originals(row));
        if (conn.execute(st.sql, st.params) == 0)
            throw DataError(k_not_located);
    } else if (r.is_new) {
        insert_row(row);
    } else {
        if (r.edits.isEmpty())
            return;
        check_unambiguous(row);
        QList<write_sql::ColumnValue> values;
        for (auto it = r.edits.cbegin(); it != r.edits.cend(); ++it) {
            QVariant v = it.value();
            if (!server.is_sqlite() && columns[it.key()].kind == ValueKind::Bool && !v.isNull())
                v = QVariant(v.toBool());
            values.push_back({columns[it.key()].name, v});
        }
        // A table without a key is matched on every value read.
        auto st = write_sql::update_row(server, target(row), values,
                                        locating.isEmpty() ? all_originals(row)
                                                           : originals(row, r.edits.keys()));
        if (conn.execute(st.sql, st.params) == 0)
            throw DataError(k_not_located);
        // A key column written: the row is found by its new value now.
        for (int k = 0; k < locator.columns.size(); ++k) {
            const int c = index_by_name.value(locator.columns[k].toLower(), -1);
            if (c >= 0 && r.edits.contains(c))
                cell(row, ncols() + k) = make_cell(r.edits.value(c));
        }
        reread_row(row);
    }
    if (collecting)
        collecting->push_back(std::move(before));
    else
        remember_for_rollback({std::move(before)});
}

// Writes the current row's pending change under optimistic locking.
void Recordset::Impl::write_current() {
    if (rs.lock_ != LockType::Optimistic || !on_row())
        return;
    Row& r = rows[pos];
    if (!r.visible() || (!r.is_new && r.edits.isEmpty()))
        return;
    bool in_step = seen_version == connection().table_version(table());
    write_row(pos);
    after_own_write(in_step);
    emit rs.field_changed(visible_index_of(pos), -1);
}

// Before the cursor moves: write a changed row (optimistic), and forget a row
// deleted under optimistic locking. True when the current row went: pos then
// stands where it was.
bool Recordset::Impl::leave_current() {
    write_current();
    if (rs.lock_ == LockType::BatchOptimistic || !on_row() || !rows[pos].deleted || rows[pos].gone)
        return false;
    drop_row(pos);
    maybe_compact();
    emit rs.rows_reset();
    return true;
}

// ---- the recordset ---------------------------------------------------------

Recordset::Recordset(Connection& connection, QString name, QString command_text, CursorType cursor,
                     LockType lock, CursorLocation location, int cache_size)
    : d(std::make_unique<Impl>(*this)), connection_(connection), name_(std::move(name)),
      command_text_(std::move(command_text)), cursor_(cursor), lock_(lock), location_(location),
      cache_size_(cache_size) {}

Recordset::~Recordset() = default;

void Recordset::set_command_text(const QString& sql) {
    if (open_)
        throw DataError(k_open);
    command_text_ = sql;
}

void Recordset::open() {
    if (open_)
        throw DataError(k_open);
    if (!connection_.is_open())
        throw DataError(k_closed);
    try {
        d->load();
    } catch (...) {
        d->clear();
        table_.clear();
        throw;
    }
    d->pos = d->rows.empty() ? -1 : d->first_visible();
    open_ = true;
    emit rows_reset();
    emit current_changed(absolute_position());
}

void Recordset::close() {
    if (!open_)
        throw DataError(k_closed);
    open_ = false;
    d->clear();
    table_.clear();
    emit rows_reset();
}

static void require_open(bool open) {
    if (!open)
        throw DataError(k_closed);
}

void Recordset::requery() {
    require_open(open_);
    d->leave_current();
    open_ = false;
    open();
}

// ---- navigation -----------------------------------------------------------

bool Recordset::bof() const {
    if (!open_)
        throw DataError(k_closed);
    return d->rows.size() == size_t(d->hidden) || d->pos < 0;
}

bool Recordset::eof() const {
    if (!open_)
        throw DataError(k_closed);
    return d->rows.size() == size_t(d->hidden) || d->pos >= d->size();
}

void Recordset::move_first() {
    require_open(open_);
    d->leave_current();
    d->sync_dynamic();
    int first = d->first_visible();
    if (first >= d->size())
        throw DataError(k_no_current);
    d->pos = first;
    emit current_changed(absolute_position());
}

void Recordset::move_last() {
    require_open(open_);
    d->leave_current();
    d->sync_dynamic();
    int last = d->step_visible(d->size(), -1);
    if (last < 0)
        throw DataError(k_no_current);
    d->pos = last;
    emit current_changed(absolute_position());
}

void Recordset::move_next() {
    move(1);
}
void Recordset::move_previous() {
    move(-1);
}

void Recordset::move(int n) {
    require_open(open_);
    if (n == 0)
        return;
    bool from_deleted = d->on_row() && d->rows[d->pos].deleted;
    // Moving off a just-deleted row works even when it was the last one left.
    bool empty = d->size() == d->hidden && !from_deleted;
    if ((n > 0 && (empty || d->pos >= d->size())) || (n < 0 && (empty || d->pos < 0)))
        throw DataError(k_no_current);
    bool left = d->leave_current();
    left = d->sync_dynamic() || left;
    int pos = d->pos;
    if (left && n > 0)
        pos = d->pos - 1; // the current row is gone; its successor stands at pos
    int step = n > 0 ? 1 : -1;
    for (int k = 0; k < std::abs(n); ++k) {
        pos = d->step_visible(pos, step);
        if (pos < 0 || pos >= d->size())
            break;
    }
    d->pos = pos;
    emit current_changed(absolute_position());
}

int Recordset::record_count() const {
    require_open(open_);
    return d->size() - d->hidden; // a deleted row no longer counts
}

int Recordset::visible_count() const {
    return open_ ? d->size() - d->hidden : 0;
}

int Recordset::absolute_position() const {
    if (!open_ || !d->on_visible_row())
        return -1;
    return d->visible_index_of(d->pos);
}

void Recordset::set_absolute_position(int index) {
    require_open(open_);
    if (index < 0 || index >= visible_count())
        throw DataError(k_no_current);
    if (index == absolute_position())
        return;
    d->leave_current();
    d->pos = d->row_of_visible(index);
    emit current_changed(absolute_position());
}

void Recordset::find(const QString& criteria) {
    require_open(open_);
    const Criterion criterion = parse_criterion(criteria);
    int col = field_index(criterion.column);
    if (col < 0)
        throw DataError(k_no_item);
    d->leave_current();
    d->sync_dynamic();
    for (int i = std::max(d->pos, 0); i < d->size(); ++i) {
        if (d->rows[i].visible() && d->matches(criterion, i, col)) {
            d->pos = i;
            emit current_changed(absolute_position());
            return;
        }
    }
    d->pos = d->size();
    emit current_changed(absolute_position());
}

// ---- fields ---------------------------------------------------------------

int Recordset::field_count() const {
    require_open(open_);
    return d->ncols();
}

static int checked_position(int ncols, int position) {
    if (position < 0 || position >= ncols)
        throw DataError(k_no_item);
    return position;
}

QString Recordset::field_name(int position) const {
    require_open(open_);
    return d->columns[checked_position(d->ncols(), position)].name;
}

int Recordset::field_index(const QString& name) const {
    require_open(open_);
    return d->index_by_name.value(name.toLower(), -1);
}

QVariant Recordset::field(int position) const {
    if (open_ && position >= 0 && position < d->ncols() && d->on_visible_row()) [[likely]]
        return d->value(d->pos, position);
    require_open(open_);
    checked_position(d->ncols(), position);
    throw DataError(k_no_current);
}

QVariant Recordset::field(const QString& name) const {
    require_open(open_);
    return field(checked_position(d->ncols(), field_index(name)));
}

void Recordset::set_field(int position, const QVariant& value) {
    require_open(open_);
    checked_position(d->ncols(), position);
    if (!updatable())
        throw DataError(k_read_only);
    if (!d->on_visible_row())
        throw DataError(k_no_current);
    d->rows[d->pos].edits.insert(position, column_value(d->columns[position], value));
    emit field_changed(absolute_position(), position);
}

void Recordset::set_field(const QString& name, const QVariant& value) {
    require_open(open_);
    set_field(checked_position(d->ncols(), field_index(name)), value);
}

QVariant Recordset::value_at(int index, int position) const {
    if (!open_ || index < 0 || index >= visible_count() || position < 0 || position >= d->ncols())
        return {};
    return d->value(d->row_of_visible(index), position);
}

// ---- changes --------------------------------------------------------------

void Recordset::add_new() {
    require_open(open_);
    if (!updatable())
        throw DataError(k_read_only);
    d->leave_current();
    if (!d->defaults_loaded) {
        d->defaults.assign(d->ncols(), QVariant());
        const auto stated =
            column_defaults(connection_.handle(), connection_.server(), d->locator.table);
        for (auto it = stated.cbegin(); it != stated.cend(); ++it) {
            const int c = d->index_by_name.value(it.key(), -1);
            if (c >= 0)
                d->defaults[c] = parse_default(it.value(), d->columns[c].kind);
        }
        d->defaults_loaded = true;
    }
    d->position_before_add = d->pos;
    Row row;
    row.is_new = true;
    row.serial = d->next_serial++;
    d->rows.push_back(row);
    d->visible.invalidate();
    Cell* new_cells = d->cells.add_row();
    for (int c = 0; c < d->ncols(); ++c)
        new_cells[c] = d->make_cell(d->defaults[c]);
    for (int c = d->ncols(); c < d->width(); ++c)
        new_cells[c] = d->make_cell({}); // located once stored
    d->pos = d->size() - 1;
    emit rows_reset();
    emit current_changed(absolute_position());
}

void Recordset::update() {
    require_open(open_);
    if (!d->on_row())
        return;
    if (lock_ == LockType::Optimistic)
        d->write_current();
    // Batch locking: the change simply stays pending until update_batch().
}

void Recordset::update_batch() {
    require_open(open_);
    if (lock_ != LockType::BatchOptimistic) {
        d->write_current();
        return;
    }
    if (!has_pending_changes())
        return;
    // Each written row is remembered in the transaction: a failure rolls
    // back and puts every pending change back as it was.
    Transaction transaction(connection_);
    std::vector<RowSnapshot> written;
    d->collecting = &written;
    try {
        for (int i = 0; i < d->size(); ++i) {
            const Row& r = d->rows[i];
            if (!r.gone && (r.deleted || r.is_new || !r.edits.isEmpty()))
                d->write_row(i);
        }
        d->collecting = nullptr;
        for (int i = 0; i < d->size(); ++i)
            if (d->rows[i].deleted && !d->rows[i].gone)
                d->drop_row(i);
        d->remember_for_rollback(std::move(written));
        transaction.commit();
    } catch (...) {
        if (d->collecting)
            d->remember_for_rollback(std::move(written));
        d->collecting = nullptr;
        throw;
    }
    d->maybe_compact();
    if (d->on_row() && d->rows[d->pos].gone)
        d->pos = d->step_visible(d->pos, +1);
    d->seen_version = connection_.table_version(table_);
    emit rows_reset();
    emit current_changed(absolute_position());
}

void Recordset::cancel_update() {
    require_open(open_);
    if (!d->on_row())
        return;
    Row& r = d->rows[d->pos];
    if (r.is_new && r.visible()) {
        int back = d->position_before_add;
        d->drop_row(d->pos);
        d->pos =
            back >= 0 && back < d->size() && d->rows[back].visible() ? back : d->first_visible();
        if (d->size() == d->hidden)
            d->pos = -1;
        emit rows_reset();
        emit current_changed(absolute_position());
        return;
    }
    if (!r.edits.isEmpty()) {
        r.edits.clear();
        emit field_changed(absolute_position(), -1);
    }
}

void Recordset::cancel_batch() {
    require_open(open_);
    for (int i = d->size() - 1; i >= 0; --i) {
        Row& r = d->rows[i];
        if (r.gone)
            continue;
        if (r.is_new) {
            d->drop_row(i);
            continue;
        }
        r.edits.clear();
        if (r.deleted && lock_ == LockType::BatchOptimistic)
            d->set_state(i, false, false);
    }
    d->maybe_compact();
    if (!d->on_visible_row())
        d->pos = d->size() == d->hidden ? -1 : d->first_visible();
    emit rows_reset();
    emit current_changed(absolute_position());
}

void Recordset::delete_row() {
    require_open(open_);
    if (!updatable())
        throw DataError(k_read_only);
    if (!d->on_visible_row())
        throw DataError(k_no_current);
    Row& r = d->rows[d->pos];
    d->set_state(d->pos, true, false);
    if (lock_ != LockType::BatchOptimistic && !r.is_new) {
        bool in_step = d->seen_version == connection_.table_version(table_);
        try {
            d->write_row(d->pos);
        } catch (...) {
            d->set_state(d->pos, false, false);
            throw;
        }
        d->after_own_write(in_step);
    }
    r.edits.clear();
    emit rows_reset();
}

EditMode Recordset::edit_mode() const {
    if (!open_ || !d->on_visible_row())
        return EditMode::None;
    const Row& r = d->rows[d->pos];
    if (r.is_new && lock_ != LockType::BatchOptimistic)
        return EditMode::AddNew;
    if (lock_ != LockType::BatchOptimistic && !r.edits.isEmpty())
        return EditMode::InProgress;
    return EditMode::None;
}

bool Recordset::current_row_deleted() const {
    return open_ && d->on_row() && d->rows[d->pos].deleted && !d->rows[d->pos].gone;
}

bool Recordset::has_pending_changes() const {
    if (!open_)
        return false;
    for (const Row& r : d->rows)
        if (!r.gone &&
            (r.is_new || !r.edits.isEmpty() || (r.deleted && lock_ == LockType::BatchOptimistic)))
            return true;
    return false;
}

} // namespace data
