#pragma once
#include "platform/system/registry.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>

// Reading the registry (the read-only stand-in of platform/system).
namespace modRegistry2 {

using sys::registry::Key;

// The opened key, or 0 when it cannot be opened.
Key OpenRegKey(Key root, const QString& path, std::uint32_t access);
bool CloseRegKey(Key key);

// 0 on success; the value as text (binary through BytesToString, numbers in
// decimal). On failure value is left as it was.
long GetRegValue(Key key, const QString& value_name, QString& value, std::uint32_t& value_type);

// 0 on success with data set by type: text for strings (terminating NUL
// dropped), bytes for binary, a 32-bit number for numbers; other codes as
// the registry gives them, data untouched.
long QueryRegValue(Key key, const QString& value_name, QVariant& data, std::uint32_t& value_type);

QString BytesToString(const QByteArray& bytes);
QByteArray StringToBytes(const QString& text);

} // namespace modRegistry2
