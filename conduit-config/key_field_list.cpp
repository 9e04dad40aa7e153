/*
 * Moves sync-key strings between wizard_logic and a checkable column list, in both directions.
 */
#include "conduit-config/key_field_list.h"

#include "conduit-config/core/wizard_logic.h"

#include <QListWidget>

namespace key_field_list {

void check_key_fields(QListWidget* fields, const QString& key_fields) {
    for (const QString& name : wizard_logic::key_field_names(key_fields)) {
        // The match is exact and case-sensitive, and only the first match is checked.
        const auto matches = fields->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!matches.isEmpty())
            matches.first()->setCheckState(Qt::Checked);
    }
}

QString key_fields_of(const QListWidget* fields) {
    QStringList columns;
    // Parallel to columns: entry i is true when column i is checked.
    QList<bool> checked;
    for (int i = 0; i < fields->count(); ++i) {
        columns << fields->item(i)->text();
        checked << (fields->item(i)->checkState() == Qt::Checked);
    }
    return wizard_logic::key_fields(columns, checked);
}

} // namespace key_field_list
