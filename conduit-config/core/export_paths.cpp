/*
 * Turns a table name into a file base name without path separators or "..", and derives an
 * export's .PDB and .BAS paths in the folder from it.
 */
#include "conduit-config/core/modPDBExport.h"

#include <QDir>

namespace modPDBExport {

QString SafeFileBaseName(const QString& table_name) {
    QString name = table_name;
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    // For example, "a...b" becomes "a_.b", and a name left empty becomes "_".
    while (name.contains(QLatin1String("..")))
        name.replace(QLatin1String(".."), QLatin1String("_"));
    return name.isEmpty() ? QStringLiteral("_") : name;
}

void SetExportPaths(tExportParams& params, const QString& folder) {
    const QString base = QDir(folder).filePath(SafeFileBaseName(params.TableName));
    params.PDBPath = base + QStringLiteral(".PDB");
    params.BASPath = base + QStringLiteral(".BAS");
}

} // namespace modPDBExport
