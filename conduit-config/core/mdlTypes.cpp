/*
 * Names the sync-type codes and converts Creator IDs between four characters and a packed 32-bit
 * integer, one Windows-1252 byte per character.
 */
#include "conduit-config/core/mdlTypes.h"

#include "platform/text/windows1252.h"

namespace mdlTypes {

QString SyncTypeName(qint32 code) {
    switch (code) {
    case sync_do_nothing:
        return "Do Nothing";
    case sync_two_way:
        return "Two Way";
    case sync_pc_appends_to_palm:
        return "PC appends to Palm";
    case sync_palm_appends_to_pc:
        return "Palm appends to PC";
    case sync_pc_replaces_palm:
        return "PC replaces Palm";
    case sync_palm_replaces_pc:
        return "Palm Replaces PC";
    default:
        return "Unknown";
    }
}

// Bytes are read from shift 24 down to 0; for example, 0x41424344 gives "ABCD".
QString CreatorIDToString(qint32 packed) {
    auto value = static_cast<quint32>(packed);
    QString result;
    for (int shift = 24; shift >= 0; shift -= 8)
        result += text::from_windows1252(static_cast<unsigned char>((value >> shift) & 0xFF));
    return result;
}

qint32 CreatorIDToLong(const QString& code) {
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        unsigned char byte = i < code.size() ? text::to_windows1252(code[i]) : 0;
        // Each shift by 8 frees exactly the bits the next byte fills; "AB" packs to 0x41, 0x4142,
        // 0x414200, then 0x41420000.
        value = (value << 8) | byte;
    }
    return static_cast<qint32>(value);
}

} // namespace mdlTypes
