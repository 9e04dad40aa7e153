#include "platform/data/recordset_impl.h"

#include "platform/data/transaction.h"

#include "platform/text/conversions.h"

namespace data {

namespace {

bool is_number(const QVariant& v) {
    return text::is_integral_type(v) || v.typeId() == QMetaType::Bool ||
           v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

} // namespace

bool same_value(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (is_number(a) != is_number(b))
        return false;
    return is_number(a) ? a.toDouble() == b.toDouble() : a.toString() == b.toString();
}

QList<write_sql::Original> Recordset::Impl::originals(int row, const QList<int>& positions) const {
    QList<write_sql::Original> out;
    for (int c : positions)
        out.push_back({columns[c].name, cell_value(cell(row, c)), columns[c].kind});
    return out;
}

QList<write_sql::Original> Recordset::Impl::all_originals(int row) const {
    QList<int> all;
    for (int c = 0; c < ncols(); ++c)
        all << c;
    return originals(row, all);
}

// The values of the columns that locate a row.
QVariantList Recordset::Impl::locator_values(int row) const {
    QVariantList out;
    for (int c = ncols(); c < width(); ++c)
        out << cell_value(cell(row, c));
    return out;
}

write_sql::Target Recordset::Impl::target(int row) const {
    return {locator.table, locating, locator_values(row)};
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

// The columns whose value set differs from the value read: only they are
// written, and only they are checked against the row as stored.
QList<int> Recordset::Impl::changed_columns(int row) const {
    QList<int> changed;
    const Row& r = rows[row];
    for (auto it = r.edits.cbegin(); it != r.edits.cend(); ++it)
        if (!same_value(it.value(), cell_value(cell(row, it.key()))))
            changed << it.key();
    return changed;
}

// A write that found no row as it was read (changed columns: those of an
// update, none for a delete): the row is read again as stored and its change
// dropped, so nothing stays pending. True when the stored row already is
// what the write wanted (a server that counts only the rows it changed, or
// another program that stored the same); otherwise raises, saying whether
// the row was changed or removed.
bool Recordset::Impl::resolve_refused(int row, const QList<int>& changed) {
    Row& r = rows[row];
    const bool deleting = r.deleted;
    const QMap<int, QVariant> wanted = r.edits;
    if (locating.isEmpty()) {
        // Without a key the row cannot be found again: it keeps what was read.
        r.edits.clear();
        throw DataError(k_row_changed, DataError::row_changed_state);
    }
    const auto stored = connection().query(sql::row_query(shape, locating), locator_values(row));
    if (stored.isEmpty()) {
        r.edits.clear();
        if (deleting)
            return true; // gone already, as the delete wanted
        throw DataError(k_row_removed, DataError::row_removed_state);
    }
    take_row(row, stored[0]);
    bool as_wanted = !deleting;
    for (int c : changed)
        as_wanted = as_wanted && same_value(wanted.value(c), cell_value(cell(row, c)));
    if (as_wanted)
        return true;
    throw DataError(k_row_changed, DataError::row_changed_state);
}

// Writes one row: insert, update or delete. An update or delete that finds
// no row as it was read leaves the row as stored and raises (see
// resolve_refused).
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
        if (conn.execute(st.sql, st.params) == 0) {
            try {
                resolve_refused(row, {});
            } catch (const DataError&) {
                set_state(row, false, false); // still stored: shown again
                throw;
            }
        }
    } else if (r.is_new) {
        insert_row(row);
    } else {
        const QList<int> changed = changed_columns(row);
        if (changed.isEmpty()) {
            r.edits.clear(); // nothing differs from the row read: nothing to write
            return;
        }
        check_unambiguous(row);
        QList<write_sql::ColumnValue> values;
        for (int c : changed) {
            QVariant v = r.edits.value(c);
            if (!server.is_sqlite() && columns[c].kind == ValueKind::Bool && !v.isNull())
                v = QVariant(v.toBool());
            values.push_back({columns[c].name, v});
        }
        // A table without a key is matched on every value read.
        auto st = write_sql::update_row(server, target(row), values,
                                        locating.isEmpty() ? all_originals(row)
                                                           : originals(row, changed));
        if (conn.execute(st.sql, st.params) == 0) {
            resolve_refused(row, changed);
        } else {
            // A key column written: the row is found by its new value now.
            for (int k = 0; k < locator.columns.size(); ++k) {
                const int c = index_by_name.value(locator.columns[k].toLower(), -1);
                if (c >= 0 && r.edits.contains(c))
                    cell(row, ncols() + k) = make_cell(r.edits.value(c));
            }
            reread_row(row);
        }
    }
    if (collecting)
        collecting->push_back(std::move(before));
    else
        remember_for_rollback({std::move(before)});
}

// ---- a batch's rows in few statements -------------------------------------

namespace {

// The text that tells rows apart by the values that locate them.
QString locator_text(const QVariantList& values) {
    QStringList texts;
    for (const QVariant& v : values)
        texts << (v.isNull() ? QStringLiteral("\x1e") : v.toString());
    return texts.join(QChar(0x1f));
}

} // namespace

// The stored rows of a batch that a write changes or deletes.
std::vector<int> Recordset::Impl::stored_rows_to_write() const {
    std::vector<int> stored;
    for (int i = 0; i < size(); ++i) {
        const Row& r = rows[i];
        if (!r.gone && !r.is_new && (r.deleted || !changed_columns(i).isEmpty()))
            stored.push_back(i);
    }
    return stored;
}

// On a database server every statement waits for the network: a batch of
// several stored rows is written in bulk there (write_in_bulk) when the
// recordset reads every column of its table (so that no column is lost) and
// finds its rows by their key. SQLite, which waits for no network, writes row
// by row: a column without a type keeps each value as the program stored it.
bool Recordset::Impl::writes_in_bulk() const {
    return !connection().server().is_sqlite() && locator.kind == RowLocator::Kind::Key &&
           shape.select_list.trimmed() == QLatin1String("*") && stored_rows_to_write().size() >= 2;
}

// The stored rows changed or deleted, in a few statements whatever their
// number: one DELETE of them all as read (each found by its key and matched
// on every value read, so a row another program changed or removed is not
// found), then one INSERT of the changed ones again, under their keys, with
// the values they hold now; the server hands them back as stored. False,
// with no row of the recordset touched, when the DELETE did not find them
// all: the caller rolls the attempt back and writes row by row, which tells
// each conflict as a single row's write does.
bool Recordset::Impl::write_in_bulk() {
    Connection& conn = connection();
    const ServerInfo& server = conn.server();
    for (int i = 0; i < size(); ++i) // an edit that changes nothing is no change
        if (!rows[i].gone && !rows[i].is_new && !rows[i].deleted && !rows[i].edits.isEmpty() &&
            changed_columns(i).isEmpty())
            rows[i].edits.clear();
    const std::vector<int> stored = stored_rows_to_write();
    const size_t per_statement =
        size_t(std::max(1, write_sql::max_parameters / (2 * ncols() + int(locating.size()) + 1)));
    for (size_t from = 0; from < stored.size(); from += per_statement) {
        QList<write_sql::ReadRow> read;
        for (size_t k = from; k < std::min(stored.size(), from + per_statement); ++k)
            read.push_back({target(stored[k]), all_originals(stored[k])});
        const auto st = write_sql::delete_rows(server, locator.table, read);
        if (conn.execute(st.sql, st.params) != read.size())
            return false;
    }
    std::vector<int> rewritten;
    for (int row : stored)
        if (!rows[row].deleted)
            rewritten.push_back(row);
    QStringList names;
    for (const ColumnInfo& c : columns)
        names << c.name;
    QHash<QString, QVariantList> now; // the rows as stored, by what locates them
    const auto take_stored = [&](const QList<QVariantList>& result) {
        for (const QVariantList& row : result)
            now.insert(locator_text(row.mid(0, locating.size())), row);
    };
    for (size_t from = 0; from < rewritten.size(); from += per_statement) {
        QList<QVariantList> values;
        QVariantList keys;
        const size_t to = std::min(rewritten.size(), from + per_statement);
        for (size_t k = from; k < to; ++k) {
            QVariantList row;
            for (int c = 0; c < ncols(); ++c) {
                QVariant v = value(rewritten[k], c);
                if (columns[c].kind == ValueKind::Bool && !v.isNull())
                    v = QVariant(v.toBool());
                row << v;
            }
            values << row;
            keys += locator_values(rewritten[k]);
        }
        if (server.is_postgresql()) {
            const auto st = write_sql::insert_rows(server, locator.table, names, values,
                                                   locating.join(", ") + ", *");
            take_stored(conn.query(st.sql, st.params));
            conn.mark_changed(table());
        } else {
            const auto st = write_sql::insert_rows(server, locator.table, names, values);
            conn.execute(st.sql, st.params);
            take_stored(conn.query(sql::row_query(shape, locating, int(to - from)), keys));
        }
    }
    for (int row : stored) {
        collecting->push_back(snapshot(row));
        if (rows[row].deleted) {
            drop_row(row);
            continue;
        }
        const auto it = now.constFind(locator_text(locator_values(row)));
        if (it != now.constEnd())
            take_row(row, *it);
        else
            rows[row].edits.clear();
    }
    return true;
}

// Writes every pending change of a batch in one transaction (update_batch);
// with bulk, the stored rows changed or deleted in bulk first. False, with
// nothing written and the transaction rolled back, when the bulk write found
// a row no longer as read.
bool Recordset::Impl::write_batch(bool bulk) {
    // Each written row is remembered in the transaction: a failure rolls
    // back and puts every pending change back as it was.
    Transaction transaction(connection());
    std::vector<RowSnapshot> written;
    collecting = &written;
    try {
        if (bulk && !write_in_bulk()) {
            collecting = nullptr;
            return false;
        }
        for (int i = 0; i < size(); ++i) {
            const Row& r = rows[i];
            if (!r.gone && (r.deleted || r.is_new || !r.edits.isEmpty()))
                write_row(i);
        }
        collecting = nullptr;
        for (int i = 0; i < size(); ++i)
            if (rows[i].deleted && !rows[i].gone)
                drop_row(i);
        remember_for_rollback(std::move(written));
        transaction.commit();
    } catch (...) {
        if (collecting)
            remember_for_rollback(std::move(written));
        collecting = nullptr;
        throw;
    }
    return true;
}

// Writes the current row's pending change under optimistic locking.
void Recordset::Impl::write_current() {
    if (rs.lock_ != LockType::Optimistic || !on_row())
        return;
    Row& r = rows[pos];
    if (!r.visible() || (!r.is_new && r.edits.isEmpty()))
        return;
    bool in_step = seen_version == connection().table_version(table());
    try {
        write_row(pos);
    } catch (const DataError&) {
        emit rs.field_changed(visible_index_of(pos), -1); // a refused row shows as stored
        throw;
    }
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

// What finds a stored row again once it is out of the recordset.
SetAsideRow Recordset::Impl::set_aside(int row) const {
    return {target(row), all_originals(row)};
}

// Whether a row is the one set aside: by what locates it, or for a table
// without a key by every value read.
bool Recordset::Impl::is_set_aside(int row, const SetAsideRow& aside) const {
    if (!locating.isEmpty())
        return locator_values(row) == aside.target.values;
    const QList<write_sql::Original> now = all_originals(row);
    if (now.size() != aside.originals.size())
        return false;
    for (qsizetype c = 0; c < now.size(); ++c)
        if (now[c].value != aside.originals[c].value)
            return false;
    return true;
}

// A row set aside, fetched again, stays out of the rows.
void Recordset::Impl::hide_set_aside(const SetAsideRow& aside) {
    if (aside.target.table.compare(locator.table, Qt::CaseInsensitive) != 0)
        return;
    for (int i = 0; i < size(); ++i)
        if (rows[i].visible() && is_set_aside(i, aside)) {
            drop_row(i);
            return;
        }
}

void Recordset::set_aside_current() {
    d->require_writable_row();
    Row& r = d->rows[d->pos];
    if (!r.is_new)
        set_aside_ << d->set_aside(d->pos);
    r.edits.clear();
    d->drop_row(d->pos);
    emit rows_reset();
}

void delete_set_aside_row(Connection& connection, const SetAsideRow& row) {
    // A row another program removed meanwhile is gone, as the delete wanted.
    auto st = write_sql::delete_row(connection.server(), row.target, row.originals);
    connection.execute(st.sql, st.params);
}

} // namespace data
