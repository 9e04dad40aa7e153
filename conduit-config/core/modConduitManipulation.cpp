/*
 * Moves a conduit descriptor between its tConduit form and the configuration library's records.
 * SaveConduit checks the descriptor, writes its main record, clears the stored tables and writes
 * each named table again; LoadConduit rebuilds one descriptor by walking the library's conduit
 * list and then its table list. ValidCreatorID walks the same conduit list to refuse a Creator ID
 * that another descriptor already uses. Each walk calls the library's List function first and then
 * its GetNext function until that returns nonzero.
 */
#include "conduit-config/core/modConduitManipulation.h"

#include "conduit-config/core/conduit_library.h"
#include "conduit-config/core/modGeneral2.h"
#include "conduit-config/core/program_end.h"
#include "platform/text/windows1252.h"
#include "platform/ui/dialogs.h"

namespace modConduitManipulation {

using namespace mdlTypes;
namespace lib = conduit_library;

tConduit gConduit;

namespace {

const QString write_error = "Error writing the config information.";
const QString length_message = "A valid CreatorID of 4 characters must be specified";

void show(const QString& text, ui::Icon icon) {
    ui::message_box(text, ui::Buttons::Ok, icon, modGeneral2::message_title);
}

void show_write_error(qint32 code) {
    show(write_error + "\r\n" + ConfigErrorText(code), ui::Icon::Critical);
}

// The first text of the descriptor that the library's ANSI strings cannot
// carry, or nullopt.
std::optional<QString> unstorable_text(const tConduit& c) {
    // The descriptor's own texts and those of its tables, as SaveConduit stores them.
    QStringList texts{c.Name, c.DSN, c.CreatorID, c.LogFile, c.BeforeAction, c.AfterAction};
    if (!c.Tables.is_empty()) {
        for (const tTable& t : c.Tables)
            texts << t.TableName << t.KeyFields << t.HostTableSQL << t.SyncTableSQL;
    }
    // The first text holding a character outside Windows-1252 or an embedded NUL is returned, so
    // the message can name it.
    for (const QString& t : texts)
        if (!text::fits_windows1252(t) || t.contains(QChar(0)))
            return t;
    return std::nullopt;
}

// Refuses what the library would store wrongly: nothing is written then.
bool storable(const tConduit& c) {
    // Checked before the texts, so a wrong length gives only the length message.
    if (c.CreatorID.size() != 4) {
        show(length_message, ui::Icon::Exclamation);
        return false;
    }
    if (auto bad = unstorable_text(c)) {
        show(write_error + "\r\n" +
                 QString("The text \"%1\" holds characters that cannot be stored.").arg(*bad),
             ui::Icon::Critical);
        return false;
    }
    return true;
}

void fill(lib::TableRecord& r, const tTable& t) {
    r.set(&tTableInfo::TableName, t.TableName);
    r.rec.SyncType = t.SyncType;
    r.set(&tTableInfo::KeyFields, t.KeyFields);
    // Booleans are stored as -1 for true and 0 for false; LoadConduit reads any nonzero value back
    // as true.
    r.rec.DiscardArchives = t.DiscardArchives ? -1 : 0;
    r.rec.DiscardConflicts = t.DiscardConflicts ? -1 : 0;
    r.set(&tTableInfo::HostTableSQL, t.HostTableSQL);
    r.set(&tTableInfo::SyncTableSQL, t.SyncTableSQL);
}

} // namespace

tConduit NewConduit() {
    tConduit c;
    c.Enabled = true;
    return c;
}

void RemoveTable(const QString& table_name, BasedArray<tTable>& tables) {
    if (tables.is_empty()) {
        AddTableSlot(tables);
        return;
    }
    // When the only entry matches, erase leaves the array without elements.
    if (tables.count() == 1 && tables[tables.lbound()].TableName == table_name) {
        tables.erase();
        return;
    }
    // Entries after the match move down one place and remove_top drops the now-duplicated top:
    // bounds 0..2 holding a, b, c with b removed leave a, c at 0..1. Without a match the array is
    // unchanged.
    for (int i = tables.lbound(); i <= tables.ubound(); ++i) {
        if (tables[i].TableName != table_name)
            continue;
        for (int j = i; j < tables.ubound(); ++j)
            tables[j] = tables[j + 1];
        tables.remove_top();
        return;
    }
}

void AddTableSlot(BasedArray<tTable>& tables) {
    tables.append(tTable{});
}

bool SaveConduit(tConduit& conduit) {
    if (!storable(conduit))
        return false;
    lib::ConduitRecord info;
    info.set(&tConduitInfo::Name, conduit.Name);
    info.set(&tConduitInfo::DSN, conduit.DSN);
    info.rec.CreatorID = CreatorIDToLong(conduit.CreatorID);
    info.set(&tConduitInfo::LogFile, conduit.LogFile);
    info.rec.Enabled = conduit.Enabled ? -1 : 0;
    info.set(&tConduitInfo::BeforeAction, conduit.BeforeAction);
    info.set(&tConduitInfo::AfterAction, conduit.AfterAction);
    info.set(&tConduitInfo::Reserved2, "");
    // A failed main record stops here, before ClearTables, so the stored tables are left as they
    // were.
    qint32 rc = lib::AddUpdateConduit(info);
    if (rc != 0) {
        show_write_error(rc);
        return false;
    }
    // All stored tables of the name go first, so tables dropped from the descriptor vanish from
    // the store when the rest is written again.
    lib::ClearTables(conduit.Name);
    if (conduit.Tables.is_empty())
        return true;
    bool all_written = true;
    for (int i = conduit.Tables.lbound(); i <= conduit.Tables.ubound(); ++i) {
        const tTable& t = conduit.Tables[i];
        // Blank entries, such as one left by AddTableSlot, are skipped rather than written.
        if (t.TableName.isEmpty())
            continue;
        // A failing table is reported and the next one still written.
        try {
            lib::TableRecord r;
            fill(r, t);
            rc = lib::AddUpdateTable(conduit.Name, r);
            if (rc != 0) {
                show_write_error(rc);
                all_written = false;
            }
        } catch (const program_end::ProgramEnded&) {
            // The end of the program must not be swallowed by the catch-all below.
            throw;
        } catch (...) {
            modGeneral2::ReportError("SQConfig.modConduitManipulation.SaveConduit");
            all_written = false;
        }
    }
    return all_written;
}

QString ConfigErrorText(qint32 code) {
    switch (code) {
    case 1:
        return "Palm Desktop must be installed before you can configure it";
    case 2:
        return "Windows wouldn't allow writing to the registry";
    case 3:
        return "Passing in null, creator id too long, badly formatted keyFields, illegal "
               "characters";
    case 4:
        return "Couldn't find the Mobilux installation";
    case 5:
        return "The named conduit wasn't found";
    case 6:
        return "The named table wasn't found";
    default:
        return "Unknown error";
    }
}

tConduit LoadConduit(const QString& name) {
    tConduit result;
    lib::ListConduits();
    lib::ConduitRecord info;
    // Every conduit is read; a later record of the same name overwrites an earlier one, and with
    // no match result keeps its default values.
    while (lib::GetNextConduit(info) == 0) {
        if (info.text(&tConduitInfo::Name) != name)
            continue;
        result.CreatorID = CreatorIDToString(info.rec.CreatorID);
        result.DSN = info.text(&tConduitInfo::DSN);
        result.Enabled = info.rec.Enabled != 0;
        result.LogFile = info.text(&tConduitInfo::LogFile);
        result.Name = info.text(&tConduitInfo::Name);
        result.BeforeAction = info.text(&tConduitInfo::BeforeAction);
        result.AfterAction = info.text(&tConduitInfo::AfterAction);
    }
    result.Tables.erase();
    // Tables are listed under the name read back into result.
    lib::ListTables(result.Name);
    lib::TableRecord table;
    QList<tTable> tables;
    while (lib::GetNextTable(table) == 0) {
        tTable t;
        t.TableName = table.text(&tTableInfo::TableName);
        t.KeyFields = table.text(&tTableInfo::KeyFields);
        t.SyncType = table.rec.SyncType;
        t.DiscardArchives = table.rec.DiscardArchives != 0;
        t.DiscardConflicts = table.rec.DiscardConflicts != 0;
        t.HostTableSQL = table.text(&tTableInfo::HostTableSQL);
        t.SyncTableSQL = table.text(&tTableInfo::SyncTableSQL);
        tables << t;
    }
    result.Tables = BasedArray<tTable>::from(0, tables);
    return result;
}

bool ValidCreatorID(const QString& creator_id, bool show_message, const QString& current_name) {
    if (creator_id.size() != 4) {
        if (show_message)
            show(length_message, ui::Icon::Exclamation);
        return false;
    }
    try {
        lib::ListConduits();
    } catch (const program_end::ProgramEnded&) {
        throw;
    } catch (...) {
        show("Cannot find SQConfig.dll. Please reinstall.", ui::Icon::Exclamation);
        program_end::end_program();
    }
    bool result = true;
    const QString procedure = "SQConfig.modConduitManipulation.ValidCreatorID";
    lib::ConduitRecord info;
    for (;;) {
        bool more = false;
        // GetNext runs as its own step, so a failing call is reported and leaves more false, which
        // ends the loop.
        modGeneral2::run_step(procedure, [&] { more = lib::GetNextConduit(info) == 0; });
        // Stops at the first conflict; the remaining records are not read.
        if (!more || !result)
            break;
        modGeneral2::run_step(procedure, [&] {
            QString name = info.text(&tConduitInfo::Name);
            // Records without a name, a DSN or a Creator ID are ignored.
            if (name.isEmpty() || info.text(&tConduitInfo::DSN).isEmpty() ||
                info.rec.CreatorID == 0)
                return;
            // current_name exempts the descriptor being edited; an empty current_name, as for a
            // new descriptor, makes any match a conflict.
            if (CreatorIDToString(info.rec.CreatorID) == creator_id &&
                (current_name.isEmpty() || name != current_name))
                result = false;
        });
    }
    if (!result)
        show("This CreatorID is already in use.", ui::Icon::Exclamation);
    return result;
}

} // namespace modConduitManipulation
