#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace data {
class Connection;
class Recordset;
} // namespace data

// The course rows of qix_fields and field_info: the course code, the
// name-tee key, the tee colours, and the look-ups and removal that the course
// windows share. No window here.
namespace course_tables {

// qix_fields columns by position.
enum QixColumn {
    qix_code = 0,
    qix_course_name = 1,
    qix_address_line3 = 3,
    qix_address_line1 = 4,
    qix_address_line2 = 5,
    qix_name_tee_key = 7,
    qix_rating = 8,
    qix_slope = 9,
    qix_tee_colour = 10,
};
// field_info columns of hole h (1 to 18).
inline int yards_column(int hole) {
    return hole;
}
inline int handicap_column(int hole) {
    return 18 + hole;
}
inline int par_column(int hole) {
    return 37 + hole;
}

// The eight tee colours in the order of their digits 0 to 7, as the course
// editor's tee box lists them ("Blanc" ... "Noir" / "White" ... "Black").
QStringList tee_colour_names(bool french);

// What the duplicate test of a new course finds in the course keys (name-tee
// key, course code) for the trimmed name and the tee digit.
struct KeyLookup {
    bool duplicate = false; // the name and tee already exist (case ignored)
    QString base_code;      // the base code of the same name on another tee, or ""
};
KeyLookup look_up_course_keys(const QList<std::array<QString, 2>>& keys, const QString& name,
                              int tee);

// base & "-" & tee digit: "PINE VALLEY" + 1 -> "PINE VALLEY-1" (also the
// name-tee key from the trimmed name).
QString with_tee(const QString& base, int tee);

// The course list's item: trimmed name, ", ", the colour of the code's tee
// digit in French or English ("Pine Valley, BLEU").
QString course_item_text(const QVariant& name, const QVariant& code, bool french);

// The text of a stored value; Null gives "".
QString text_of(const QVariant& value);

// Moves rs to its first row and on to the first row whose column equals
// code (compared as whole text). False, with the end flag set, when the
// recordset is empty or holds no such row.
bool position_on_code(data::Recordset& rs, const QString& column, const QString& code);

// Removes the course's rows from qix_fields and field_info in one
// transaction (nothing is removed when either statement fails).
void delete_course(data::Connection& connection, const QString& code);

} // namespace course_tables
