/*
 * Finds file data sources and turns one into an ODBC connection text: GetDefaultDSNDir reads the
 * default folder from the registry, ListFileDSNs lists its .dsn files sorted by name, and
 * FileDSNConnectString copies the [ODBC] section of one file.
 */
#include "conduit-config/core/modDSNFile.h"

#include "conduit-config/core/modRegistry2.h"
#include "platform/text/windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace modDSNFile {

QString GetDefaultDSNDir() {
    namespace reg = sys::registry;
    reg::Key key = modRegistry2::OpenRegKey(
        reg::HKEY_CURRENT_USER, "Software\\ODBC\\ODBC.INI\\ODBC File DSN", reg::KEY_QUERY_VALUE);
    if (key == 0)
        return {};
    QString folder;
    std::uint32_t type = reg::REG_SZ;
    long rc = modRegistry2::GetRegValue(key, "DefaultDSNDir", folder, type);
    modRegistry2::CloseRegKey(key);
    // A nonzero return gives an empty folder whatever was read into it.
    return rc == 0 ? folder : QString();
}

bool ListFileDSNs(BasedArray<QString>& paths) {
    QString folder = GetDefaultDSNDir();
    if (folder.isEmpty())
        return false;
    QDir dir(folder);
    const QStringList files = dir.entryList({"*.dsn"}, QDir::Files, QDir::Name);
    for (const QString& f : files)
        paths.append(dir.filePath(f));
    return !files.isEmpty();
}

bool IsFileDSN(const QString& name) {
    return name.right(4).toLower() == ".dsn" && QFileInfo(name).isFile();
}

QString FileDSNConnectString(const QString& path) {
    QFile f(path);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return {};
    QString result = "ODBC;";
    bool inside = false;
    const QStringList lines = text::from_windows1252(f.readAll()).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        // A file ending in a line break leaves an empty last piece after split, which is not a
        // line.
        if (i == lines.size() - 1 && line.isEmpty())
            break; // the end of the last line, not a line of its own
        qsizetype blanks = 0;
        // Only leading spaces are stripped; tabs and trailing blanks stay.
        while (blanks < line.size() && line[blanks] == ' ')
            ++blanks;
        line = line.mid(blanks);
        if (line.startsWith('[')) {
            // The next section header ends [ODBC]: lines "[ODBC]", "DRIVER=X", "UID=a", "[Other]"
            // give "ODBC;DRIVER=X;UID=a;".
            if (inside)
                break;
            if (line.startsWith("[ODBC]"))
                inside = true;
        } else if (inside) {
            result += line + ";";
        }
    }
    return result;
}

} // namespace modDSNFile
