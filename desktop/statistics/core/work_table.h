#pragma once
#include "platform/data/connection.h"
#include "platform/data/recordset.h"

#include <QString>
#include <QVariant>

namespace statistics_core {

// A work table whose rows exist beforehand (stats, s_put1, s_put2): cells are
// addressed by row (0-based, in the table's natural order) and column
// position, held until save() writes every changed row in one transaction.
// Opening refuses a table with fewer rows than the statistic needs.
class WorkTable {
public:
    WorkTable(data::Connection& connection, const QString& table, int rows_needed);
    ~WorkTable();
    WorkTable(const WorkTable&) = delete;
    WorkTable& operator=(const WorkTable&) = delete;

    int row_count() const { return rows_.record_count(); }
    int last_row() const { return row_count() - 1; }
    void set(int row, int column, const QVariant& value);
    QVariant get(int row, int column);
    // Writes the pending changes (inside the connection's transaction when
    // the caller opened one).
    void save();

private:
    void go_to(int row);
    data::Recordset rows_;
};

} // namespace statistics_core
