/*
 * Answers registry calls, read-only, from an INI-like text file. Each lookup rereads the whole
 * file, so edits show at once. A value missing from the file falls back to the defaults given to
 * set_default_value, then to the ODBC file DSN folder from the catalog. open_key hands out handles
 * and maps each to a lower-case full key path; query_value resolves a handle through that map and
 * copies the bytes out.
 */
#include "platform/system/registry.h"

#include "platform/data/catalog.h"
#include "platform/text/windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <cstring>
#include <optional>

namespace sys::registry {
namespace {

// data holds the bytes exactly as query_value copies them out.
struct Value {
    std::uint32_t type = REG_NONE;
    QByteArray data;
};

// Lower-case value name -> value.
using Values = QHash<QString, Value>;

// Process-wide; handles are never reused, since next_handle only grows.
struct State {
    QString file;
    QMap<QString, Values> defaults; // lower-case full key path -> values
    QHash<Key, QString> open;       // handle -> lower-case full key path
    Key next_handle = 0x100;
};

State& state() {
    static State s;
    return s;
}

// Any other root gives an empty name, which open_key treats as an invalid handle.
QString root_name(Key root) {
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return "hkey_classes_root";
    case HKEY_CURRENT_USER:
        return "hkey_current_user";
    case HKEY_LOCAL_MACHINE:
        return "hkey_local_machine";
    case HKEY_USERS:
        return "hkey_users";
    default:
        return {};
    }
}

QString normalise(const QString& path) {
    QStringList parts = path.toLower().split('\\', Qt::SkipEmptyParts);
    return parts.join('\\');
}

// An empty sub-path gives the root alone, for example hkey_current_user.
QString full_path(Key root, const QString& path) {
    QString sub = normalise(path);
    return sub.isEmpty() ? root_name(root) : root_name(root) + '\\' + sub;
}

// A piece that is not hex or is above FF is skipped instead of failing the line, so 01,zz,ff gives
// two bytes.
QByteArray hex_bytes(const QString& text) {
    QByteArray out;
    for (const QString& b : text.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        uint v = b.trimmed().toUInt(&ok, 16);
        if (ok && v <= 0xFF)
            out.append(char(v));
    }
    return out;
}

// Strips the outer quotes and drops each backslash that escapes the next character; a backslash
// just before the closing quote is kept.
QString unescape(const QString& quoted) {
    QString out;
    for (qsizetype i = 1; i + 1 < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 2 < quoted.size())
            ++i;
        out += quoted[i];
    }
    return out;
}

// One line "name"=value or @=value; false when it is not a value line.
bool parse_value(const QString& line, QString& name, Value& value) {
    // The name is @ or a quoted string; escaped characters, escaped quotes included, stay inside
    // the capture.
    static const QRegularExpression re(R"re(^(@|"(?:[^"\\]|\\.)*")\s*=\s*(.*)$)re");
    auto m = re.match(line);
    if (!m.hasMatch())
        return false;
    // @ names the key's default value, stored under the empty name.
    name = m.captured(1) == "@" ? QString() : unescape(m.captured(1)).toLower();
    QString v = m.captured(2).trimmed();
    static const QRegularExpression typed(R"(^hex\(([0-9a-fA-F]+)\):(.*)$)");
    if (v.startsWith('"') && v.endsWith('"') && v.size() >= 2) {
        value = {REG_SZ, string_data(unescape(v))};
    } else if (v.startsWith("dword:", Qt::CaseInsensitive)) {
        bool ok = false;
        // A value that is not hex or does not fit in 32 bits rejects the line.
        quint32 n = v.mid(6).toUInt(&ok, 16);
        if (!ok)
            return false;
        // The four bytes are in the host's byte order.
        value = {REG_DWORD, QByteArray(reinterpret_cast<const char*>(&n), 4)};
    } else if (v.startsWith("hex:", Qt::CaseInsensitive)) {
        value = {REG_BINARY, hex_bytes(v.mid(4))};
    } else if (auto t = typed.match(v); t.hasMatch()) {
        // hex(N) keeps N as the type, whatever it is, so hex(2) gives REG_EXPAND_SZ.
        value = {t.captured(1).toUInt(nullptr, 16), hex_bytes(t.captured(2))};
    } else {
        return false;
    }
    return true;
}

// Every key of the file: lower-case full path -> values.
QMap<QString, Values> read_file() {
    QMap<QString, Values> keys;
    // A file that cannot be opened gives no keys, so only the defaults answer.
    QFile f(file());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    QString current;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split('\n')) {
        QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            current = normalise(line.mid(1, line.size() - 2));
            // Creates the key even when it has no values, so open_key still finds an empty
            // section.
            keys[current];
            continue;
        }
        QString name;
        Value value;
        // Value lines before the first section header are dropped; a repeated name overwrites the
        // earlier one.
        if (!current.isEmpty() && parse_value(line, name, value))
            keys[current][name] = value;
    }
    return keys;
}

