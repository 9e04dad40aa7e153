#pragma once
#include "conduit-config/core/based_array.h"

#include <QString>

// File data sources (".dsn" files).
namespace modDSNFile {

// The default folder of file data sources (registry value "DefaultDSNDir"),
// or "".
QString GetDefaultDSNDir();

// Appends the full path of every ".dsn" file of the default folder; true
// when at least one was found (the array is untouched otherwise).
bool ListFileDSNs(BasedArray<QString>& paths);

// True when the text ends in ".dsn" (any case) and names an existing file.
bool IsFileDSN(const QString& name);

// "ODBC;" and every line of the file's [ODBC] section followed by ";";
// "" when the file does not exist.
QString FileDSNConnectString(const QString& path);

} // namespace modDSNFile
