/*
 * Shared helpers for course rows: tee colour names by digit, the duplicate and base-code search
 * over (name-tee key, code) pairs, building "name-digit" texts, list item text, finding a row by
 * code, and removing a course from both tables in one transaction.
 */
#include "desktop/reference/core/course_tables.h"

#include "desktop/shell/core/teeBook_tools.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"

namespace course_tables {

QStringList tee_colour_names(bool french) {
    if (french)
        return {"Blanc", "Bleu", "Rouge", "Or", "Bronze", "Jaune", "Vert", "Noir"};
    return {"White", "Blue", "Red", "Gold", "Bronze", "Yellow", "Green", "Black"};
}

KeyLookup look_up_course_keys(const QList<std::array<QString, 2>>& keys, const QString& name,
                              int tee) {
    KeyLookup found;
    const QString upper_name = name.toUpper();
    const QString wanted = with_tee(upper_name, tee);
    for (const auto& row : keys) {
        // Rows with an empty key are skipped.
        if (row[0].isEmpty())
            continue;
        const QString key = row[0].toUpper();
        // Both sides are upper-cased, so the key "Pine-1" matches name "PINE" with tee 1.
        if (key == wanted)
            found.duplicate = true;
        // Dropping the last two characters removes the "-digit": key "PINE-3" matches "PINE", and
        // code "PV-3" gives the base code "PV". When several tees match, the last one read wins.
        // The min keeps the count within short texts.
        if (key.chopped(std::min<qsizetype>(2, key.size())) == upper_name)
            found.base_code = row[1].chopped(std::min<qsizetype>(2, row[1].size()));
    }
    return found;
}

QString with_tee(const QString& base, int tee) {
    return base + "-" + QString::number(tee);
}

QString text_of(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

QString course_item_text(const QVariant& name, const QVariant& code, bool french) {
    // The last character of the trimmed code is the tee digit given to tee_color_name.
    return text_of(name).trimmed() + ", " +
           teeBook_tools::tee_color_name(text_of(code).trimmed().right(1), french);
}

bool position_on_code(data::Recordset& rs, const QString& column, const QString& code) {
    // An empty recordset is refused before move_first is tried.
    if (rs.bof() && rs.eof())
        return false;
    try {
        rs.move_first();
    } catch (const data::DataError&) {
        return false; // the rows others removed leave it empty
    }
    // The search runs from the first row, with the code quoted as a literal.
    rs.find(column + " = " + data::quote_literal(code));
    return !rs.eof();
}

void delete_course(data::Connection& connection, const QString& code) {
    data::Transaction transaction(connection);
    connection.execute("delete from qix_fields where CODE = ?", {code});
    connection.execute("delete from field_info where FIELD_CODE = ?", {code});
    transaction.commit();
}

} // namespace course_tables