// A key exists when listed or when a listed key lies beneath it; the added backslash keeps
// software\mak from matching software\maker.
bool key_exists(const QMap<QString, Values>& keys, const QString& path) {
    for (auto it = keys.begin(); it != keys.end(); ++it)
        if (it.key() == path || it.key().startsWith(path + '\\'))
            return true;
    return false;
}

const QString file_dsn_key = "hkey_current_user\\software\\odbc\\odbc.ini\\odbc file dsn";

// The file wins, then set_default_value defaults, then the catalog's file DSN folder.
std::optional<Value> find_value(const QString& path, const QString& name) {
    QString lname = name.toLower();
    QMap<QString, Values> keys = read_file();
    if (keys.contains(path) && keys[path].contains(lname))
        return keys[path][lname];
    const auto& defaults = state().defaults;
    if (defaults.contains(path) && defaults[path].contains(lname))
        return defaults[path][lname];
    if (path == file_dsn_key && lname == "defaultdsndir") {
        QString folder = data::catalog::file_dsn_folder();
        if (!folder.isEmpty())
            return Value{REG_SZ, string_data(folder)};
    }
    return std::nullopt;
}

} // namespace

void set_file(const QString& path) {
    state().file = path;
}

QString file() {
    if (!state().file.isEmpty())
        return state().file;
    QByteArray env = qgetenv("SQCONFIG_REGISTRY");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QDir(QCoreApplication::applicationDirPath()).filePath("registry.ini");
}

void set_default_value(Key root, const QString& path, const QString& name, ValueType type,
                       const QByteArray& data) {
    state().defaults[full_path(root, path)][name.toLower()] = Value{type, data};
}

// The NUL is part of the data, so the size query_value reports includes it.
QByteArray string_data(const QString& text) {
    QByteArray bytes = text::to_windows1252(text);
    bytes.append('\0');
    return bytes;
}

long open_key(Key root, const QString& path, std::uint32_t access, Key& result) {
    result = 0;
    if (root_name(root).isEmpty())
        return ERROR_INVALID_HANDLE;
    // Any bit outside KEY_READ is refused; KEY_QUERY_VALUE lies inside it.
    if (access & ~KEY_READ)
        return ERROR_ACCESS_DENIED;
    QString full = full_path(root, path);
    // The file DSN key and its ancestors open even with no file entry, since find_value can supply
    // the folder from the catalog.
    bool exists = key_exists(read_file(), full) || key_exists(state().defaults, full) ||
                  file_dsn_key == full || file_dsn_key.startsWith(full + '\\');
    if (!exists)
        return ERROR_FILE_NOT_FOUND;
    auto& s = state();
    // Handles count up from 0x100, well below the predefined roots.
    result = s.next_handle++;
    s.open.insert(result, full);
    return ERROR_SUCCESS;
}

long close_key(Key key) {
    // An unknown or already closed handle gives ERROR_INVALID_HANDLE.
    return state().open.remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

long query_value(Key key, const QString& name, std::uint32_t* type, unsigned char* data,
                 std::uint32_t* size) {
    auto& s = state();
    if (!s.open.contains(key))
        return ERROR_INVALID_HANDLE;
    // The value is looked up afresh on each query, so a key that has left the file gives not found
    // through a handle still open.
    std::optional<Value> v = find_value(s.open.value(key), name);
    if (!v)
        return ERROR_FILE_NOT_FOUND;
    if (type)
        *type = v->type;
    auto needed = static_cast<std::uint32_t>(v->data.size());
    // With no size pointer, only a call without a buffer succeeds, reporting just the type.
    if (!size)
        return data ? ERROR_INVALID_HANDLE : ERROR_SUCCESS;
    if (!data) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    // For example, a 4-byte DWORD into a 2-byte buffer sets *size to 4 and returns
    // ERROR_MORE_DATA, leaving the buffer untouched.
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, v->data.constData(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

} // namespace sys::registry
