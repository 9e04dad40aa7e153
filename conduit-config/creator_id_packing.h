#pragma once
#include <QString>

// Packs a code of up to four characters, the first in the high byte; throws
// std::overflow_error when the first character's ANSI code is 128 or more.
qint32 CreatorIDToLong(const QString& code);
