#include "platform/data/recordset.h"

#include "platform/data/odbc_handles.h"
#include "platform/data/value_io.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>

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

// One stored value: 16 bytes; texts live in the recordset's pool.
// Trivial, so a new chunk of cells is not touched before it is filled.
struct Cell {
    ValueKind kind;
    quint32 text;
    union {
        qint64 i;
        double d;
    };
};
static_assert(sizeof(Cell) == 16 && std::is_trivial_v<Cell>);

// The cells of all rows, row after row, in fixed-size chunks: growing never
// copies what was fetched.
class CellStore {
public:
    static constexpr size_t chunk_bits = 12;
    static constexpr size_t chunk_size = size_t(1) << chunk_bits;

    size_t size() const { return size_; }
    Cell& operator[](size_t i) { return chunks_[i >> chunk_bits][i & (chunk_size - 1)]; }
    const Cell& operator[](size_t i) const {
        return chunks_[i >> chunk_bits][i & (chunk_size - 1)];
    }
    void push_back(const Cell& c) {
        if ((size_ >> chunk_bits) == chunks_.size())
            chunks_.push_back(std::make_unique_for_overwrite<Cell[]>(chunk_size));
        (*this)[size_++] = c;
    }
    // Removes count cells from first on, moving the later ones down.
    void erase(size_t first, size_t count) {
        for (size_t i = first; i + count < size_; ++i)
            (*this)[i] = (*this)[i + count];
        size_ -= count;
        while (chunks_.size() > (size_ + chunk_size - 1) / chunk_size)
            chunks_.pop_back();
    }
    void clear() {
        chunks_.clear();
        size_ = 0;
    }
    CellStore() = default;
    CellStore(CellStore&&) = default;
    CellStore& operator=(CellStore&&) = default;
    CellStore(const CellStore& other) { *this = other; }
    CellStore& operator=(const CellStore& other) {
        if (this == &other)
            return *this;
        clear();
        for (size_t i = 0; i < other.size_; ++i)
            push_back(other[i]);
        return *this;
    }

private:
    std::vector<std::unique_ptr<Cell[]>> chunks_;
    size_t size_ = 0;
};

struct Row {
    qint64 rowid = 0;
    QMap<int, QVariant> edits; // field position -> new value, not yet written
    bool is_new = false;       // not stored yet
    bool deleted = false;      // deleted (optimistic, written) or pending delete (batch)
};

struct ParsedSelect {
    bool single_table = false;
    QString select_list;
    QString table;
    QString rest; // "from ..." onwards
};

