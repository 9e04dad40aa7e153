/*
 * Converts between a table's key-field string and the check boxes of a column list. key_fields
 * builds "position:name" pieces from the checked columns, and key_field_names parses such a string
 * back into names. The two list helpers apply those names as checks on a QListWidget, or read the
 * checks back into a string.
 */
#include "conduit-config/sync_keys.h"

#include <QListWidget>

namespace sync_keys {

QStringList sync_type_items() {
    return {"Do Nothing",         "Two-way",          "PC appends to Palm",
            "Palm appends to PC", "PC replaces Palm", "Palm replaces PC"};
}

QStringList key_field_names(const QString& key_fields) {
    QStringList names;
    if (key_fields.isEmpty())
        return names;
    for (const QString& piece : key_fields.split(',')) {
        qsizetype colon = piece.indexOf(':');
        // Only the first colon splits a piece, so "3:a:b" gives "a:b".
        names << (colon < 0 ? piece : piece.mid(colon + 1));
    }
    return names;
}

QString key_fields(const QStringList& columns, const QList<bool>& checked) {
    QString key;
    // Columns or flags beyond the shorter of the two lists are ignored.
    for (qsizetype i = 0; i < columns.size() && i < checked.size(); ++i) {
        if (!checked[i])
            continue;
        if (!key.isEmpty())
            key += ',';
        // The position is the column's index from 0. For example, columns ID, Name and Code with
        // ID and Code checked give "0:ID,2:Code".
        key += QString::number(i) + ':' + columns[i];
    }
    return key;
}

void check_key_fields(QListWidget* fields, const QString& key_fields) {
    for (const QString& name : key_field_names(key_fields)) {
        for (int i = 0; i < fields->count(); ++i) {
            if (fields->item(i)->text() == name) {
                fields->item(i)->setCheckState(Qt::Checked);
                break;
            }
        }
    }
}

QString key_fields_of(const QListWidget* fields) {
    QStringList columns;
    QList<bool> checked;
    for (int i = 0; i < fields->count(); ++i) {
        columns << fields->item(i)->text();
        checked << (fields->item(i)->checkState() == Qt::Checked);
    }
    return key_fields(columns, checked);
}

} // namespace sync_keys
