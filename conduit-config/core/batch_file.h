#pragma once
#include "conduit-config/core/mdlTypes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The batch file that re-creates a descriptor with the conduit's command-line
// tool, enables it and restarts the sync manager.
namespace batch_file {

// A descriptor value that cannot be written into a batch command safely.
struct Refusal {
    QString field; // "Name", "DSN", ..., or "Table", "KeyFields"
    QString value;
    QString message() const;
    // Said where the value is typed; `what` names its box ("Creator ID").
    QString entry_message(const QString& what) const;
};

// The refusal of a value that the batch file cannot carry, or nullopt.
std::optional<Refusal> CheckValue(const QString& field, const QString& value);

// The lines of the file, without line ends. Values are quoted so that cmd
// takes them as one argument and never as a command: "%" is doubled, a value
// that would otherwise be written bare is quoted when it holds anything but
// letters, digits and ":,._-", and trailing backslashes inside quotes are
// doubled. A value holding a double quote, a control character or a
// character without an ANSI byte is refused instead.
struct Text {
    QStringList lines;
    std::optional<Refusal> refused;
};
Text BatchLines(const mdlTypes::tConduit& conduit, const QDateTime& now);

// The file of the descriptor in the folder: its name with path separators,
// control characters and ".." replaced by "_", and ".bat". A folder ending in
// "/" loses that character first (the root "/" gives "/Name.bat"); an empty
// name gives "_.bat".
QString BatchPath(const QString& folder, const QString& conduit_name);

// Writes the lines as ANSI text, each ended by CR LF, replacing an existing
// file; all or nothing. Returns the error text, or nullopt when written.
std::optional<QString> WriteBatchFile(const QString& path, const QStringList& lines);

} // namespace batch_file
