#pragma once
#include <cstddef>
#include <cstdint>

// The records and calls exchanged between SQConfig and its configuration
// library. Every field is 4 bytes, little-endian. Text fields hold a 32-bit
// reference to a length-prefixed ANSI string (ansi_string.h); 0 is the empty
// text.
namespace conduit_abi {

using AnsiRef = std::uint32_t;

struct tConduitInfo {
    AnsiRef Name;
    AnsiRef DSN;
    std::int32_t CreatorID;
    AnsiRef Reserved1;
    AnsiRef LogFile;
    std::int32_t Enabled; // -1 / 0 written; any non-zero value reads as true
    AnsiRef BeforeAction;
    AnsiRef AfterAction;
    AnsiRef Reserved2;
};

struct tTableInfo {
    AnsiRef TableName;
    std::int32_t SyncType;
    AnsiRef KeyFields;
    std::int32_t DiscardArchives;
    std::int32_t DiscardConflicts;
    AnsiRef HostTableSQL;
    AnsiRef SyncTableSQL;
};

static_assert(sizeof(tConduitInfo) == 36);
static_assert(offsetof(tConduitInfo, CreatorID) == 8);
static_assert(offsetof(tConduitInfo, Enabled) == 20);
static_assert(offsetof(tConduitInfo, Reserved2) == 32);
static_assert(sizeof(tTableInfo) == 28);
static_assert(offsetof(tTableInfo, SyncType) == 4);
static_assert(offsetof(tTableInfo, DiscardConflicts) == 16);
static_assert(offsetof(tTableInfo, SyncTableSQL) == 24);

// The library's calls (names as exported, C linkage). Names are
// NUL-terminated ANSI strings.
using ListConduitsFn = std::int32_t (*)();
using GetNextConduitFn = std::int32_t (*)(tConduitInfo*);
using AddUpdateConduitFn = std::int32_t (*)(const tConduitInfo*);
using ClearTablesFn = std::int32_t (*)(const char*);
using ListTablesFn = std::int32_t (*)(const char*);
using GetNextTableFn = std::int32_t (*)(tTableInfo*);
using AddUpdateTableFn = std::int32_t (*)(const char*, const tTableInfo*);
using DeleteConduitFn = std::int32_t (*)(const char*);
using SetEnableStatusFn = std::int32_t (*)(const char*, std::int32_t);
using RestartHotsyncManagerFn = std::int32_t (*)();

// Result codes of the library.
enum Code : std::int32_t {
    Done = 0,
    NoDesktop = 1,
    WriteRefused = 2, // the store could not be written, or is damaged and left alone
    BadArgument = 3,  // empty name, badly formatted key fields
    NoInstallation = 4,
    ConduitNotFound = 5,
    TableNotFound = 6,
    StoreDamaged = 7, // from ListConduits: the store cannot be read
};

// Environment variables the library reads.
inline constexpr const char* config_dir_variable = "SYNQORA_CONFIG_DIR";
inline constexpr const char* restart_command_variable = "SYNQORA_RESTART_COMMAND";
// How long the restart command may run, in milliseconds (60000 when unset).
inline constexpr const char* restart_time_limit_variable = "SYNQORA_RESTART_TIME_LIMIT_MS";

} // namespace conduit_abi
