// The ten calls of the configuration library, with C linkage.
#include "platform/conduit/ansi_string.h"
#include "platform/conduit/conduit_records.h"
#include "platform/conduit/conduit_store.h"

#include <QProcess>

using namespace conduit_abi;
using conduit_store::Conduits;
using conduit_store::StoredConduit;
using conduit_store::StoredTable;

namespace {

// One enumeration of descriptors and one of tables at a time, over a
// snapshot taken when it starts.
struct Enumerations {
    // This is a copy taken by ListConduits, so changes to the file made afterwards do not show in
    // the enumeration under way.
    Conduits conduits;
    qsizetype next_conduit = 0;
    QList<StoredTable> tables;
    qsizetype next_table = 0;
};

Enumerations& enumerations() {
    // This is a single function-local state shared by every caller of the library. ListConduits
    // and ListTables each restart only their own half of it.
    static Enumerations e;
    return e;
}

QByteArray bytes(AnsiRef ref) {
    // Reference 0 gives an empty view, and so an empty array.
    std::string_view v = ansi_view(ref);
    return QByteArray(v.data(), qsizetype(v.size()));
}

QByteArray bytes(const char* name) {
    // A null name reads as empty. find() never matches an empty name, because load rejects
    // descriptors without one, so a null name gives ConduitNotFound.
    return name ? QByteArray(name) : QByteArray();
}

// Fills a text field with a new string; false when no memory is left.
bool put(AnsiRef& field, const QByteArray& value) {
    // An empty value leaves the field 0 and allocates nothing.
    return ansi_alloc(std::string_view(value.constData(), size_t(value.size())), field);
}

std::int32_t flag(bool b) {
    return b ? -1 : 0;
}

// Loads the store, lets change() edit it and writes it back when change()
// says so. A damaged store is never rewritten.
template <class Change> std::int32_t modify(Change change) {
    std::optional<Conduits> store = conduit_store::load();
    // A damaged or unreadable store gives WriteRefused before change() runs, so the file stays as
    // it was.
    if (!store)
        return WriteRefused;
    std::int32_t rc = change(*store);
    // A code from change(), such as ConduitNotFound, skips the save.
    if (rc != Done)
        return rc;
    return conduit_store::save(*store) ? Done : WriteRefused;
}

} // namespace

