/*
 * Keeps a recordset's fetched rows in cells: turns variants into cells, tests find criteria
 * against cells, maps row indices to visible positions and back, tracks deleted and gone flags,
 * compacts gone rows away and resets everything before a fetch. The hidden and gone counts that
 * set_state keeps let the visible mapping skip its index when nothing is hidden; compaction and
 * clear invalidate that index, and ensure_index rebuilds it on next use.
 */
#include "platform/data/recordset_impl.h"

namespace data {

Cell Recordset::Impl::make_cell(const QVariant& v) {
    // A null variant of any type stays a Null cell.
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
    // Types not listed above are kept as their text, each call adding a new pool entry even for a
    // repeated text.
    default:
        c.kind = ValueKind::Text;
        c.text = intern(v.toString());
    }
    return c;
}

// Whether a row's value meets a find criterion. A text is compared where
// it is kept, without a new string for each row.
bool Recordset::Impl::matches(const Criterion& criterion, int row, int col) const {
    const Cell& c = cell(row, col);
    // Only rows without pending edits: an edit overrides the cell, so edited rows go through
    // value(). Arena texts that are not ASCII also fall through there, to be decoded.
    if (c.kind == ValueKind::Text && rows[row].edits.isEmpty()) {
        if (!c.in_arena)
            return criterion_holds(criterion, pool.at(c.text).compare(criterion.value));
        if (c.ascii)
            return criterion_holds(criterion,
                                   QLatin1StringView(c.bytes, c.text).compare(criterion.value));
    }
    return criterion_matches(criterion, value(row, col));
}

void Recordset::Impl::ensure_index() {
    if (!visible.valid())
        visible.build(rows);
}

int Recordset::Impl::visible_index_of(int row) {
    // With nothing hidden, row and visible position coincide (row 5 is visible 5), so no index is
    // built.
    if (hidden == 0)
        return row;
    ensure_index();
    return visible.visible_before(size_t(row));
}

int Recordset::Impl::row_of_visible(int index) {
    if (hidden == 0)
        return index;
    ensure_index();
    return int(visible.row_at(index, rows.size()));
}

// Sets a row's deleted and gone flags, keeping the counts in step.
void Recordset::Impl::set_state(int row, bool deleted, bool is_gone) {
    Row& r = rows[row];
    const bool was_visible = r.visible();
    // Updated by the difference: gone turning on adds 1, turning off subtracts 1.
    gone += int(is_gone) - int(r.gone);
    r.deleted = deleted;
    r.gone = is_gone;
    if (was_visible != r.visible()) {
        hidden += was_visible ? 1 : -1;
        visible.change(size_t(row), was_visible ? -1 : 1);
    }
}

// Removes gone rows once they are many; pos keeps its place (on the row
// after a removed current row).
// Not inside a transaction: a rollback then puts rows back by their flags.
void Recordset::Impl::maybe_compact() {
    // Needs at least 1024 gone rows making up at least half: 1500 gone of 2800 rows compacts, 1500
    // of 3100 does not.
    if (gone < 1024 || gone * 2 < size() || connection().in_transaction())
        return;
    int kept = 0, new_pos = -1, new_before_add = -1;
    const int n = width();
    for (int i = 0; i < size(); ++i) {
        // Recorded before the gone test, so a gone current row maps to the next kept row.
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
    // A pos past the last row leaves new_pos at -1 and so lands after the last kept row.
    pos = pos < 0 ? -1 : (new_pos < 0 ? kept : new_pos);
    position_before_add = new_before_add;
    rows.resize(size_t(kept));
    cells.truncate(size_t(kept));
    // Gone rows are hidden, so hidden loses exactly the gone count.
    hidden -= gone;
    gone = 0;
    visible.invalidate();
}

int Recordset::Impl::index_of_serial(quint32 serial) const {
    // Binary search on serial: rows are added with rising serials and compaction keeps their
    // order.
    auto it = std::lower_bound(rows.begin(), rows.end(), serial,
                               [](const Row& r, quint32 s) { return r.serial < s; });
    return it != rows.end() && it->serial == serial ? int(it - rows.begin()) : -1;
}

void Recordset::Impl::clear() {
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

} // namespace data
