/*
 * Loads the configuration library once, on demand, and forwards each call through a table of
 * resolved entry points kept in one function-local state. Tests may swap in a fake table or point
 * at another folder. Texts cross the boundary as Windows-1252 ANSI strings. OwnedRecord frees the
 * strings in its record's text fields when cleared. Each wrapper fetches the table through
 * calls(), which prefers the fake, then the loaded table, and loads it first when absent.
 */
#include "conduit-config/core/conduit_library.h"

#include "platform/conduit/ansi_string.h"
#include "platform/system/runtime_error.h"
#include "platform/text/windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <memory>
#include <new>

namespace conduit_library {
namespace {

// A fake, when set, wins over loaded; library keeps the loaded QLibrary alive so the pointers in
// loaded stay valid.
struct State {
    QString folder;
    std::unique_ptr<QLibrary> library;
    std::optional<Calls> loaded;
    std::optional<Calls> fake;
};

State& state() {
    static State s;
    return s;
}

// Throws error 453 naming the missing symbol; the half-filled Calls in load() is dropped by the
// throw.
template <class Fn> void resolve(QLibrary& library, const char* name, Fn& out) {
    out = reinterpret_cast<Fn>(library.resolve(name));
    if (!out)
        throw sys::RuntimeError(sys::errors::entry_point,
                                QString("Can't find DLL entry point %1 in SQConfig.dll").arg(name));
}

// The library is stored in the state only after all ten entry points resolve, so a throw leaves
// the state as it was and the next calls() tries again.
Calls load() {
    auto& s = state();
    QString folder = s.folder.isEmpty() ? QCoreApplication::applicationDirPath() : s.folder;
    // The full file name: the program itself is called SQConfig too.
    auto library = std::make_unique<QLibrary>(QDir(folder).filePath("libSQConfig.so"));
    if (!library->load())
        throw sys::RuntimeError(sys::errors::file_not_found, "File not found: SQConfig.dll");
    Calls c;
    resolve(*library, "ListConduits", c.ListConduits);
    resolve(*library, "GetNextConduit", c.GetNextConduit);
    resolve(*library, "AddUpdateConduit", c.AddUpdateConduit);
    resolve(*library, "ClearTables", c.ClearTables);
    resolve(*library, "ListTables", c.ListTables);
    resolve(*library, "GetNextTable", c.GetNextTable);
    resolve(*library, "AddUpdateTable", c.AddUpdateTable);
    resolve(*library, "DeleteConduit", c.DeleteConduit);
    resolve(*library, "SetEnableStatus", c.SetEnableStatus);
    resolve(*library, "RestartHotsyncManager", c.RestartHotsyncManager);
    s.library = std::move(library);
    return c;
}

// The text fields of each record type, every one an AnsiRef that clear() must free.
constexpr std::array<AnsiRef tConduitInfo::*, 7> conduit_texts = {
    &tConduitInfo::Name,     &tConduitInfo::DSN,          &tConduitInfo::Reserved1,
    &tConduitInfo::LogFile,  &tConduitInfo::BeforeAction, &tConduitInfo::AfterAction,
    &tConduitInfo::Reserved2};
constexpr std::array<AnsiRef tTableInfo::*, 4> table_texts = {
    &tTableInfo::TableName, &tTableInfo::KeyFields, &tTableInfo::HostTableSQL,
    &tTableInfo::SyncTableSQL};

template <class Record> constexpr auto& text_fields() {
    if constexpr (std::is_same_v<Record, tConduitInfo>)
        return conduit_texts;
    else
        return table_texts;
}

} // namespace

const Calls& calls() {
    auto& s = state();
    if (s.fake)
        return *s.fake;
    if (!s.loaded)
        s.loaded = load();
    return *s.loaded;
}

void set_folder(const QString& folder) {
    auto& s = state();
    s.folder = folder;
    s.loaded.reset();
    // The cached calls are reset before the library is unloaded, since their pointers point into
    // it.
    if (s.library)
        s.library->unload();
    s.library.reset();
}

void use_calls(const std::optional<Calls>& fake) {
    state().fake = fake;
}

AnsiRef to_ansi(const QString& text) {
    QByteArray bytes = text::to_windows1252(text);
    AnsiRef ref = 0;
    // ansi_alloc reports failure by returning false, which becomes std::bad_alloc here.
    if (!conduit_abi::ansi_alloc(std::string_view(bytes.constData(), size_t(bytes.size())), ref))
        throw std::bad_alloc();
    return ref;
}

QString from_ansi(AnsiRef ref) {
    std::string_view v = conduit_abi::ansi_view(ref);
    return text::from_windows1252(QByteArray(v.data(), qsizetype(v.size())));
}

QByteArray ansi_name(const QString& name) {
    return text::to_windows1252(name);
}

template <class Record> void OwnedRecord<Record>::release(AnsiRef& ref) {
    conduit_abi::ansi_free(ref);
}

// Frees every text field, then value-initialises the whole record so it holds no freed references.
template <class Record> void OwnedRecord<Record>::clear() {
    for (auto field : text_fields<Record>())
        release(rec.*field);
    rec = Record{};
}

// clear and release are defined only in this file, so these two record types are the ones
// OwnedRecord can be used with.
template class OwnedRecord<tConduitInfo>;
template class OwnedRecord<tTableInfo>;

std::int32_t ListConduits() {
    return calls().ListConduits();
}

// calls() is fetched before out is cleared, so if loading throws, out keeps its old texts.
std::int32_t GetNextConduit(ConduitRecord& out) {
    const Calls& c = calls();
    out.clear();
    return c.GetNextConduit(&out.rec);
}

std::int32_t AddUpdateConduit(const ConduitRecord& in) {
    return calls().AddUpdateConduit(&in.rec);
}

// The temporary QByteArray lives until the end of the full expression, so its NUL-terminated data
// stays valid through the call.
std::int32_t ClearTables(const QString& name) {
    return calls().ClearTables(ansi_name(name).constData());
}

std::int32_t ListTables(const QString& name) {
    return calls().ListTables(ansi_name(name).constData());
}

std::int32_t GetNextTable(TableRecord& out) {
    const Calls& c = calls();
    out.clear();
    return c.GetNextTable(&out.rec);
}

std::int32_t AddUpdateTable(const QString& name, const TableRecord& in) {
    return calls().AddUpdateTable(ansi_name(name).constData(), &in.rec);
}

std::int32_t DeleteConduit(const QString& name) {
    return calls().DeleteConduit(ansi_name(name).constData());
}

std::int32_t SetEnableStatus(const QString& name, std::int32_t enabled) {
    return calls().SetEnableStatus(ansi_name(name).constData(), enabled);
}

std::int32_t RestartHotsyncManager() {
    return calls().RestartHotsyncManager();
}

} // namespace conduit_library
