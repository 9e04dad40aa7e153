#pragma once

namespace data {
class Recordset;
}

// Changing the partners: the operations the partners window asks for, on
// the rows of rspartners (batch locking: changes stay pending until
// store_changes). No window here.
namespace partner_saving {

// Positions of the partners columns the operations address.
constexpr int pos_name = 0;    // NAME
constexpr int pos_surname = 1; // SURNAME
constexpr int pos_code = 6;    // code

// A pending new partner, current, with the code drawn (or the next one no
// other partner holds).
void start_partner(data::Recordset& partners, int drawn_code);

// After an edit of the current row: Null names become empty, and the code
// becomes the one its names give (or the next one no other partner holds;
// a code the row holds already is kept when the search leads to it).
void recode_partner(data::Recordset& partners);

// Marks the current partner removed, stored with the next store_changes.
void remove_partner(data::Recordset& partners);

// Stores every pending change, all in one transaction: a failure rolls back,
// leaves the changes pending and raises data::DataError.
void store_changes(data::Recordset& partners);

// Drops every pending change (new rows disappear).
void discard_changes(data::Recordset& partners);

} // namespace partner_saving
