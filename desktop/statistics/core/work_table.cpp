/*
 * Opens a work table as a client-side static recordset in batch-optimistic mode, so every cell
 * write stays in memory until save sends it. Each get or set first moves the cursor to the row,
 * and construction throws a DataError when the table has fewer rows than asked for.
 */
#include "desktop/statistics/core/work_table.h"

#include "platform/data/data_error.h"

namespace statistics_core {

WorkTable::WorkTable(data::Connection& connection, const QString& table, int rows_needed)
    : rows_(connection, table, QStringLiteral("select * from ") + table, data::CursorType::Static,
            data::LockType::BatchOptimistic, data::CursorLocation::Client) {
    rows_.open();
    // The count is read before closing because the message reports it. Closing comes first because
    // the destructor does not run when a constructor throws.
    if (rows_.record_count() < rows_needed) {
        const int held = rows_.record_count();
        rows_.close();
        throw data::DataError(QStringLiteral("The work table %1 holds %2 rows; it needs %3.")
                                  .arg(table)
                                  .arg(held)
                                  .arg(rows_needed));
    }
}

WorkTable::~WorkTable() {
    if (rows_.is_open())
        rows_.close();
}

void WorkTable::go_to(int row) {
    // The cursor moves only when it sits on another row, so several cells of one row need no new
    // positioning.
    if (rows_.absolute_position() != row)
        rows_.set_absolute_position(row);
}

void WorkTable::set(int row, int column, const QVariant& value) {
    go_to(row);
    rows_.set_field(column, value);
}

QVariant WorkTable::get(int row, int column) {
    go_to(row);
    return rows_.field(column);
}

void WorkTable::save() {
    // update ends the edit of the current row, then update_batch sends all changed rows together.
    rows_.update();
    rows_.update_batch();
}

} // namespace statistics_core
