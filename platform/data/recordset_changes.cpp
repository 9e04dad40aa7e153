#include "platform/data/recordset_impl.h"

#include "platform/data/transaction.h"

#include <QRegularExpression>

namespace data {

namespace {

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

} // namespace

RowSnapshot Recordset::Impl::snapshot(int row) const {
    RowSnapshot s{rows[row], {}};
    for (int c = 0; c < width(); ++c)
        s.cells.push_back(cell(row, c));
    return s;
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

bool Recordset::Impl::holds_pending_work() const {
    for (const Row& r : rows)
        if (!r.gone && (r.is_new || !r.edits.isEmpty() || r.deleted))
            return true;
    return false;
}

// ---- the recordset's calls for changes -------------------------------------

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
    if (!d->writes_in_bulk() || !d->write_batch(true))
        d->write_batch(false);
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
    d->require_writable_row();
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
