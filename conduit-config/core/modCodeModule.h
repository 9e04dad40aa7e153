#pragma once
#include "conduit-config/core/mdlExportTypes.h"

#include <QStringList>

// Writes the source module that gives a handheld program access to a table's
// PDB: creator and type constants, the field enumeration, the record type
// and the open, close, read and write routines.
namespace modCodeModule {

// Numbers the fields whose names hold no identifier character; never reset.
extern qint32 gFieldCounter;

bool IsAlpha(QChar c);
bool IsIdentChar(QChar c);
QString MakeIdentifier(const QString& text);
QString MakeFieldIdentifier(const QString& text);

// The module's lines, without line ends. Advances gFieldCounter for the
// nameless fields. Throws when the creator or type ID cannot be packed.
QStringList CodeModuleLines(const tExportParams& params);

// Writes the module to params.BASPath (Windows-1252, CR LF line ends),
// replacing an existing file; a failure is shown and leaves no file.
void WriteCodeModule(tExportParams& params);

} // namespace modCodeModule
