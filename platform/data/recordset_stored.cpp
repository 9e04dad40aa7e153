#include "platform/data/recordset_impl.h"

#include "platform/text/conversions.h"

namespace data {

namespace {

// One stored value as two reads give it: the same value, or a number one
// read gives as its text.
bool same_stored(const QVariant& a, const QVariant& b) {
    if (same_value(a, b))
        return true;
    if (a.isNull() || b.isNull())
        return false;
    const auto x = text::parse_number(a.toString().trimmed());
    const auto y = text::parse_number(b.toString().trimmed());
    return x && y && *x == *y;
}

bool same_values(const QVariantList& a, const QVariantList& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!same_stored(a[i], b[i]))
            return false;
    return true;
}

// A row as read: what locates it, then its own values.
struct ReadRow {
    QVariantList locating;
    QVariantList values;
    bool matched = false;
};

} // namespace

bool Recordset::stored_as_read() {
    require_open(open_);
    std::vector<ReadRow> read;
    for (int i = 0; i < d->size(); ++i) {
        const Row& r = d->rows[i];
        if (r.gone || r.is_new)
            continue;
        ReadRow row{d->locator_values(i), {}};
        for (int c = 0; c < d->ncols(); ++c)
            row.values << d->cell_value(d->cell(i, c));
        read.push_back(row);
    }
    for (const SetAsideRow& aside : set_aside_) {
        ReadRow row{aside.target.values, {}};
        for (const write_sql::Original& o : aside.originals)
            row.values << o.value;
        read.push_back(row);
    }
    // Read again the same way, so that each value comes as it came then.
    // Inside a transaction on a server, a plain read would give the rows of
    // the transaction's snapshot (MariaDB's repeatable read fixes it at the
    // transaction's first plain read), which another program's commit since
    // then does not change: they are read as stored now, and locked until
    // the transaction ends, so that nobody changes them before the writes
    // that follow the check.
    Recordset stored(connection_, name_, command_text_, CursorType::Static, LockType::ReadOnly,
                     location_, cache_size_);
    stored.d->lock_rows_read = connection_.in_transaction() && !connection_.server().is_sqlite();
    stored.open();
    const Impl& s = *stored.d;
    if (s.size() != int(read.size()))
        return false;
    for (int i = 0; i < s.size(); ++i) {
        const QVariantList locating = s.locator_values(i);
        QVariantList values;
        for (int c = 0; c < s.ncols(); ++c)
            values << s.cell_value(s.cell(i, c));
        const auto same = std::find_if(read.begin(), read.end(), [&](const ReadRow& r) {
            return !r.matched && same_values(r.locating, locating) && same_values(r.values, values);
        });
        if (same == read.end())
            return false;
        same->matched = true;
    }
    return true;
}

void Recordset::reread_current() {
    require_open(open_);
    if (!d->on_visible_row() || d->rows[d->pos].is_new)
        return;
    d->rows[d->pos].edits.clear();
    d->reread_row(d->pos);
    emit field_changed(absolute_position(), -1);
}

} // namespace data
