#pragma once
#include "platform/conduit/conduit_records.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// SQConfig's side of the configuration library: loads it by name from the
// program's folder on the first call and converts texts to and from the
// ANSI strings of its records.
namespace conduit_library {

using conduit_abi::AnsiRef;
using conduit_abi::tConduitInfo;
using conduit_abi::tTableInfo;

struct Calls {
    conduit_abi::ListConduitsFn ListConduits = nullptr;
    conduit_abi::GetNextConduitFn GetNextConduit = nullptr;
    conduit_abi::AddUpdateConduitFn AddUpdateConduit = nullptr;
    conduit_abi::ClearTablesFn ClearTables = nullptr;
    conduit_abi::ListTablesFn ListTables = nullptr;
    conduit_abi::GetNextTableFn GetNextTable = nullptr;
    conduit_abi::AddUpdateTableFn AddUpdateTable = nullptr;
    conduit_abi::DeleteConduitFn DeleteConduit = nullptr;
    conduit_abi::SetEnableStatusFn SetEnableStatus = nullptr;
    conduit_abi::RestartHotsyncManagerFn RestartHotsyncManager = nullptr;
};

// The loaded calls. Loads the library when it is not loaded yet; throws
// sys::RuntimeError 53 when it cannot be loaded and 453 when a call is
// missing (the next call tries again).
const Calls& calls();

// Tests: the folder to load from (empty: the program's folder); forgets the
// loaded library. And a fake set of calls used instead of any library
// (nullopt: the library again).
void set_folder(const QString& folder);
void use_calls(const std::optional<Calls>& fake);

// Text <-> ANSI string. to_ansi throws std::bad_alloc when no string can be made.
AnsiRef to_ansi(const QString& text);
QString from_ansi(AnsiRef ref);
// A name as a NUL-terminated ANSI string.
QByteArray ansi_name(const QString& name);

// A record whose text fields it owns: freed when cleared or destroyed.
template <class Record> class OwnedRecord {
public:
    OwnedRecord() = default;
    ~OwnedRecord() { clear(); }
    OwnedRecord(const OwnedRecord&) = delete;
    OwnedRecord& operator=(const OwnedRecord&) = delete;

    Record rec{};
    void clear();
    // Replaces one text field.
    void set(AnsiRef Record::*field, const QString& text) {
        AnsiRef fresh = to_ansi(text);
        release(rec.*field);
        rec.*field = fresh;
    }
    QString text(AnsiRef Record::*field) const { return from_ansi(rec.*field); }

private:
    static void release(AnsiRef& ref);
};

using ConduitRecord = OwnedRecord<tConduitInfo>;
using TableRecord = OwnedRecord<tTableInfo>;

// The calls with the program's types.
std::int32_t ListConduits();
std::int32_t GetNextConduit(ConduitRecord& out); // clears out first
std::int32_t AddUpdateConduit(const ConduitRecord& in);
std::int32_t ClearTables(const QString& name);
std::int32_t ListTables(const QString& name);
std::int32_t GetNextTable(TableRecord& out); // clears out first
std::int32_t AddUpdateTable(const QString& name, const TableRecord& in);
std::int32_t DeleteConduit(const QString& name);
std::int32_t SetEnableStatus(const QString& name, std::int32_t enabled);
std::int32_t RestartHotsyncManager();

} // namespace conduit_library
