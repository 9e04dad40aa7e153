#pragma once
#include <QString>

// A round's partner list holds one entry per partner: the partner code as
// signed number text (a blank before zero and positive codes, "-" before
// negative ones) followed by "-"; " 913- 245-" lists codes 913 and 245.
// A code belongs to a list only as a whole entry, at the start of the list or
// right after the "-" that ends the previous entry, so code 13 is not found
// in " 113-" nor in " 130-".

// The entry of one code: " 13-", "-5-".
QString partner_list_entry(int code);

// The 1-based position of the code's entry in list, 0 when it holds none.
int partner_list_position(const QString& list, int code);
// The same for a code given as decimal text (as a list's item data reads);
// text that is not a whole number matches nothing.
int partner_list_position(const QString& list, const QString& code_text);

// An SQL condition, true for rows whose partner list column holds the code
// as a whole entry; column is an SQL expression such as "GAMES2.PARTNERS".
QString partner_list_condition(const QString& column, int code);
