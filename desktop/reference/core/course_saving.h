#pragma once
#include <QString>
#include <array>
#include <optional>

namespace data {
class Connection;
class Recordset;
} // namespace data

// Saving a course and tee: the operations the course windows ask for, each
// given plain values; the windows only read their boxes and show what comes
// back. They work on the current rows of rsqix_fields and rsfield_info. No
// window here.
namespace course_saving {

// The recordsets that hold a course's rows, on one connection.
struct CourseRows {
    data::Connection& connection;
    data::Recordset& qix_fields;
    data::Recordset& field_info;
};

// One hole's boxes, as typed.
struct HoleEntry {
    QString yards;
    QString handicap;
    QString par;
};

// The course editor's boxes, as typed.
struct CourseEntry {
    QString name;
    QString rating;
    QString slope;
    std::array<QString, 3> address; // lines 1 to 3, top to bottom
    std::array<HoleEntry, 18> holes;
};

// What a new course's rows take besides the boxes.
struct NewCourse {
    QString base_code;  // the code's part before the tee digit
    int tee = 0;        // the tee digit
    QString tee_colour; // the tee box's text
    QString name;       // the trimmed name
};

// A new course and tee: a pending new row in qix_fields and in field_info.
void start_new_course(const CourseRows& rows);

// Writes the entry into the current rows (and, for a new course, its code
// where the rows have none yet, its colour and its name-tee key), then stores
// field_info and qix_fields in one transaction: both or neither. A failure
// rolls back, keeps the entry pending in the rows and raises
// data::DataError. Then puts both recordsets back on the course's rows;
// returns false when either is not found again.
bool store_course(const CourseRows& rows, const CourseEntry& entry,
                  const std::optional<NewCourse>& new_course);

// Drops what the rows hold pending (a new course's rows disappear).
void drop_pending_changes(const CourseRows& rows);

} // namespace course_saving
