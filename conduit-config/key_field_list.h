#pragma once
#include <QString>

class QListWidget;

// A list of a table's columns with a check box per item, as the wizard's
// sync-key page and the descriptor editor show it; key strings as
// wizard_logic builds and reads them.
namespace key_field_list {

// Checks the first item named by each piece of the key string
// (case-sensitive); pieces naming no column are skipped.
void check_key_fields(QListWidget* fields, const QString& key_fields);

// The key string of the checked items, in column order ("0:ID,2:Code").
QString key_fields_of(const QListWidget* fields);

} // namespace key_field_list
