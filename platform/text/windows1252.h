#pragma once
#include <QByteArray>
#include <QString>

// Windows-1252 ("ANSI") bytes: the texts that both programs handle as bytes.
// Not Latin-1: 0x80-0x9F hold the euro sign, curly quotes, Œ, Ÿ and others.
namespace text {

// The byte of one character; characters that have none become '?'.
unsigned char to_windows1252(QChar c);
QByteArray to_windows1252(const QString& s);
QString from_windows1252(const QByteArray& bytes);
QChar from_windows1252(unsigned char byte);
// True when every character of s has a Windows-1252 byte.
bool fits_windows1252(const QString& s);

} // namespace text
