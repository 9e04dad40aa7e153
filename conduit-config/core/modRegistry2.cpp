/*
 * Reads registry values into Qt types. QueryRegValue first asks for the size with an empty buffer,
 * then reads the value again according to its type: strings are decoded as Windows-1252 without
 * their terminator, binary data stays as bytes and DWORDs become 32-bit numbers. GetRegValue
 * builds on it and turns every supported value into text.
 */
#include "conduit-config/core/modRegistry2.h"

#include "platform/text/windows1252.h"

namespace modRegistry2 {

namespace reg = sys::registry;

Key OpenRegKey(Key root, const QString& path, std::uint32_t access) {
    Key key = 0;
    return reg::open_key(root, path, access, key) == reg::ERROR_SUCCESS ? key : 0;
}

bool CloseRegKey(Key key) {
    return reg::close_key(key) == reg::ERROR_SUCCESS;
}

long QueryRegValue(Key key, const QString& value_name, QVariant& data, std::uint32_t& value_type) {
    // The first query passes size 0: success means there is no data to read, and ERROR_MORE_DATA
    // puts the needed byte count in size.
    unsigned char probe = 0;
    std::uint32_t size = 0;
    long rc = reg::query_value(key, value_name, &value_type, &probe, &size);
    if (rc == reg::ERROR_SUCCESS) {
        data = QString();
        return 0;
    }
    // Any other code, for example a missing value, is returned as it is, with data untouched.
    if (rc != reg::ERROR_MORE_DATA)
        return rc;
    switch (value_type) {
    case reg::REG_SZ:
    case reg::REG_EXPAND_SZ:
    case reg::REG_MULTI_SZ:
    case reg::REG_BINARY: {
        QByteArray buffer(qsizetype(size), '?');
        if (reg::query_value(key, value_name, &value_type,
                             reinterpret_cast<unsigned char*>(buffer.data()),
                             &size) != reg::ERROR_SUCCESS)
            break;
        if (value_type == reg::REG_BINARY)
            data = buffer.left(size);
        else
            data = text::from_windows1252(buffer.left(qMax<qsizetype>(0, qsizetype(size) - 1)));
        break;
    }
    case reg::REG_DWORD:
    case reg::REG_DWORD_BIG_ENDIAN: {
        qint32 number = 0;
        std::uint32_t number_size = sizeof number;
        if (reg::query_value(key, value_name, &value_type,
                             reinterpret_cast<unsigned char*>(&number),
                             &number_size) == reg::ERROR_SUCCESS)
            data = number;
        break;
    }
    default:
        break;
    }
    // 0 is returned even when the second read fails or the type is not handled; data then keeps
    // what it had.
    return 0;
}

long GetRegValue(Key key, const QString& value_name, QString& value, std::uint32_t& value_type) {
    QVariant data;
    long rc = QueryRegValue(key, value_name, data, value_type);
    if (rc != 0)
        return rc;
    switch (value_type) {
    case reg::REG_BINARY:
        value = BytesToString(data.toByteArray());
        break;
    case reg::REG_SZ:
    case reg::REG_EXPAND_SZ:
    case reg::REG_DWORD:
    case reg::REG_DWORD_BIG_ENDIAN:
    case reg::REG_MULTI_SZ:
        // A DWORD arrives as a qint32, so toString gives its decimal digits.
        value = data.toString();
        break;
    default:
        value = QString();
        break;
    }
    return rc;
}

QString BytesToString(const QByteArray& bytes) {
    return text::from_windows1252(bytes);
}

QByteArray StringToBytes(const QString& text) {
    return text::to_windows1252(text);
}

} // namespace modRegistry2
