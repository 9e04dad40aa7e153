#pragma once

namespace data {
class Recordset;
}

// The interface language stored in the settings table encryp: column 6 of
// its one row, 1 French, 2 English. No window here.
namespace language_setting {

constexpr int language_column = 6;

// Writes the language into the current row of the open encryp recordset and
// stores it. A failure leaves the row as stored, nothing pending, and raises
// data::DataError.
void store_language(data::Recordset& encryp, bool french);

// The language switch: opens encryp, stores the language in its row and
// closes it again, also when the store fails (which raises).
void switch_language(data::Recordset& encryp, bool french);

} // namespace language_setting