ParsedSelect parse_select(const QString& sql) {
    static const QRegularExpression re(
        R"(^\s*select\s+(.+?)\s+(from\s+("(?:[^"]|"")+"|\[[^\]]+\]|`[^`]+`|[A-Za-z_][\w$]*)(\s+(?:where|order\s+by)\b.*)?)\s*;?\s*$)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression forbidden(
        R"(\b(distinct|group\s+by|union|join|having|limit)\b)",
        QRegularExpression::CaseInsensitiveOption);
    ParsedSelect p;
    auto m = re.match(sql);
    if (!m.hasMatch())
        return p;
    p.select_list = m.captured(1);
    p.rest = m.captured(2);
    p.table = unquote_identifier(m.captured(3));
    if (p.select_list.contains('(') || forbidden.match(sql).hasMatch())
        return p;
    p.single_table = true;
    return p;
}

// The command's query with the table's rowid fetched first.
QString rowid_query(const ParsedSelect& p) {
    return "select rowid, " + p.select_list + " " + p.rest;
}

QString value_text(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? "True" : "False";
    if (v.typeId() == QMetaType::Double) {
        double d = v.toDouble();
        if (d == double(qint64(d)) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

// A column default as SQLite gives it ("0", "'text'", "NULL", "FALSE").
QVariant parse_default(const QVariant& raw, ValueKind kind) {
    if (raw.isNull())
        return {};
    QString t = raw.toString().trimmed();
    while (t.startsWith('(') && t.endsWith(')'))
        t = t.mid(1, t.size() - 2).trimmed();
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
        return t;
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

} // namespace

struct Recordset::Impl {
    std::vector<ColumnInfo> columns;
    QHash<QString, int> index_by_name; // lower-case
    ParsedSelect parsed;
    bool has_rowid = false;
    CellStore cells;
    std::vector<Row> rows;
    QStringList pool;
    QHash<QByteArray, quint32> raw_index; // driver bytes -> pool entry, while fetching
    int pos = -1;                         // -1 before the first row; rows.size() after the last
    int hidden = 0;                       // rows with deleted set
    int position_before_add = -1;
    quint64 seen_version = 0;
    bool defaults_loaded = false;
    std::vector<QVariant> defaults;

    int ncols() const { return int(columns.size()); }
    int size() const { return int(rows.size()); }
    bool on_row() const { return pos >= 0 && pos < size(); }

    // Interns a fetched text by its bytes, so repeated values decode once.
    quint32 intern_bytes(const char* text, qsizetype length) {
        const QByteArray key = QByteArray::fromRawData(text, length);
        auto it = raw_index.constFind(key);
        if (it != raw_index.constEnd())
            return *it;
        quint32 index = intern(from_odbc(text, length));
        raw_index.insert(QByteArray(text, length), index);
        return index;
    }

    // Adds a text to the pool (edits and re-read rows; not worth sharing).
    quint32 intern(const QString& s) {
        pool << s;
        return quint32(pool.size() - 1);
    }

    Cell make_cell(const QVariant& v) {
        Cell c{ValueKind::Null, 0, {0}};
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

    QVariant cell_value(const Cell& c) const {
        switch (c.kind) {
        case ValueKind::Null:
            return {};
        case ValueKind::Int:
            if (c.i >= INT_MIN && c.i <= INT_MAX)
                return QVariant(int(c.i));
            return QVariant(qlonglong(c.i));
        case ValueKind::Double:
            return QVariant(c.d);
        case ValueKind::Bool:
            return QVariant(c.i != 0);
        case ValueKind::Text:
            return QVariant(pool.at(c.text));
        }
        return {};
    }

    QVariant value(int row, int col) const {
        const Row& r = rows[row];
        auto it = r.edits.constFind(col);
        if (it != r.edits.constEnd())
            return *it;
        return cell_value(cells[size_t(row) * ncols() + col]);
    }

    // Next visible row index from `from` in direction step (+1/-1), or the end.
    int step_visible(int from, int step) const {
        int i = from + step;
        while (i >= 0 && i < size() && rows[i].deleted)
            i += step;
        return std::clamp(i, -1, size());
    }

    int first_visible() const { return step_visible(-1, +1); }

    int visible_index_of(int row) const {
        if (hidden == 0)
            return row;
        int v = 0;
        for (int i = 0; i < row; ++i)
            if (!rows[i].deleted)
                ++v;
        return v;
    }

    int row_of_visible(int index) const {
        if (hidden == 0)
            return index;
        for (int i = 0, v = 0; i < size(); ++i) {
            if (rows[i].deleted)
                continue;
            if (v++ == index)
                return i;
        }
        return size();
    }

    void remove_row(int row) {
        if (rows[row].deleted)
            --hidden;
        rows.erase(rows.begin() + row);
        cells.erase(size_t(row) * ncols(), ncols());
        if (pos > row)
            --pos;
        if (position_before_add > row)
            --position_before_add;
    }

    void clear() {
        columns.clear();
        index_by_name.clear();
        cells.clear();
        rows.clear();
        pool.clear();
        raw_index.clear();
        pos = -1;
        hidden = 0;
        position_before_add = -1;
        defaults_loaded = false;
        defaults.clear();
    }
};

Recordset::Recordset(Connection& connection, QString name, QString command_text, CursorType cursor,
                     LockType lock, CursorLocation location, int cache_size)
    : d(std::make_unique<Impl>()), connection_(connection), name_(std::move(name)),
      command_text_(std::move(command_text)), cursor_(cursor), lock_(lock), location_(location),
      cache_size_(cache_size) {}

Recordset::~Recordset() = default;

void Recordset::set_command_text(const QString& sql) {
    if (open_)
        throw DataError(k_open);
    command_text_ = sql;
}

// ---- fetching -------------------------------------------------------------

static void fetch_rows(Connection& connection, const QString& sql, bool with_rowid,
                       Recordset::Impl& d) {
    Statement stmt(connection.handle());
    QByteArray text = to_odbc(sql);
    stmt.check(SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS),
               "Opening the recordset");
    std::vector<ColumnInfo> described = describe_columns(stmt.handle());
    int skip = with_rowid ? 1 : 0;
    d.columns.assign(described.begin() + skip, described.end());
    d.index_by_name.clear();
    for (int c = d.ncols() - 1; c >= 0; --c)
        d.index_by_name.insert(d.columns[c].name.toLower(), c);
    QByteArray buffer;
    FetchedValue v;
    const int n = d.ncols();
    struct LastText {
        std::string bytes;
        quint32 index = 0;
        bool valid = false;
        int lookups = 0;
        int hits = 0;
    };
    std::vector<LastText> last_text(n);
    for (;;) {
        SQLRETURN rc = SQLFetch(stmt.handle());
        if (rc == SQL_NO_DATA)
            break;
        stmt.check(rc, "Fetching a row");
        Row row;
        if (with_rowid) {
            fetch_value(stmt.handle(), 1, ValueKind::Int, buffer, v);
            row.rowid = v.i;
        }
        d.rows.push_back(std::move(row));
        for (int c = 0; c < n; ++c) {
            fetch_value(stmt.handle(), SQLUSMALLINT(c + 1 + skip), d.columns[c].kind, buffer, v);
            Cell cell{ValueKind::Null, 0, {0}};
            cell.kind = v.kind;
            switch (v.kind) {
            case ValueKind::Int:
            case ValueKind::Bool:
                cell.i = v.i;
                break;
            case ValueKind::Double:
                cell.d = v.d;
                break;
            case ValueKind::Text: {
                // Neighbouring rows often repeat a column's text: skip the lookup then.
                LastText& last = last_text[c];
                if (last.valid && last.bytes.size() == size_t(v.text_length) &&
                    memcmp(last.bytes.data(), v.text, size_t(v.text_length)) == 0) {
                    cell.text = last.index;
                    break;
                }
                // A column whose texts hardly ever repeat is not worth sharing.
                if (last.lookups >= 256 && last.hits * 8 < last.lookups) {
                    last.index = d.intern(from_odbc(v.text, v.text_length));
                } else {
                    const qsizetype pool_size = d.pool.size();
                    last.index = d.intern_bytes(v.text, v.text_length);
                    ++last.lookups;
                    last.hits += d.pool.size() == pool_size;
                }
                last.bytes.assign(v.text, size_t(v.text_length));
                last.valid = true;
                cell.text = last.index;
                break;
            }
            case ValueKind::Null:
                break;
            }
            d.cells.push_back(cell);
        }
    }
    d.raw_index.clear();
}

void Recordset::open() {
    if (open_)
        throw DataError(k_open);
    if (!connection_.is_open())
        throw DataError(k_closed);
    d->clear();
    d->parsed = parse_select(command_text_);
    table_.clear();
    d->has_rowid = false;
    if (d->parsed.single_table) {
        QString sql = rowid_query(d->parsed);
        try {
            fetch_rows(connection_, sql, true, *d);
            d->has_rowid = true;
            table_ = d->parsed.table;
        } catch (const DataError&) {
            d->clear(); // a view or a table without rowid: read-only
        }
    }
    if (!d->has_rowid)
        fetch_rows(connection_, command_text_, false, *d);
    d->seen_version = table_.isEmpty() ? 0 : connection_.table_version(table_);
    d->pos = d->first_visible();
    if (d->rows.empty())
        d->pos = -1;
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

// Fetches again when another writer changed the table of a dynamic cursor,
// keeping the current row by its rowid.
static void sync_dynamic(Recordset& rs, Recordset::Impl& d, Connection& connection,
                         const QString& table, const QString& command) {
    if (rs.cursor_type() != CursorType::Dynamic || table.isEmpty())
        return;
    if (d.seen_version == connection.table_version(table))
        return;
    for (const Row& r : d.rows)
        if (r.is_new || !r.edits.isEmpty() || r.deleted)
            return; // never throw away the golfer's pending work
    qint64 current = d.on_row() ? d.rows[d.pos].rowid : 0;
    int old_pos = d.pos;
    bool at_end = d.pos >= d.size();
    d.clear();
    d.parsed = parse_select(command);
    fetch_rows(connection, rowid_query(d.parsed), true, d);
    d.has_rowid = true;
    d.seen_version = connection.table_version(table);
    d.pos = at_end ? d.size() : std::min(old_pos, d.size());
    if (current) {
        for (int i = 0; i < d.size(); ++i)
            if (d.rows[i].rowid == current) {
                d.pos = i;
                break;
            }
    }
    if (d.rows.empty())
        d.pos = -1;
    emit rs.rows_reset();
}

// ---- writing --------------------------------------------------------------

namespace {

QVariantList row_values(const Recordset::Impl& d, int row) {
    QVariantList values;
    for (int c = 0; c < d.ncols(); ++c)
        values << d.value(row, c);
    return values;
}

// Reads the stored row back so its cells hold what the database holds.
void reread_row(Connection& connection, Recordset::Impl& d, int row) {
    auto result = connection.query("select " + d.parsed.select_list + " from " +
                                       quote_identifier(d.parsed.table) + " where rowid = ?",
                                   {d.rows[row].rowid});
    d.rows[row].edits.clear();
    if (result.isEmpty())
        return;
    for (int c = 0; c < d.ncols() && c < result[0].size(); ++c)
        d.cells[size_t(row) * d.ncols() + c] = d.make_cell(result[0][c]);
}

// Writes one row: insert, update or delete. Does not touch the row's flags
// beyond its rowid and cells.
void write_row(Connection& connection, Recordset::Impl& d, int row, const QString& table) {
    Row& r = d.rows[row];
    const QString t = quote_identifier(table);
    if (r.deleted) {
        if (!r.is_new)
            connection.execute("delete from " + t + " where rowid = ?", {r.rowid});
        return;
    }
    if (r.is_new) {
        QStringList names, marks;
        QVariantList values;
        QVariantList all = row_values(d, row);
        for (int c = 0; c < d.ncols(); ++c) {
            if (all[c].isNull())
                continue;
            names << quote_identifier(d.columns[c].name);
            marks << "?";
            values << all[c];
        }
        if (names.isEmpty())
            connection.execute("insert into " + t + " default values");
        else
            connection.execute("insert into " + t + " (" + names.join(", ") + ") values (" +
                                   marks.join(", ") + ")",
                               values);
        auto id = connection.query("select last_insert_rowid()");
        r.rowid = id.isEmpty() ? 0 : id[0].value(0).toLongLong();
    } else {
        if (r.edits.isEmpty())
            return;
        QStringList sets;
        QVariantList values;
        for (auto it = r.edits.cbegin(); it != r.edits.cend(); ++it) {
            sets << quote_identifier(d.columns[it.key()].name) + " = ?";
            values << it.value();
        }
        values << r.rowid;
        connection.execute("update " + t + " set " + sets.join(", ") + " where rowid = ?", values);
    }
    reread_row(connection, d, row);
}

} // namespace

// Writes the current row's pending change under optimistic locking.
static void write_current(Recordset& rs, Recordset::Impl& d, Connection& connection,
                          const QString& table) {
    if (rs.lock_type() != LockType::Optimistic || !d.on_row())
        return;
    Row& r = d.rows[d.pos];
    if (r.deleted || (!r.is_new && r.edits.isEmpty()))
        return;
    bool in_step = d.seen_version == connection.table_version(table);
    write_row(connection, d, d.pos, table);
    r.is_new = false;
    if (in_step)
        d.seen_version = connection.table_version(table);
    emit rs.field_changed(d.visible_index_of(d.pos), -1);
}

// Before the cursor moves: write a changed row (optimistic), and forget a row
// deleted under optimistic locking.
static void leave_current(Recordset& rs, Recordset::Impl& d, Connection& connection,
                          const QString& table) {
    write_current(rs, d, connection, table);
    if (rs.lock_type() != LockType::BatchOptimistic && d.on_row() && d.rows[d.pos].deleted) {
        d.remove_row(d.pos);
        emit rs.rows_reset();
    }
}

void Recordset::requery() {
    require_open(open_);
    leave_current(*this, *d, connection_, table_);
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

static void after_move(Recordset& rs) {
    emit rs.current_changed(rs.absolute_position());
}

void Recordset::move_first() {
    require_open(open_);
    leave_current(*this, *d, connection_, table_);
    sync_dynamic(*this, *d, connection_, table_, command_text_);
    int first = d->first_visible();
    if (first >= d->size())
        throw DataError(k_no_current);
    d->pos = first;
    after_move(*this);
}

void Recordset::move_last() {
    require_open(open_);
    leave_current(*this, *d, connection_, table_);
    sync_dynamic(*this, *d, connection_, table_, command_text_);
    int last = d->step_visible(d->size(), -1);
    if (last < 0)
        throw DataError(k_no_current);
    d->pos = last;
    after_move(*this);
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
    int size_before = d->size();
    leave_current(*this, *d, connection_, table_);
    sync_dynamic(*this, *d, connection_, table_, command_text_);
    int pos = d->pos;
    if (from_deleted && d->size() < size_before && n > 0)
        pos = d->pos - 1; // the deleted row is gone; its successor now stands at pos
    int step = n > 0 ? 1 : -1;
    for (int k = 0; k < std::abs(n); ++k) {
        pos = d->step_visible(pos, step);
        if (pos < 0 || pos >= d->size())
            break;
    }
    d->pos = pos;
    after_move(*this);
}

int Recordset::record_count() const {
    require_open(open_);
    return d->size() - d->hidden; // a deleted row no longer counts
}

int Recordset::visible_count() const {
    return open_ ? d->size() - d->hidden : 0;
}

int Recordset::absolute_position() const {
    if (!open_ || !d->on_row() || d->rows[d->pos].deleted)
        return -1;
    return d->visible_index_of(d->pos);
}

void Recordset::set_absolute_position(int index) {
    require_open(open_);
    if (index < 0 || index >= visible_count())
        throw DataError(k_no_current);
    if (index == absolute_position())
        return;
    leave_current(*this, *d, connection_, table_);
    d->pos = d->row_of_visible(index);
    after_move(*this);
}

void Recordset::find(const QString& criteria) {
    require_open(open_);
    static const QRegularExpression re(
        R"(^\s*(\[[^\]]+\]|"[^"]+"|[\w$.]+)\s*(>=|<=|<>|=|>|<)\s*(.*?)\s*$)",
        QRegularExpression::DotMatchesEverythingOption);
    auto m = re.match(criteria);
    if (!m.hasMatch())
        throw DataError("Arguments are of the wrong type, are out of acceptable range, or are in "
                        "conflict with one another.");
    QString column = unquote_identifier(m.captured(1));
    if (column.contains('.'))
        column = column.section('.', -1);
    int col = field_index(column);
    if (col < 0)
        throw DataError("Item cannot be found in the collection corresponding to the requested "
                        "name or ordinal.");
    QString op = m.captured(2);
    QString value = m.captured(3);
    if (value.size() >= 2 && ((value.startsWith('\'') && value.endsWith('\'')) ||
                              (value.startsWith('#') && value.endsWith('#'))))
        value = value.mid(1, value.size() - 2).replace("''", "'");
    leave_current(*this, *d, connection_, table_);
    sync_dynamic(*this, *d, connection_, table_, command_text_);
    int start = d->pos < 0 ? 0 : d->pos;
    for (int i = start; i < d->size(); ++i) {
        if (d->rows[i].deleted)
            continue;
        QVariant v = d->value(i, col);
        if (v.isNull())
            continue;
        int cmp = value_text(v).compare(value);
        bool hit = (op == "=" && cmp == 0) || (op == ">=" && cmp >= 0) || (op == ">" && cmp > 0) ||
                   (op == "<" && cmp < 0) || (op == "<=" && cmp <= 0) || (op == "<>" && cmp != 0);
        if (hit) {
            d->pos = i;
            after_move(*this);
            return;
        }
    }
    d->pos = d->size();
    after_move(*this);
}

// ---- fields ---------------------------------------------------------------

int Recordset::field_count() const {
    require_open(open_);
    return d->ncols();
}

QString Recordset::field_name(int position) const {
    require_open(open_);
    if (position < 0 || position >= d->ncols())
        throw DataError("Item cannot be found in the collection corresponding to the requested "
                        "name or ordinal.");
    return d->columns[position].name;
}

int Recordset::field_index(const QString& name) const {
    require_open(open_);
    return d->index_by_name.value(name.toLower(), -1);
}

static int checked_position(const Recordset::Impl& d, int position) {
    if (position < 0 || position >= d.ncols())
        throw DataError("Item cannot be found in the collection corresponding to the requested "
                        "name or ordinal.");
    return position;
}

QVariant Recordset::field(int position) const {
    require_open(open_);
    checked_position(*d, position);
    if (!d->on_row() || d->rows[d->pos].deleted)
        throw DataError(k_no_current);
    return d->value(d->pos, position);
}

QVariant Recordset::field(const QString& name) const {
    require_open(open_);
    return field(checked_position(*d, field_index(name)));
}

void Recordset::set_field(int position, const QVariant& value) {
    require_open(open_);
    checked_position(*d, position);
    if (!updatable())
        throw DataError(k_read_only);
    if (!d->on_row() || d->rows[d->pos].deleted)
        throw DataError(k_no_current);
    d->rows[d->pos].edits.insert(position, value);
    emit field_changed(absolute_position(), position);
}

void Recordset::set_field(const QString& name, const QVariant& value) {
    require_open(open_);
    set_field(checked_position(*d, field_index(name)), value);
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
    leave_current(*this, *d, connection_, table_);
    if (!d->defaults_loaded) {
        d->defaults.assign(d->ncols(), QVariant());
        auto info = connection_.query("pragma table_info(" + quote_identifier(table_) + ")");
        for (const auto& col : info) {
            int c = d->index_by_name.value(col.value(1).toString().toLower(), -1);
            if (c >= 0)
                d->defaults[c] = parse_default(col.value(4), d->columns[c].kind);
        }
        d->defaults_loaded = true;
    }
    d->position_before_add = d->pos;
    Row row;
    row.is_new = true;
    d->rows.push_back(row);
    for (int c = 0; c < d->ncols(); ++c)
        d->cells.push_back(d->make_cell(d->defaults[c]));
    d->pos = d->size() - 1;
    emit rows_reset();
    emit current_changed(absolute_position());
}

void Recordset::update() {
    require_open(open_);
    if (!d->on_row())
        return;
    if (lock_ == LockType::Optimistic)
        write_current(*this, *d, connection_, table_);
    // Batch locking: the change simply stays pending until update_batch().
}

void Recordset::update_batch() {
    require_open(open_);
    if (lock_ != LockType::BatchOptimistic) {
        write_current(*this, *d, connection_, table_);
        return;
    }
    if (!has_pending_changes())
        return;
    // Work on a copy so a failure leaves the pending changes as they were.
    std::vector<Row> saved_rows = d->rows;
    CellStore saved_cells = d->cells;
    connection_.begin_transaction();
    try {
        for (int i = 0; i < d->size(); ++i) {
            Row& r = d->rows[i];
            if (r.deleted || r.is_new || !r.edits.isEmpty())
                write_row(connection_, *d, i, table_);
        }
        connection_.commit();
    } catch (...) {
        connection_.rollback();
        d->rows = std::move(saved_rows);
        d->cells = std::move(saved_cells);
        throw;
    }
    for (int i = d->size() - 1; i >= 0; --i) {
        if (d->rows[i].deleted) {
            bool was_current = d->pos == i;
            d->remove_row(i);
            if (was_current)
                d->pos = std::min(i, d->size());
        } else {
            d->rows[i].is_new = false;
        }
    }
    d->seen_version = connection_.table_version(table_);
    emit rows_reset();
    emit current_changed(absolute_position());
}

void Recordset::cancel_update() {
    require_open(open_);
    if (!d->on_row())
        return;
    Row& r = d->rows[d->pos];
    if (r.is_new && !r.deleted) {
        int back = d->position_before_add;
        d->remove_row(d->pos);
        d->pos = back >= 0 && back < d->size() ? back : d->first_visible();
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
        if (r.is_new) {
            d->remove_row(i);
            continue;
        }
        r.edits.clear();
        if (r.deleted && lock_ == LockType::BatchOptimistic) {
            r.deleted = false;
            --d->hidden;
        }
    }
    if (!d->on_row())
        d->pos = d->size() == d->hidden ? -1 : d->first_visible();
    emit rows_reset();
    emit current_changed(absolute_position());
}

void Recordset::delete_row() {
    require_open(open_);
    if (!updatable())
        throw DataError(k_read_only);
    if (!d->on_row() || d->rows[d->pos].deleted)
        throw DataError(k_no_current);
    Row& r = d->rows[d->pos];
    if (lock_ != LockType::BatchOptimistic && !r.is_new) {
        bool in_step = d->seen_version == connection_.table_version(table_);
        connection_.execute("delete from " + quote_identifier(table_) + " where rowid = ?",
                            {r.rowid});
        if (in_step)
            d->seen_version = connection_.table_version(table_);
    }
    r.edits.clear();
    r.deleted = true;
    ++d->hidden;
    emit rows_reset();
}

EditMode Recordset::edit_mode() const {
    if (!open_ || !d->on_row())
        return EditMode::None;
    const Row& r = d->rows[d->pos];
    if (r.deleted)
        return EditMode::None;
    if (r.is_new && lock_ != LockType::BatchOptimistic)
        return EditMode::AddNew;
    if (lock_ != LockType::BatchOptimistic && !r.edits.isEmpty())
        return EditMode::InProgress;
    return EditMode::None;
}

bool Recordset::current_row_deleted() const {
    return open_ && d->on_row() && d->rows[d->pos].deleted;
}

bool Recordset::has_pending_changes() const {
    if (!open_)
        return false;
    for (const Row& r : d->rows)
        if (r.is_new || !r.edits.isEmpty() || (r.deleted && lock_ == LockType::BatchOptimistic))
            return true;
    return false;
}

} // namespace data
