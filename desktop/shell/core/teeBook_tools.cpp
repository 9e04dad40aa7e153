/*
 * Text helpers the windows share. They show a stored round stamp, pad codes with blanks or zeros,
 * name a tee colour from its digit, compute a partner's code from the names, and close a recordset
 * without raising. pad_spaces, zero_pad and name_key write their trimmed result back into the
 * caller's strings. name_key sums capitals from the local ansi_upper, so every letter it counts
 * has a Windows-1252 byte.
 */
#include "desktop/shell/core/teeBook_tools.h"

#include "platform/data/recordset.h"
#include "platform/text/windows1252.h"

namespace teeBook_tools {
namespace {

// Capitals as the ANSI code page has them: a letter whose capital has no
// Windows-1252 byte (µ, ı) stays as it is, and no letter grows (ß).
QString ansi_upper(const QString& s) {
    QString out = s;
    for (QChar& c : out) {
        QChar upper = c.toUpper();
        // A letter changes only when its capital has a Windows-1252 byte. Each QChar maps to one
        // QChar, so the length never changes.
        if (upper != c && text::fits_windows1252(QString(upper)))
            c = upper;
    }
    return out;
}

} // namespace

QString format_stamp(const QVariant& key) {
    const QString k = key.isNull() ? QString() : key.toString();
    // mid past the end gives an empty string, so a short key still keeps every separator: "12345"
    // becomes "1234-5- ::".
    return k.mid(0, 4) + '-' + k.mid(4, 2) + '-' + k.mid(6, 2) + ' ' + k.mid(8, 2) + ':' +
           k.mid(10, 2) + ':' + k.mid(12, 2);
}

QString pad_spaces(QString& s, int width) {
    s = s.trimmed();
    if (s.size() < width)
        s += QString(width - s.size(), QChar(' '));
    return s;
}

QString zero_pad(QString& s, int width) {
    s = s.trimmed();
    if (s.size() < width)
        s.prepend(QString(width - s.size(), QChar('0')));
    return s;
}

QString tee_color_name(const QString& code, bool french) {
    static const char* const french_names[] = {"BLANC",  "BLEU",  "ROUGE", "OR",
                                               "Bronze", "Jaune", "Vert",  "Noir"};
    static const char* const english_names[] = {"White",  "Blue",   "Red",   "Gold",
                                                "Bronze", "Yellow", "Green", "Black"};
    const QString c = code.trimmed();
    // The test is on the single trimmed character: " 3 " gives "OR" or "Gold", while "8" and "03"
    // give "".
    if (c.size() != 1 || c[0] < '0' || c[0] > '7')
        return {};
    int digit = c[0].unicode() - '0';
    return QString::fromUtf8(french ? french_names[digit] : english_names[digit]);
}

qint32 name_key(QString& lastName, QString& firstName) {
    lastName = ansi_upper(lastName.trimmed());
    firstName = ansi_upper(firstName.trimmed());
    const QByteArray bytes = text::to_windows1252(lastName + firstName);
    qint64 sum = 0;
    // Bytes are summed as unsigned, so a letter above 127 such as É adds its code page value 201
    // rather than a negative number.
    for (char b : bytes)
        sum += static_cast<unsigned char>(b);
    // For "SMITH" + "JOHN" the bytes sum to 389 + 303 = 692, and the 9 bytes add 18, giving 710.
    sum += 2 * qint64(bytes.size());
    return qint32(sum);
}

void close_quietly(data::Recordset& rs) {
    // is_open is checked first, so a recordset that was never opened is left alone. catch (...)
    // also swallows an error from is_open itself.
    try {
        if (rs.is_open())
            rs.close();
    } catch (...) {
        // errors while closing are ignored
    }
}

} // namespace teeBook_tools
