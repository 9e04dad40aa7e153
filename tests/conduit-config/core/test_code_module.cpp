/*
 * Checks the code module that modCodeModule writes for an exported table: identifier rules,
 * character classes, the shared counter for nameless fields, the full text of the module, hex ID
 * constants, awkward table names and the messages for refused or failed writes. Each test starts
 * from parameters built by orders() and reads the written file back as CRLF-separated lines. The
 * clock is fixed in init and released in cleanup, so the converted-time line is predictable. The
 * tests read the dialog texts recorded by ui::seam.
 */
#include "conduit-config/core/modCodeModule.h"
#include "conduit-config/core/modPDBExport.h"
#include "platform/system/clock.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace modCodeModule;

namespace {

QByteArray read_file(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so a missing module fails the comparisons
    // instead of throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Orders with OrderID (long, described "Key") and Notes (memo).
tExportParams orders(const QString& folder) {
    tExportParams p;
    p.DbOpen = p.TableChosen = true;
    p.DSN = "Sales";
    p.TableName = "Orders";
    p.CreatorID = "ABCD";
    p.TypeID = "DATA";
    p.FieldDefs = {{"OrderID", dao_type::Long, "Key"}, {"Notes", dao_type::Memo, ""}};
    p.FieldCount = 2;
    p.RecordCount = 2;
    // Output paths are derived from the table name, so this call must be repeated after the name
    // changes, as later tests do.
    modPDBExport::SetExportPaths(p, folder);
    return p;
}

QStringList module_lines(const QString& path) {
    QString text = QString::fromLatin1(read_file(path));
    // A module that does not end in CRLF yields one sentinel line, which matches no expected line.
    if (!text.endsWith("\r\n"))
        return {"(no line break at the end)"};
    // The final CRLF is removed so that split does not add an empty last element.
    text.chop(2);
    return text.split("\r\n");
}

} // namespace

class TestCodeModule : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void init() {
        testsupport::use_test_seam();
        // A fixed time makes the module's converted-time line the same on every run.
        clock_seam::set_fixed(QDateTime(QDate(2026, 12, 14), QTime(17, 30, 25)));
    }
    void cleanup() { clock_seam::set_fixed(std::nullopt); }

