/*
 * Fills the two rows of r_card from one course's qix_fields row, its field_info row and the last
 * row of sticks. Both tables are read and checked before the transaction opens. Each hole value is
 * checked as it is written, so a bad value raises before save() and commit() are reached.
 */
#include "desktop/statistics/core/scorecard.h"

#include "desktop/reference/core/course_tables.h"
#include "desktop/shell/core/stored_value_error.h"
#include "desktop/statistics/core/work_table.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/transaction.h"

namespace scorecard {

namespace {

// A hole's yards, handicap or par as stored, which must be a count (or
// empty) to be printed as one.
QVariant hole_value(const QVariantList& info, int column, int hole, const QString& code) {
    // An empty value passes through as an empty cell. Any other value that stored_count rejects
    // raises a StoredValueError naming the course code and the hole.
    const QVariant v = info.value(column);
    if (!v.isNull() && !stored_count(v))
        throw StoredValueError(StoredValueError::Owner::Course, code, hole, stored_value_text(v),
                               QStringLiteral("no whole number a count can hold"),
                               StoredValueError::Advice::ChooseCourse);
    return v;
}

} // namespace

void fill_r_card(data::Connection& connection, const QVariantList& course) {
    using namespace course_tables;
    const QString code = text_of(course.value(qix_code)).trimmed();
    const auto holes =
        connection.query(QStringLiteral("select * from field_info where FIELD_CODE = ?"), {code});
    if (holes.isEmpty())
        throw data::DataError(QStringLiteral("The course %1 has no holes row.").arg(code));
    const auto bag = connection.query(QStringLiteral("select * from sticks"));
    if (bag.isEmpty())
        throw data::DataError(QStringLiteral("The table sticks holds no row."));
    const QVariantList& info = holes.first();
    // The last sticks row supplies the averages; its columns 0 to 12 become slots 1 to 13.
    const QVariantList& averages = bag.last();
    data::Transaction transaction(connection);
    statistics_core::WorkTable card(connection, QStringLiteral("r_card"), 2);
    for (int row = 0; row < 2; ++row) {
        for (int i = 1; i <= 9; ++i) {
            // Row 1 with i 1 gives hole 10, so row 0 holds holes 1 to 9 and row 1 holds holes 10
            // to 18.
            const int hole = row * 9 + i;
            card.set(row, i, hole_value(info, yards_column(hole), hole, code));
            card.set(row, 9 + i, hole);
            card.set(row, 18 + i, hole_value(info, handicap_column(hole), hole, code));
            card.set(row, 27 + i, hole_value(info, par_column(hole), hole, code));
        }
        card.set(row, 37, text_of(course.value(qix_course_name)));
        card.set(row, 38, course.value(qix_slope));
        card.set(row, 39, course.value(qix_tee_colour));
        card.set(row, 40, course.value(qix_rating));
        // Columns 42 to 54 receive the slots; column 41 is not written.
        for (int slot = 1; slot <= 13; ++slot)
            card.set(row, 41 + slot, averages.value(slot - 1));
    }
    card.save();
    transaction.commit();
}

} // namespace scorecard
