#pragma once
#include "conduit-config/core/mdlTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the creation wizard's pages compute without a window: the sync-type
// wording, the table array, key strings, the review text and the checks
// made against the stored descriptors.
namespace wizard_logic {

// The wording of the wizard's drop-down list and review, codes 0 to 5
// ("Two-way", "Palm replaces PC", ...); any other code gives "".
QString EnglishSyncType(qint32 code);
// The editor's plain-language description of a sync type (codes 0 to 5)
// for the table named; "" for any other code (no type chosen).
QString sync_type_sentence(qint32 code, const QString& table);
// The six items of the sync-type drop-down list, position = code.
QStringList sync_type_items();

// A table name ending in "_hh" (lower case) is one of the conduit's own
// sync tables.
bool is_internal_sync_table(const QString& table_name);

// The wizard's table array: the names in order, from 1, each Two Way with no
// key and default settings; no elements for no names.
BasedArray<mdlTypes::tTable> new_tables(const QStringList& names);

// The key string of the checked columns: "position:name" pieces in
// ascending position joined by ",". checked[i] goes with columns[i].
QString key_fields(const QStringList& columns, const QList<bool>& checked);
// The column names of a key string: the text after each piece's first ":"
// (the whole piece when it has none).
QStringList key_field_names(const QString& key_fields);
// True when every table has a key.
bool all_tables_keyed(const BasedArray<mdlTypes::tTable>& tables);

// The review page's text, lines separated by CR LF.
QString review_text(const mdlTypes::tConduit& conduit);

// True when the configuration library holds a descriptor of exactly that
// name (case-sensitive).
bool conduit_name_stored(const QString& name);
// The message the wizard gives for a name already stored.
QString name_stored_message(const QString& name);

} // namespace wizard_logic
