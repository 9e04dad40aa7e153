/*
 * Holds the logic behind the conduit wizard. It maps sync type codes to labels and sentences,
 * builds default table lists, and stores key fields as "index:name" pairs joined by commas. It
 * also builds the review text and checks a name against the stored conduits.
 */
#include "conduit-config/core/wizard_logic.h"

#include "conduit-config/core/conduit_library.h"

namespace wizard_logic {

using mdlTypes::tConduit;
using mdlTypes::tTable;

// An item's place in this list is its sync type code, which both EnglishSyncType and
// sync_type_sentence use.
QStringList sync_type_items() {
    return {"Do Nothing",         "Two-way",          "PC appends to Palm",
            "Palm appends to PC", "PC replaces Palm", "Palm replaces PC"};
}

QString EnglishSyncType(qint32 code) {
    const QStringList items = sync_type_items();
    // A code outside 0 to 5 gives an empty text.
    return code >= 0 && code < items.size() ? items[code] : QString();
}

bool is_internal_sync_table(const QString& table_name) {
    // The test is case-sensitive: "orders_hh" matches and "orders_HH" does not.
    return table_name.endsWith("_hh");
}

BasedArray<tTable> new_tables(const QStringList& names) {
    QList<tTable> tables;
    for (const QString& name : names) {
        tTable t;
        t.TableName = name;
        t.SyncType = mdlTypes::sync_two_way;
        tables << t;
    }
    // Each new table starts as two-way with no key fields, and the array is numbered from 1.
    return BasedArray<tTable>::from(1, tables);
}

QString key_fields(const QStringList& columns, const QList<bool>& checked) {
    QString key;
    // Stops at the shorter list. Columns {"ID","Name","Date"} with checks {true,false,true} give
    // "0:ID,2:Date".
    for (qsizetype i = 0; i < columns.size() && i < checked.size(); ++i) {
        if (!checked[i])
            continue;
        if (!key.isEmpty())
            key += ",";
        key += QString::number(i) + ":" + columns[i];
    }
    return key;
}

QStringList key_field_names(const QString& key_fields) {
    QStringList names;
    // Reverses key_fields: "0:ID,2:Date" gives {"ID","Date"}, a piece without a colon is kept
    // whole, and an empty text gives one empty name.
    for (const QString& piece : key_fields.split(',')) {
        qsizetype colon = piece.indexOf(':');
        names << (colon < 0 ? piece : piece.mid(colon + 1));
    }
    return names;
}

bool all_tables_keyed(const BasedArray<tTable>& tables) {
    // An empty table list counts as fully keyed.
    for (const tTable& t : tables)
        if (t.KeyFields.isEmpty())
            return false;
    return true;
}

QString review_text(const tConduit& conduit) {
    const QString crlf = "\r\n";
    QString text = "Name: " + conduit.Name + crlf + "CreatorID: " + conduit.CreatorID + crlf +
                   "ODBC DSN: " + conduit.DSN + crlf + "Tables:";
    // Each table block starts with a line break and ends with one, so one
    // empty line stands between two blocks.
    for (const tTable& t : conduit.Tables) {
        text += crlf + "\t" + t.TableName + crlf +
                "\t\tSyncKey = " + (t.KeyFields.isEmpty() ? QString("<NONE>") : t.KeyFields) +
                crlf + "\t\tSyncType = " + EnglishSyncType(t.SyncType) + crlf;
    }
    return text;
}

bool conduit_name_stored(const QString& name) {
    namespace lib = conduit_library;
    lib::ListConduits();
    lib::ConduitRecord info;
    bool stored = false;
    // The whole list is walked until GetNextConduit returns nonzero, even after a match.
    while (lib::GetNextConduit(info) == 0)
        if (info.text(&conduit_abi::tConduitInfo::Name) == name)
            stored = true;
    return stored;
}

QString sync_type_sentence(qint32 code, const QString& t) {
    // Codes 2 and 3 give sentences without the table name; any other code gives an empty text.
    switch (code) {
    case 0:
        return "Table " + t + " will not participate in syncrhonization. No data will be modified.";
    case 1:
        return "Table " + t +
               " will be synchronized. If Palm and PC records have matching keys, "
               "a modified Palm record wins. Otherwise, a modified PC record wins.";
    case 2:
        return "Records that exist only on the PC will be copied to the Palm. No records will be "
               "copied from the Palm to the PC.";
    case 3:
        return "Records that exist only on the Palm will be copied to the PC. No records will be "
               "copied from the PC to the Palm.";
    case 4:
        return "The Palm database will be become a mirror image of PC table " + t +
               ". Palm records in database " + t + " will be not be preserved.";
    case 5:
        return "The PC table will be become a mirror image of Palm database " + t +
               ". Records in PC table " + t + " will be not be preserved.";
    default:
        return {};
    }
}

QString name_stored_message(const QString& name) {
    return QString("A Synqora Descriptor named \"%1\" already exists. Please enter another name.")
        .arg(name);
}

} // namespace wizard_logic
