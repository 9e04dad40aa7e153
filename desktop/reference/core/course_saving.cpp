/*
 * Fills the current qix_fields and field_info rows from a typed entry and stores them together.
 * For a new course, start_new_course first adds pending rows. store_course then gives them a code,
 * a colour and a name-tee key, writes the header and the 18 holes, and updates field_info before
 * qix_fields in one transaction. Afterwards it finds both rows again by code.
 */
#include "desktop/reference/core/course_saving.h"

#include "desktop/reference/core/course_tables.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"

namespace course_saving {

using namespace course_tables;

void start_new_course(const CourseRows& rows) {
    rows.qix_fields.add_new();
    rows.field_info.add_new();
}

bool store_course(const CourseRows& rows, const CourseEntry& entry,
                  const std::optional<NewCourse>& new_course) {
    data::Recordset& q = rows.qix_fields;
    data::Recordset& f = rows.field_info;
    if (new_course) {
        // A code already in the row is kept, and only an empty one is built. For example, "PINE"
        // with tee 2 gives "PINE-2", written to column 0 of field_info as well so the holes row
        // carries the course's code.
        if (text_of(q.field(qix_code)).isEmpty()) {
            const QString code = with_tee(new_course->base_code, new_course->tee);
            q.set_field(qix_code, code);
            f.set_field(0, code);
        }
        // The colour is stored in upper case.
        q.set_field(qix_tee_colour, new_course->tee_colour.toUpper());
        q.set_field(qix_name_tee_key, with_tee(new_course->name, new_course->tee));
    }
    q.set_field(qix_course_name, entry.name);
    q.set_field(qix_rating, entry.rating);
    q.set_field(qix_slope, entry.slope);
    q.set_field(qix_address_line1, entry.address[0]);
    q.set_field(qix_address_line2, entry.address[1]);
    q.set_field(qix_address_line3, entry.address[2]);
    for (int hole = 1; hole <= 18; ++hole) {
        const HoleEntry& h = entry.holes[size_t(hole - 1)];
        f.set_field(yards_column(hole), h.yards);
        f.set_field(handicap_column(hole), h.handicap);
        f.set_field(par_column(hole), h.par);
    }
    // The code is read back after the writes, so it is either the existing course's code or the
    // one just set, and both rows are found by it after the commit.
    const QString code = text_of(q.field(qix_code));
    data::Transaction transaction(rows.connection);
    f.update();
    q.update();
    transaction.commit();
    // Both look-ups are evaluated before the result is combined, so each recordset is repositioned
    // even when the other fails.
    const bool holes_found = position_on_code(f, "FIELD_CODE", code);
    const bool course_found = position_on_code(q, "CODE", code);
    return holes_found && course_found;
}

void drop_pending_changes(const CourseRows& rows) {
    for (data::Recordset* rs : {&rows.field_info, &rows.qix_fields})
        if (rs->is_open())
            rs->cancel_update();
}

} // namespace course_saving
