/*
 * Implements the recordset's opening, closing, cursor movement and field access over the rows held
 * by its Impl. open loads every row through Impl::load, hides the rows set aside, and puts the
 * cursor on the first visible row. Moves first leave the current row, which writes a changed row
 * under optimistic locking, and resync a dynamic cursor before stepping over hidden rows.
 * Positions given to callers count visible rows only, translated to row indices by
 * visible_index_of and row_of_visible. set_field stores a value as a pending edit of the current
 * row after column_value has checked it against a number column.
 */
#include "platform/data/recordset_impl.h"

#include "platform/data/data_access.h"
#include "platform/text/conversions.h"

namespace data {

namespace {

// A value set on a number column: a text must be a number (an empty one is
// Null), so nothing but numbers is ever written there.
QVariant column_value(const ColumnInfo& column, const QVariant& v) {
    // Only a text headed for an Int or Double column is checked; every other value passes
    // unchanged.
    if (v.typeId() != QMetaType::QString ||
        (column.kind != ValueKind::Int && column.kind != ValueKind::Double))
        return v;
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return {};
    const auto number = text::parse_number(t);
    // A text with a space left inside after trimming is refused even where parse_number would
    // accept it.
    if (!number || t.contains(' '))
        throw DataError(QString("Field '%1' takes a number; \"%2\" is not one.")
                            .arg(column.name, v.toString()));
    bool whole = false;
    // "42" becomes the integer 42; "4.5" fails toLongLong, so the parsed double 4.5 is kept.
    const qlonglong i = t.toLongLong(&whole);
    return whole ? QVariant(i) : QVariant(*number);
}

} // namespace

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
    // Clearing table_ as well makes updatable() false, so a failed open leaves neither rows nor a
    // writable table behind.
    const auto forget_rows = [this] {
        d->clear();
        table_.clear();
    };
    try {
        d->load();
    } catch (const DataError& e) {
        forget_rows();
        // A plain DataError becomes an AccessError marked Read; one already marked by a nearer
        // statement passes unchanged.
        rethrow_with_access(e, Access::Read);
    } catch (...) {
        forget_rows();
        throw;
    }
    // Rows set aside stay hidden after every load until forget_set_aside.
    for (const SetAsideRow& aside : set_aside_)
        d->hide_set_aside(aside);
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

void Recordset::requery() {
    require_open(open_);
    d->leave_current();
    // open refuses an open recordset, so the flag is dropped first; leaving the current row before
    // that writes a changed row.
    open_ = false;
    open();
}

// ---- navigation -----------------------------------------------------------

bool Recordset::bof() const {
    if (!open_)
        throw DataError(k_closed);
    // At BOF when every row is hidden or the cursor stands before the first row.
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
    // The loop stops at the first position outside the rows, and that becomes the cursor: moving
    // too far leaves BOF or EOF instead of raising.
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
    // Indexes count visible rows, so 0 to visible_count() - 1 are valid.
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
    // The search starts at the current row, or at row 0 from BOF.
    for (int i = std::max(d->pos, 0); i < d->size(); ++i) {
        if (d->rows[i].visible() && d->matches(criterion, i, col)) {
            d->pos = i;
            emit current_changed(absolute_position());
            return;
        }
    }
    // No match puts the cursor at size(), which eof() reports.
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
    // Lowercased before the lookup; an unknown name gives -1 instead of raising.
    return d->index_by_name.value(name.toLower(), -1);
}

QVariant Recordset::field(int position) const {
    // Fast path; otherwise the errors come in order: closed, bad position, no current row.
    if (open_ && position >= 0 && position < d->ncols() && d->on_visible_row()) [[likely]]
        return d->value(d->pos, position);
    require_open(open_);
    checked_position(d->ncols(), position);
    throw DataError(k_no_current);
}

QVariant Recordset::field(const QString& name) const {
    require_open(open_);
    // An unknown name gives -1, which checked_position turns into k_no_item.
    return field(checked_position(d->ncols(), field_index(name)));
}

void Recordset::set_field(int position, const QVariant& value) {
    require_open(open_);
    checked_position(d->ncols(), position);
    d->require_writable_row();
    // An edit replaces an earlier edit of the same column; the values as read stay until the row
    // is written.
    d->rows[d->pos].edits.insert(position, column_value(d->columns[position], value));
    emit field_changed(absolute_position(), position);
}

void Recordset::set_field(const QString& name, const QVariant& value) {
    require_open(open_);
    set_field(checked_position(d->ncols(), field_index(name)), value);
}

QVariant Recordset::value_at(int index, int position) const {
    // Anything out of range gives a null QVariant instead of raising, so a grid can ask freely.
    if (!open_ || index < 0 || index >= visible_count() || position < 0 || position >= d->ncols())
        return {};
    return d->value(d->row_of_visible(index), position);
}

} // namespace data
