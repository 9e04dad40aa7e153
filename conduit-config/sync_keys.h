#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QListWidget;

// The sync-type choice and the sync-key string shared by the wizard's pages
// and the descriptor editor.
namespace sync_keys {

// The items of a sync-type drop-down list: the item index is the code 0 to 5.
QStringList sync_type_items();

// The column names a key-field string names, in its order: for each piece
// between ",", the text after its first ":" (the whole piece without one).
// "2:Code,0:ID" gives Code, ID; "" gives nothing.
QStringList key_field_names(const QString& key_fields);

// The key-field string of the checked columns, in column order: position,
// ":", name, joined by "," ("0:ID,2:Code").
QString key_fields(const QStringList& columns, const QList<bool>& checked);

// A list of columns with a check box per item: checks the first item named by
// each piece of the key-field string (case-sensitive); pieces naming no
// column are skipped.
void check_key_fields(QListWidget* fields, const QString& key_fields);

// The key-field string of the list's checked items.
QString key_fields_of(const QListWidget* fields);

} // namespace sync_keys
