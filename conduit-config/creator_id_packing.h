#pragma once
#include <QString>

// Packs a code of up to four characters byte by byte, the first in the high
// byte (so no character overflows; a first byte of 128 or more gives a
// negative value).
qint32 CreatorIDToLong(const QString& code);
