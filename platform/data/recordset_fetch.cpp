#include "platform/data/recordset_impl.h"

#include "platform/data/bound_fetch.h"
#include "platform/data/odbc_handles.h"

#include <cstring>

namespace data {

namespace {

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

} // namespace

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

// Interns a fetched text by its bytes, so repeated values decode once.
quint32 Recordset::Impl::intern_bytes(const char* text, qsizetype length) {
    const std::string_view key(text, size_t(length));
    auto it = raw_index.find(key);
    if (it != raw_index.end())
        return it->second;
    quint32 index = intern(from_odbc(text, length));
    raw_index.emplace(key, index);
    return index;
}

// Stores a fetched text in out. Texts that repeat in their column share
// one decoded entry of the pool; in a column whose texts hardly ever
// repeat they are kept as their bytes and decoded when read.
void Recordset::Impl::fetched_text(const char* text, size_t length, TextColumnState& last,
                                   Cell& out) {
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

void Recordset::Impl::set_text(Cell& c, bool in_arena, bool ascii, quint32 text,
                               const char* bytes) {
    c.kind = ValueKind::Text;
    c.in_arena = in_arena;
    c.ascii = ascii;
    c.text = text;
    c.bytes = bytes;
}

// Puts the values of one fetched column into the cells of their rows.
struct Recordset::Impl::ColumnSink {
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
struct Recordset::Impl::ExpressionSink {
    ColumnSink& cells;

    void null(SQLULEN r) { cells.null(r); }
    void integer(SQLULEN r, qint64 i) { cells.integer(r, i); }
    void boolean(SQLULEN r, bool b) { cells.boolean(r, b); }
    void real(SQLULEN r, double value) { cells.real(r, value); }
    void text(SQLULEN r, const char* bytes, SQLLEN length) {
        hand_settled(cells, r, bytes, length, settle_expression_value);
    }
};

void Recordset::Impl::fetch(const QString& sql, int hidden_columns) {
    // Many rows per call; a text longer than its column's declared size (rare)
    // makes it fetch again one row per call.
    std::vector<SQLLEN> widths;
    Connection::OneLockWait wait(connection(), false);
    try {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (fetch_rows(sql, hidden_columns, 256, widths))
                return;
            clear(); // again from the start with the buffers the long texts need
            if (*std::max_element(widths.begin(), widths.end()) > 65536)
                break;
        }
        fetch_rows(sql, hidden_columns, 1, widths);
    } catch (const DataError& e) {
        wait.failed(e);
        throw;
    }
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
                throw DataError(k_key_not_read);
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
    const QString lock = lock_rows_read ? QStringLiteral(" for update") : QString();
    if (locator.kind == RowLocator::Kind::Key && shape.select_list.trimmed() == "*")
        fetch(sql::key_ordered_query(shape, locating) + lock, 0);
    else
        fetch(sql::locating_query(shape, locating) + lock, int(locating.size()));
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

} // namespace data
