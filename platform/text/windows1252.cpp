/*
 * Converts between Qt's UTF-16 characters and Windows-1252 bytes. Below 0x80 and from 0xA0 to 0xFF
 * the byte equals the code point; only 0x80-0x9F go through high_block, which encoding searches
 * entry by entry.
 */
#include "platform/text/windows1252.h"

namespace text {
namespace {

// 0x80-0x9F; 0 marks the five bytes that have no character.
constexpr char16_t high_block[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte for a code point, or -1 when there is none. Outside the identity ranges it is 0x80 plus
// the index where u sits in high_block, so a code point found at index 2 gives 0x82. The encoders
// and fits_windows1252 share this, so they agree on what fits.
int byte_of(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (high_block[i] != 0 && high_block[i] == u)
            return 0x80 + i;
    return -1;
}

} // namespace

unsigned char to_windows1252(QChar c) {
    int b = byte_of(c.unicode());
    // A character with no byte becomes '?', so the output always has exactly one byte per QChar.
    return b < 0 ? '?' : static_cast<unsigned char>(b);
}

QByteArray to_windows1252(const QString& s) {
    QByteArray out;
    out.reserve(s.size());
    for (QChar c : s)
        out.append(static_cast<char>(to_windows1252(c)));
    return out;
}

QChar from_windows1252(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        char16_t u = high_block[byte - 0x80];
        return u ? QChar(u) : QChar(byte); // undefined bytes pass through as C1 controls
    }
    return QChar(byte);
}

QString from_windows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(from_windows1252(static_cast<unsigned char>(b)));
    return out;
}

bool fits_windows1252(const QString& s) {
    for (QChar c : s)
        if (byte_of(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace text
