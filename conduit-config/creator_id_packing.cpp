/*
 * Packs a code's first four characters as Windows-1252 bytes into one integer, absent ones zero.
 */
#include "conduit-config/creator_id_packing.h"

#include "platform/text/windows1252.h"

qint32 CreatorIDToLong(const QString& code) {
    quint32 packed = 0;
    for (int i = 0; i < 4; ++i)
        packed = (packed << 8) | (i < code.size() ? text::to_windows1252(code[i]) : 0u);
    return static_cast<qint32>(packed);
}
