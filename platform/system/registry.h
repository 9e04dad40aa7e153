#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

// A read-only registry over a text file with the same key paths:
//
//   [HKEY_LOCAL_MACHINE\Software\Maker]
//   "RootDir"="/opt/maker"          string
//   "Count"=dword:000003e8          32-bit number (hex)
//   "Blob"=hex:01,02,ff             binary
//   "Path"=hex(2):2f,00             raw bytes of another type (here 2)
//   @="text"                        the key's default value
//
// Key paths and value names compare without regard to case. The calls
// answer as the system's registry calls do: 0 for success, 2 when a key or
// value is missing, 234 when the buffer is too small.
namespace sys::registry {

using Key = std::uint32_t;
inline constexpr Key HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr Key HKEY_CURRENT_USER = 0x80000001u;
inline constexpr Key HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr Key HKEY_USERS = 0x80000003u;

inline constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t KEY_READ = 0x20019;

enum ValueType : std::uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_DWORD_BIG_ENDIAN = 5,
    REG_MULTI_SZ = 7,
};

inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_MORE_DATA = 234;

// The file read: set_file() when called with a path, else the environment
// variable SQCONFIG_REGISTRY, else registry.ini beside the program.
void set_file(const QString& path);
QString file();

// A value the platform supplies when the file has none. The folder of file
// data sources (HKEY_CURRENT_USER "Software\ODBC\ODBC.INI\ODBC File DSN",
// "DefaultDSNDir") is always supplied this way, from the ODBC configuration.
void set_default_value(Key root, const QString& path, const QString& name, ValueType type,
                       const QByteArray& data);
// A string value as its stored bytes (ANSI text and a terminating NUL).
QByteArray string_data(const QString& text);

// Opens a key for reading; any access beyond reading is refused (5).
long open_key(Key root, const QString& path, std::uint32_t access, Key& result);
long close_key(Key key);
// With data null, gives the type and the size only. With a buffer smaller
// than the value, gives 234 and the size needed.
long query_value(Key key, const QString& name, std::uint32_t* type, unsigned char* data,
                 std::uint32_t* size);

} // namespace sys::registry