extern "C" {

std::int32_t ListConduits() {
    auto& e = enumerations();
    // The enumeration resets even when the store is damaged; the copy is then empty and
    // GetNextConduit ends at once.
    e.next_conduit = 0;
    std::optional<Conduits> store = conduit_store::load();
    e.conduits = store.value_or(Conduits{});
    return store ? Done : StoreDamaged;
}

std::int32_t GetNextConduit(tConduitInfo* info) {
    auto& e = enumerations();
    // 1 marks the end of the list, or a null record.
    if (!info || e.next_conduit >= e.conduits.size())
        return 1;
    // The index moves on before the record is filled, so a record whose strings could not be
    // allocated is not offered again. The record is zeroed first, so after a failed put the
    // remaining text fields stay 0.
    const StoredConduit& c = e.conduits[e.next_conduit++];
    *info = tConduitInfo{};
    info->CreatorID = c.creator_id;
    info->Enabled = flag(c.enabled);
    bool ok = put(info->Name, c.name) && put(info->DSN, c.dsn) &&
              put(info->Reserved1, c.reserved1) && put(info->LogFile, c.log_file) &&
              put(info->BeforeAction, c.before_action) && put(info->AfterAction, c.after_action) &&
              put(info->Reserved2, c.reserved2);
    return ok ? 0 : 1;
}

std::int32_t AddUpdateConduit(const tConduitInfo* info) {
    if (!info || bytes(info->Name).isEmpty())
        return BadArgument;
    StoredConduit c;
    c.name = bytes(info->Name);
    c.dsn = bytes(info->DSN);
    c.creator_id = info->CreatorID;
    c.reserved1 = bytes(info->Reserved1);
    c.log_file = bytes(info->LogFile);
    c.enabled = info->Enabled != 0;
    c.before_action = bytes(info->BeforeAction);
    c.after_action = bytes(info->AfterAction);
    c.reserved2 = bytes(info->Reserved2);
    // The record's texts are copied out before the store is loaded.
    return modify([&](Conduits& store) {
        qsizetype i = conduit_store::find(store, c.name);
        if (i < 0) {
            store << c;
        } else {
            // An update replaces the descriptor's fields but keeps its tables. A new descriptor is
            // appended at the end with no tables.
            c.tables = store[i].tables;
            store[i] = c;
        }
        return Done;
    });
}

std::int32_t ClearTables(const char* name) {
    return modify([&](Conduits& store) {
        qsizetype i = conduit_store::find(store, bytes(name));
        if (i < 0)
            return ConduitNotFound;
        // The descriptor stays; only its table list is emptied.
        store[i].tables.clear();
        return Done;
    });
}

std::int32_t ListTables(const char* name) {
    auto& e = enumerations();
    // The old table list is cleared first, so after a failure GetNextTable finds nothing.
    e.tables.clear();
    e.next_table = 0;
    std::optional<Conduits> store = conduit_store::load();
    if (!store)
        return StoreDamaged;
    qsizetype i = conduit_store::find(*store, bytes(name));
    if (i < 0)
        return ConduitNotFound;
    e.tables = (*store)[i].tables;
    return Done;
}

std::int32_t GetNextTable(tTableInfo* info) {
    auto& e = enumerations();
    if (!info || e.next_table >= e.tables.size())
        return 1;
    // As in GetNextConduit: the index advances first, and the fields are zeroed so texts that were
    // not allocated stay 0.
    const StoredTable& t = e.tables[e.next_table++];
    *info = tTableInfo{};
    info->SyncType = t.sync_type;
    info->DiscardArchives = flag(t.discard_archives);
    info->DiscardConflicts = flag(t.discard_conflicts);
    bool ok = put(info->TableName, t.table_name) && put(info->KeyFields, t.key_fields) &&
              put(info->HostTableSQL, t.host_table_sql) &&
              put(info->SyncTableSQL, t.sync_table_sql);
    return ok ? 0 : 1;
}

std::int32_t AddUpdateTable(const char* name, const tTableInfo* info) {
    // These checks run before the store is loaded, so a bad record never touches the file; key
    // fields "1:ID,2:" give BadArgument.
    if (!info || bytes(info->TableName).isEmpty() ||
        !conduit_store::valid_key_fields(bytes(info->KeyFields)))
        return BadArgument;
    StoredTable t;
    t.table_name = bytes(info->TableName);
    t.key_fields = bytes(info->KeyFields);
    t.sync_type = info->SyncType;
    t.discard_archives = info->DiscardArchives != 0;
    t.discard_conflicts = info->DiscardConflicts != 0;
    t.host_table_sql = bytes(info->HostTableSQL);
    t.sync_table_sql = bytes(info->SyncTableSQL);
    return modify([&](Conduits& store) {
        qsizetype i = conduit_store::find(store, bytes(name));
        if (i < 0)
            return ConduitNotFound;
        for (StoredTable& existing : store[i].tables) {
            // Tables match by name, byte for byte. A match is replaced in its own position;
            // otherwise the table goes to the end.
            if (existing.table_name == t.table_name) {
                existing = t;
                return Done;
            }
        }
        store[i].tables << t;
        return Done;
    });
}

std::int32_t DeleteConduit(const char* name) {
    return modify([&](Conduits& store) {
        qsizetype i = conduit_store::find(store, bytes(name));
        if (i < 0)
            return ConduitNotFound;
        // The descriptor's tables go with it.
        store.removeAt(i);
        return Done;
    });
}

std::int32_t SetEnableStatus(const char* name, std::int32_t enabled) {
    return modify([&](Conduits& store) {
        qsizetype i = conduit_store::find(store, bytes(name));
        if (i < 0)
            return ConduitNotFound;
        store[i].enabled = enabled != 0;
        return Done;
    });
}

// Runs the configured command, without a shell, and waits for it: only a
// command that ends by itself with exit code 0 within the time limit has
// restarted the sync manager. With none configured there is nothing to
// restart.
std::int32_t RestartHotsyncManager() {
    // splitCommand honours quotes, so a quoted program path containing a blank stays one argument.
    // An empty or unset command returns 0 at once.
    QStringList args = QProcess::splitCommand(conduit_store::restart_command());
    if (args.isEmpty())
        return 0;
    QProcess process;
    // The child's output goes to this process's own standard output and error.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setProgram(args.takeFirst());
    process.setArguments(args);
    process.start();
    // A program that cannot be started, for example one that is not found, gives 1.
    if (!process.waitForStarted())
        return 1;
    if (!process.waitForFinished(conduit_store::restart_time_limit_ms())) {
        // On timeout the command is killed and waited for, so no child is left running; the result
        // is 1.
        process.kill();
        process.waitForFinished();
        return 1;
    }
    // A crash, or any non-zero exit code, gives 1.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? 0 : 1;
}

} // extern "C"
