#pragma once
#include <QString>
#include <QVariant>

namespace data {
class Recordset;
}

// Small tools that several windows and the statistics share.
namespace teeBook_tools {

// A round key "yyyymmddhhmmss" as "yyyy-mm-dd hh:mm:ss". A short or empty
// key leaves its missing parts empty and keeps the separators ("-- ::" for
// Null); characters after the 14th are ignored.
QString format_stamp(const QVariant& key);

// Sets s to its trimmed text followed by blanks up to width characters and
// returns it. A trimmed text longer than width comes back trimmed, unpadded.
QString pad_spaces(QString& s, int width);

// Sets s to its trimmed text with "0" put in front up to width characters
// and returns it ("7" -> "07"; a longer text is only trimmed).
QString zero_pad(QString& s, int width);

// The name of the tee colour whose digit ("0" to "7") is the trimmed code,
// in French or English; any other code gives "".
QString tee_color_name(const QString& code, bool french);

// A partner's code: both names are set to their trimmed text in capitals;
// the result is the sum of the Windows-1252 codes of last name + first name
// plus twice the length of that text. ("Smith", "John") -> 710.
qint32 name_key(QString& lastName, QString& firstName);

// Closes a recordset when it is open; errors while closing are ignored.
void close_quietly(data::Recordset& rs);

} // namespace teeBook_tools
