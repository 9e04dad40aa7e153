/*
 * Builds a Basic source module that gives handheld code access to one exported table, and saves it
 * as a file. CodeModuleLines turns the export record into lines: a comment header, the creator and
 * type IDs as hexadecimal Long constants, a handle variable, a field enumeration and a record
 * type, then open, close, read and write routines that all use that handle. Identifiers are cut
 * down to ASCII letters, digits and underscores, and free text placed in a comment or string
 * literal first passes through comment_text or literal_text. WriteCodeModule checks the record's
 * state, joins the lines with CR LF, encodes them as Windows-1252 and replaces the target file in
 * one commit.
 */
#include "conduit-config/core/modCodeModule.h"

#include "conduit-config/core/mdlTypes.h"
#include "platform/system/clock.h"
#include "platform/text/windows1252.h"
#include "platform/ui/dialogs.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <stdexcept>

namespace modCodeModule {

// Starts at 0 and only grows, so across several exports in one run the nameless fields are
// numbered on: the first gets field000, the next field001.
qint32 gFieldCounter = 0;

namespace {

const QString kTitle = QStringLiteral("Mobilux Synqora Configuration");
const QString kRule = QStringLiteral("'") + QString(63, QLatin1Char('-'));

// A text placed in a comment: line breaks would end the comment and turn
// the rest into code, and a final " _" would continue it onto the next line.
QString comment_text(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Trailing blanks before a final underscore are dropped, so "Sales _" becomes "Sales_"; line
    // breaks are already spaces by now, so $ can only match the end of the whole text.
    static const QRegularExpression continuation(QStringLiteral("[ \\t]+_$"));
    return s.replace(continuation, QStringLiteral("_"));
}

// A text placed between the double quotes of a string literal.
QString literal_text(const QString& text) {
    // Quotes are doubled after the line breaks are gone, so the text 'say "hi"' becomes 'say
    // ""hi""', which the literal reads back as one quote each.
    return comment_text(text).replace(QLatin1Char('"'), QStringLiteral("\"\""));
}

// Date and time in the general form of the user's locale: the short date
// and the long time without a time zone.
QString general_date(const QDateTime& when) {
    const QLocale locale;
    // Removes the time zone letters and the blanks before them: a long format such as "HH:mm:ss t"
    // becomes "HH:mm:ss".
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    const QString time_format = locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), time_format);
}

QString hex_of(const QString& code) {
    // CreatorIDToLong packs the four characters into one number; the unsigned cast makes a
    // negative result print as eight hex digits, e.g. -1 as FFFFFFFF, instead of with a minus
    // sign.
    return QString::number(static_cast<quint32>(mdlTypes::CreatorIDToLong(code)), 16).toUpper();
}

// The table name's base name as a file name: after the last backslash,
// before the last dot.
QString module_name(const QString& table) {
    // With no backslash lastIndexOf gives -1, so mid starts at 0 and keeps the whole text;
    // "C:\db\orders.mdb" gives "orders.mdb", then "orders".
    QString base = table.mid(table.lastIndexOf(QLatin1Char('\\')) + 1);
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        base.truncate(dot);
    return MakeIdentifier(base);
}

} // namespace