    void identifier_rules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("field_identifier");
        // Blanks, dots, hyphens, quotes and non-ASCII letters are dropped. The field form also
        // prefixes "f" when the result does not start with an ASCII letter, as with "2nd Price"
        // and "_id".
        QTest::newRow("blank dropped") << "Order Details"
                                       << "OrderDetails"
                                       << "OrderDetails";
        QTest::newRow("dot dropped") << "dbo.Orders"
                                     << "dboOrders"
                                     << "dboOrders";
        QTest::newRow("leading digit") << "2nd Price"
                                       << "2ndPrice"
                                       << "f2ndPrice";
        QTest::newRow("leading underscore") << "_id"
                                            << "_id"
                                            << "f_id";
        QTest::newRow("accents are not letters") << "Année-Prix"
                                                 << "AnnePrix"
                                                 << "AnnePrix";
        QTest::newRow("hyphen and quotes") << "a-\"b'"
                                           << "ab"
                                           << "ab";
    }
    void identifier_rules() {
        QFETCH(QString, text);
        QFETCH(QString, identifier);
        QFETCH(QString, field_identifier);
        QCOMPARE(MakeIdentifier(text), identifier);
        QCOMPARE(MakeFieldIdentifier(text), field_identifier);
    }

    void character_classes() {
        // Only ASCII letters count as letters. Digits and the underscore are identifier
        // characters, and the neighbours of those ranges ('@', '[', '`', '{', '/', ':') and
        // accented letters are neither.
        for (QChar c : QString("AZaz"))
            QVERIFY(IsAlpha(c) && IsIdentChar(c));
        for (QChar c : QString("09_"))
            QVERIFY(!IsAlpha(c) && IsIdentChar(c));
        for (QChar c : QString("@[`{/: .-é\u00c0"))
            QVERIFY2(!IsAlpha(c) && !IsIdentChar(c), qPrintable(QString(c)));
    }

    void nameless_fields_are_counted_across_tables() {
        // gFieldCounter is a global shared by every call, so it is reset here. "é !" keeps no
        // characters and is numbered like the empty name.
        gFieldCounter = 0;
        QCOMPARE(MakeFieldIdentifier(""), QString("field000"));
        QCOMPARE(MakeFieldIdentifier("é !"), QString("field001"));
        QCOMPARE(MakeFieldIdentifier("named"), QString("named"));
        tExportParams p = orders(dir_.path());
        p.FieldDefs = {{"", dao_type::Binary, ""}, {"#", dao_type::Long, ""}};
        QStringList lines = CodeModuleLines(p);
        // The counter carries on from the calls above, so this table's nameless fields continue
        // from 002.
        QVERIFY(lines.contains("\tfield003_Field = 0")); // the binary field took field002
        // The number is padded to three digits but not cut, so past 999 it grows to four.
        gFieldCounter = 999;
        QCOMPARE(MakeFieldIdentifier(""), QString("field999"));
        QCOMPARE(MakeFieldIdentifier(""), QString("field1000"));
    }

    void module_for_a_small_table() {
        tExportParams p = orders(dir_.path());
        // A successful write shows no message at all.
        WriteCodeModule(p);
        QVERIFY(ui::seam::shown().isEmpty());
        // The hex constants pack the character codes of the four IDs in order, so "ABCD" gives
        // &H41424344.
        const QStringList expected = {
            "Attribute VB_Name = \"Orders\"",
            "'---------------------------------------------------------------",
            "'     Mobilux PDB Converter auto-generated code module",
            "'",
            "'     Source Database: Sales",
            "'     Source Table   : Orders",
            "'",
            "'     Num Records    : 2",
            "'",
            "'     PDB Table Name : Orders",
            "'          CreatorID : ABCD",
            "'          TypeID    : DATA",
            "'",
            "'     Converted Time : 14 Dec 2026 17:30:25", // the C locale
            "'",
            "'---------------------------------------------------------------",
            "",
            "Option Explicit",
            "",
            "' Use these constants for the CreatorID and TypeID",
            "Public Const Orders_CreatorID As Long = &H41424344",
            "Public Const Orders_TypeID As Long = &H44415441",
            "",
            "' Use this global to store the database handle",
            "Public dbOrders As Long",
            "",
            "' Use this enumeration to get access to the converted database Fields",
            "Public Enum tOrdersDatabaseFields",
            "\tOrderID_Field = 0",
            "\tNotes_Field = 1",
            "End Enum",
            "",
            "Public Type tOrdersRecord",
            "\tOrderID As Long\t'Key",
            "\tNotes As String",
            "End Type",
            "",
            "",
            "Public Function OpenOrdersDatabase() As Boolean",
            "",
            "\t' Open the database",
            "\t#If MOBILUX Then",
            "\tdbOrders = PDBOpen(Byfilename, \"Orders\", 0, 0, 0, 0, mxModeReadWrite)",
            "\t#Else",
            "\tdbOrders = PDBOpen(Byfilename, App.Path & \"\\Orders\", 0, 0, 0, 0, "
            "mxModeReadWrite)",
            "\t#End If",
            "",
            "\tIf dbOrders <> 0 Then",
            "\t\t'We successfully opened the database",
            "\t\tOpenOrdersDatabase = True",
            "",
            "\tElse",
            "\t\t'We failed to open the database",
            "\t\tOpenOrdersDatabase = False",
            "\t\t#If MOBILUX Then",
            "\t\tMsgBox \"Could not open database - Orders\", vbExclamation",
            "\t\t#Else",
            "\t\tMsgBox \"Could not open database - \" + App.Path + \"\\Orders.pdb\" + vbCrLf + "
            "vbCrLf + \"Potential causes are:\" + vbCrLf + \"1. Database file does not exist\" + "
            "vbCrLf + \"2. The database path in the PDBOpen call is incorrect\", vbExclamation",
            "\t\t#End If",
            "\tEnd If",
            "",
            "End Function",
            "",
            "",
            "Public Sub CloseOrdersDatabase()",
            "",
            "\t' Close the database",
            "\tPDBClose dbOrders",
            "\tdbOrders = 0",
            "",
            "End Sub",
            "",
            "",
            "Public Function ReadOrdersRecord(MyRecord As tOrdersRecord) As Boolean",
            "",
            "\tReadOrdersRecord = PDBReadRecord(dbOrders, VarPtr(MyRecord))",
            "",
            "End Function",
            "",
            "",
            "Public Function WriteOrdersRecord(MyRecord As tOrdersRecord) As Boolean",
            "",
            "\tWriteOrdersRecord = PDBWriteRecord(dbOrders, VarPtr(MyRecord))",
            "",
            "End Function",
        };
        const QStringList lines = module_lines(dir_.filePath("Orders.BAS"));
        // Lines are compared one by one first, so a failure names the first differing line; the
        // count is checked afterwards.
        for (qsizetype i = 0; i < qMin(lines.size(), expected.size()); ++i)
            QCOMPARE(lines[i], expected[i]);
        QCOMPARE(lines.size(), expected.size());
    }

    void unknown_field_takes_no_number() {
        tExportParams p = orders(dir_.path());
        // A binary field gets no enum entry or member and consumes no position number, so Notes
        // keeps 1.
        p.FieldDefs.insert(1, {"Picture", dao_type::Binary, ""});
        const QStringList lines = CodeModuleLines(p);
        QVERIFY(lines.contains("\tNotes_Field = 1"));
        QVERIFY(!lines.join('\n').contains("Picture"));
    }

    void short_and_empty_ids_in_hex() {
        tExportParams p = orders(dir_.path());
        // A short ID is padded with zero bytes on the right, and an empty one gives &H0 without
        // leading zeros.
        p.CreatorID = "AB";
        p.TypeID = "";
        const QStringList lines = CodeModuleLines(p);
        QVERIFY(lines.contains("Public Const Orders_CreatorID As Long = &H41420000"));
        QVERIFY(lines.contains("Public Const Orders_TypeID As Long = &H0"));
        // Each character packs as one byte: ÿ as FF and the euro sign as 80, matching the
        // Windows-1252 output.
        p.CreatorID = QString::fromUtf16(u"\u00ffAB\u20ac");
        QVERIFY(CodeModuleLines(p).contains("Public Const Orders_CreatorID As Long = &HFF414280"));
    }

    void awkward_table_name_stays_in_folder_and_code() {
        tExportParams p = orders(dir_.path());
        // The name holds a backslash, accented letters, double quotes and a CR LF pair.
        p.TableName = "Sales\\dbo.Caf\u00e9 \"Sp\u00e9cial\"\r\n_";
        p.FieldDefs[1].Description = "ends with _\nOption Base 1 _";
        modPDBExport::SetExportPaths(p, dir_.path());
        // The backslash, CR and LF become underscores in the file name, so the module stays in the
        // chosen folder.
        QCOMPARE(QFileInfo(p.BASPath).absolutePath(), QFileInfo(dir_.path()).absoluteFilePath());
        QCOMPARE(QFileInfo(p.BASPath).fileName(),
                 QString("Sales_dbo.Caf\u00e9 \"Sp\u00e9cial\"___.BAS"));
        WriteCodeModule(p);
        QVERIFY2(ui::seam::shown().isEmpty(), qPrintable(ui::seam::shown().join('\n')));
        const QByteArray bytes = read_file(p.BASPath);
        QVERIFY(bytes.contains("Caf\xe9 ")); // Windows-1252, not UTF-8
        const QStringList lines = module_lines(p.BASPath);
        QCOMPARE(lines.size(), 85);
        QCOMPARE(lines[0], QString("Attribute VB_Name = \"dbo\""));
        // The CR LF pair is left out of the comment line, so the header stays on one line.
        QCOMPARE(lines[5],
                 QString("'     Source Table   : Sales\\dbo.Caf\u00e9 \"Sp\u00e9cial\"_"));
        QCOMPARE(lines[20],
                 QString("Public Const SalesdboCafSpcial__CreatorID As Long = &H41424344"));
        // The description's line break becomes a blank, and its trailing " _" is written as "_",
        // so no line continuation runs into the next line of code.
        QCOMPARE(lines[34], QString("\tNotes As String\t'ends with _ Option Base 1_"));
        // Double quotes in the name are doubled inside the string literal.
        QCOMPARE(lines[42], QString("\tdbSalesdboCafSpcial_ = PDBOpen(Byfilename, "
                                    "\"Sales\\dbo.Caf\u00e9 \"\"Sp\u00e9cial\"\"_\", 0, 0, 0, 0, "
                                    "mxModeReadWrite)"));
    }

    void entry_checks_write_nothing_data() {
        QTest::addColumn<bool>("db_open");
        QTest::addColumn<QString>("message");
        QTest::newRow("no database") << false << "No Open Database";
        QTest::newRow("no table") << true << "No Valid Table Selected";
    }
    void entry_checks_write_nothing() {
        QFETCH(bool, db_open);
        QFETCH(QString, message);
        tExportParams p = orders(dir_.filePath("checks"));
        // The folder exists, so a missing file can only come from the entry checks.
        QDir().mkpath(dir_.filePath("checks"));
        p.DbOpen = db_open;
        // No table is chosen in either row; the missing database is reported first, and only its
        // message is shown.
        p.TableChosen = false;
        WriteCodeModule(p);
        QCOMPARE(ui::seam::shown(), QStringList{message});
        QCOMPARE(ui::seam::shown_titles(), QStringList{"Mobilux Synqora Configuration"});
        QCOMPARE(ui::seam::shown_icons(), QList<ui::Icon>{ui::Icon::None});
        QVERIFY(!QFile::exists(p.BASPath));
    }

    void unwritable_folder_is_reported() {
        // A plain file where the output folder should be makes the module write fail.
        QFile blocker(dir_.filePath("plain-file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        tExportParams p = orders(dir_.filePath("plain-file"));
        WriteCodeModule(p);
        QCOMPARE(ui::seam::shown().size(), 1);
        QVERIFY(ui::seam::last_shown().startsWith("Could not write the code module " + p.BASPath));
        QCOMPARE(ui::seam::shown_icons(), QList<ui::Icon>{ui::Icon::Critical});
    }

    void second_run_replaces_the_file() {
        tExportParams p = orders(dir_.path());
        p.TableName = "Twice";
        modPDBExport::SetExportPaths(p, dir_.path());
        WriteCodeModule(p);
        // The second write replaces the first file instead of adding to it, so the record-count
        // line shows 7.
        p.RecordCount = 7;
        WriteCodeModule(p);
        QCOMPARE(module_lines(p.BASPath).value(7), QString("'     Num Records    : 7"));
    }
};

QTEST_MAIN(TestCodeModule)
#include "test_code_module.moc"