bool IsAlpha(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool IsIdentChar(QChar c) {
    return c == QLatin1Char('_') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || IsAlpha(c);
}

// Keeps only the characters IsIdentChar accepts, in order: "Order Date" gives "OrderDate"; the
// result may be empty or begin with a digit, which MakeFieldIdentifier handles.
QString MakeIdentifier(const QString& text) {
    QString id;
    for (QChar c : text)
        if (IsIdentChar(c))
            id += c;
    return id;
}

QString MakeFieldIdentifier(const QString& text) {
    QString id = MakeIdentifier(text);
    if (id.isEmpty()) {
        // Zero-padded to three digits: counter 7 gives field007; from 1000 on the number simply
        // grows longer.
        id = QStringLiteral("field%1").arg(gFieldCounter, 3, 10, QLatin1Char('0'));
        ++gFieldCounter;
    }
    // id is never empty here, so id[0] exists; a name such as "2ndPrice" or "_x" gets an "f" in
    // front, giving "f2ndPrice" and "f_x".
    if (!IsAlpha(id[0]))
        id.prepend(QLatin1Char('f'));
    return id;
}

QStringList CodeModuleLines(const tExportParams& params) {
    // The prefix comes from the full table name, not from module_name: "C:\db\a.mdb" gives
    // "Cdbamdb" here but "a" as the module name.
    const QString id = MakeIdentifier(params.TableName);
    QStringList field_ids;
    // An identifier is made for every field, known type or not, so field_ids[i] always matches
    // FieldDefs[i] and nameless fields of unknown type still advance gFieldCounter.
    for (const tFieldDef& f : params.FieldDefs)
        field_ids << MakeFieldIdentifier(f.Name);
    const QString table = comment_text(params.TableName);
    const QString quoted = literal_text(params.TableName);
    const QString tab = QStringLiteral("\t");
    const QString db = QStringLiteral("db") + id;

    QStringList l;
    l << QStringLiteral("Attribute VB_Name = \"%1\"").arg(module_name(params.TableName)) << kRule
      << QStringLiteral("'     Mobilux PDB Converter auto-generated code module")
      << QStringLiteral("'") << QStringLiteral("'     Source Database: ") + comment_text(params.DSN)
      << QStringLiteral("'     Source Table   : ") + table << QStringLiteral("'")
      << QStringLiteral("'     Num Records    : %1").arg(params.RecordCount) << QStringLiteral("'")
      << QStringLiteral("'     PDB Table Name : ") + table
      << QStringLiteral("'          CreatorID : ") + comment_text(params.CreatorID)
      << QStringLiteral("'          TypeID    : ") + comment_text(params.TypeID)
      << QStringLiteral("'")
      << QStringLiteral("'     Converted Time : ") + general_date(clock_seam::now())
      << QStringLiteral("'") << kRule << QString() << QStringLiteral("Option Explicit") << QString()
      << QStringLiteral("' Use these constants for the CreatorID and TypeID")
      << QStringLiteral("Public Const %1_CreatorID As Long = &H%2")
             .arg(id, hex_of(params.CreatorID))
      << QStringLiteral("Public Const %1_TypeID As Long = &H%2").arg(id, hex_of(params.TypeID))
      << QString() << QStringLiteral("' Use this global to store the database handle")
      << QStringLiteral("Public %1 As Long").arg(db) << QString()
      << QStringLiteral("' Use this enumeration to get access to the converted database Fields")
      << QStringLiteral("Public Enum t%1DatabaseFields").arg(id);
    // k counts only fields of known type, so the values run from 0 without gaps: known, unknown,
    // known fields give 0 and 1, matching the member order of the record type below.
    int k = 0;
    for (qsizetype i = 0; i < params.FieldDefs.size(); ++i)
        if (IsKnownType(params.FieldDefs[i].Type))
            l << tab + field_ids[i] + QStringLiteral("_Field = ") + QString::number(k++);
    l << QStringLiteral("End Enum") << QString() << QStringLiteral("Public Type t%1Record").arg(id);
    for (qsizetype i = 0; i < params.FieldDefs.size(); ++i) {
        const tFieldDef& f = params.FieldDefs[i];
        // The same filter as the enumeration, so the record's members and the enumeration values
        // stay in step.
        if (!IsKnownType(f.Type))
            continue;
        QString line = tab + field_ids[i] + QStringLiteral(" As ") + FieldModuleType(f.Type);
        if (!f.Description.isEmpty())
            line += tab + QLatin1Char('\'') + comment_text(f.Description);
        l << line;
    }
    // In the open routine the MOBILUX branch opens the PDB by its table name alone and the other
    // branch under App.Path; a nonzero handle counts as success. Close resets the handle to 0, and
    // read and write pass the record's address through VarPtr.
    l << QStringLiteral("End Type") << QString() << QString()
      << QStringLiteral("Public Function Open%1Database() As Boolean").arg(id) << QString()
      << tab + QStringLiteral("' Open the database") << tab + QStringLiteral("#If MOBILUX Then")
      << tab + QStringLiteral("%1 = PDBOpen(Byfilename, \"%2\", 0, 0, 0, 0, mxModeReadWrite)")
                   .arg(db, quoted)
      << tab + QStringLiteral("#Else")
      << tab + QStringLiteral("%1 = PDBOpen(Byfilename, App.Path & \"\\%2\", 0, 0, 0, 0, "
                              "mxModeReadWrite)")
                   .arg(db, quoted)
      << tab + QStringLiteral("#End If") << QString()
      << tab + QStringLiteral("If %1 <> 0 Then").arg(db)
      << tab + tab + QStringLiteral("'We successfully opened the database")
      << tab + tab + QStringLiteral("Open%1Database = True").arg(id) << QString()
      << tab + QStringLiteral("Else")
      << tab + tab + QStringLiteral("'We failed to open the database")
      << tab + tab + QStringLiteral("Open%1Database = False").arg(id)
      << tab + tab + QStringLiteral("#If MOBILUX Then")
      << tab + tab +
             QStringLiteral("MsgBox \"Could not open database - %1\", vbExclamation").arg(quoted)
      << tab + tab + QStringLiteral("#Else")
      << tab + tab +
             QStringLiteral("MsgBox \"Could not open database - \" + App.Path + \"\\%1.pdb\" + "
                            "vbCrLf + vbCrLf + \"Potential causes are:\" + vbCrLf + \"1. Database "
                            "file does not exist\" + vbCrLf + \"2. The database path in the "
                            "PDBOpen call is incorrect\", vbExclamation")
                 .arg(quoted)
      << tab + tab + QStringLiteral("#End If") << tab + QStringLiteral("End If") << QString()
      << QStringLiteral("End Function") << QString() << QString()
      << QStringLiteral("Public Sub Close%1Database()").arg(id) << QString()
      << tab + QStringLiteral("' Close the database") << tab + QStringLiteral("PDBClose ") + db
      << tab + db + QStringLiteral(" = 0") << QString() << QStringLiteral("End Sub") << QString()
      << QString()
      << QStringLiteral("Public Function Read%1Record(MyRecord As t%1Record) As Boolean").arg(id)
      << QString()
      << tab + QStringLiteral("Read%1Record = PDBReadRecord(%2, VarPtr(MyRecord))").arg(id, db)
      << QString() << QStringLiteral("End Function") << QString() << QString()
      << QStringLiteral("Public Function Write%1Record(MyRecord As t%1Record) As Boolean").arg(id)
      << QString()
      << tab + QStringLiteral("Write%1Record = PDBWriteRecord(%2, VarPtr(MyRecord))").arg(id, db)
      << QString() << QStringLiteral("End Function");
    return l;
}

void WriteCodeModule(tExportParams& params) {
    if (!params.DbOpen) {
        ui::message_box(QStringLiteral("No Open Database"), ui::Buttons::Ok, ui::Icon::None,
                        kTitle);
        return;
    }
    if (!params.TableChosen) {
        ui::message_box(QStringLiteral("No Valid Table Selected"), ui::Buttons::Ok, ui::Icon::None,
                        kTitle);
        return;
    }
    QString error;
    // Any std::exception raised while the lines are built or encoded ends in the same message as a
    // write failure.
    try {
        const QByteArray bytes = text::to_windows1252(
            CodeModuleLines(params).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        QSaveFile file(params.BASPath);
        // QSaveFile writes to a temporary file and only commit replaces the target; a short write
        // counts as a failure, and an uncommitted QSaveFile is discarded, so the old file stays as
        // it was.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            error = file.errorString().isEmpty() ? QStringLiteral("the file cannot be written")
                                                 : file.errorString();
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
    }
    if (!error.isEmpty())
        ui::message_box(
            QStringLiteral("Could not write the code module %1: %2").arg(params.BASPath, error),
            ui::Buttons::Ok, ui::Icon::Critical, kTitle);
}

} // namespace modCodeModule
