/*
 * Tests the export of an ODBC table or view into a PDB file. initTestCase builds a temporary data
 * source "Exports" with one table per case, opens the shared connection db_ and fixes the clock.
 * Each export test opens a table through params_for, runs ExportTableToPDB and reads the file back
 * with PdbFile to check the header IDs, the schema text in the app info and the record bytes.
 * Value conversion is tested on its own through ExportValue, and the direct encoder
 * EncodeFieldValue is checked byte for byte against the general conversion path. Failures and
 * warnings are checked through the messages, titles and icons recorded by ui::seam.
 */
#include "conduit-config/core/modExportTable.h"
#include "conduit-config/core/modPDBExport.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/value_io.h"
#include "platform/pdb/pdb_fields.h"
#include "platform/system/clock.h"
#include "platform/text/conversion_error.h"
#include "platform/ui/dialogs.h"
#include "tests/support/pdb_file.h"
#include "tests/support/temp_odbc.h"

#include <QFile>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace modPDBExport;
using testsupport::PdbFile;

// Registers pdb::Value with Qt's metatype system so that converted values can be carried through
// QVariant and test data.
Q_DECLARE_METATYPE(pdb::Value)

namespace {

// Every failure dialog must carry this title, and the failure test compares against it.
const QString kTitle = "Mobilux Synqora Configuration";

// Turns a converted value into "kind value" text, so one string column checks both which variant
// alternative was chosen and its content; an int16 of 0 gives "int16 0". Currency prints its
// scaled integer.
QString describe(const pdb::Value& v) {
    return std::visit(
        [](const auto& x) -> QString {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, bool>)
                return x ? "bool true" : "bool false";
            else if constexpr (std::is_same_v<T, quint8>)
                return "byte " + QString::number(x);
            else if constexpr (std::is_same_v<T, qint16>)
                return "int16 " + QString::number(x);
            else if constexpr (std::is_same_v<T, qint32>)
                return "int32 " + QString::number(x);
            else if constexpr (std::is_same_v<T, float>)
                return "single " + QString::number(x);
            else if constexpr (std::is_same_v<T, double>)
                return "double " + QString::number(x);
            else if constexpr (std::is_same_v<T, pdb::Currency>)
                return "currency " + QString::number(x.scaled);
            else if constexpr (std::is_same_v<T, QDateTime>)
                return "date " + x.toString("yyyy-MM-ddTHH:mm:ss");
            else
                return "text " + x;
        },
        v);
}

} // namespace

class TestPdbExport : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TempOdbc> odbc_;
    // One connection serves every test: it is opened in initTestCase and closed in
    // cleanupTestCase.
    data::Connection db_;

    // A record for `table`, opened and with its files in the ODBC folder.
    tExportParams params_for(const QString& table) {
        // Marks the database open and sets the DSN, the table and creator "ABCD", then places the
        // output paths in the out folder. Opening the table fills in the field definitions and
        // counts. A failure to open only logs a warning, so the test's own checks report it.
        tExportParams p;
        p.DbOpen = true;
        p.DSN = "Exports";
        p.TableName = table;
        p.CreatorID = "ABCD";
        modPDBExport::SetExportPaths(p, odbc_->path("out"));
        QString error;
        if (!modExportTable::OpenExportTable(p, db_, error))
            qWarning() << "cannot open" << table << error;
        return p;
    }

private slots:
    void initTestCase() {
        odbc_ = std::make_unique<testsupport::TempOdbc>();
        const QString file = odbc_->make_database("exports.db", false);
        // Each table serves one case: every column kind plus an all-NULL row, an empty table, a
        // price too large for currency, a date before 1904, and 70000 'x' characters (the hex of
        // 35000 zero bytes). It also has a name with a backslash, quotes, accents and "../", 65535
        // numbered rows (one more than fit), and a view.
        testsupport::TempOdbc::run_sql(file, R"SQL(
CREATE TABLE "Order Items" ("Order ID" integer, Name varchar(20), Day date, Qty smallint,
  Flag bit, Small tinyint, "Unit-Price" double, Note text, Code char(3), Stamp datetime, Pic blob);
INSERT INTO "Order Items" VALUES (1, 'Tee', '2000-01-01', 3, 1, 7, 12.5, 'n', 'ABC',
  '2000-01-01 00:00:00', x'00');
INSERT INTO "Order Items" VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
CREATE TABLE Empty (a integer, b varchar(5));
CREATE TABLE Prices (Price double);
INSERT INTO Prices VALUES (1.5), (1e16);
CREATE TABLE Stamps (Stamp datetime);
INSERT INTO Stamps VALUES ('1900-01-01 00:00:00');
CREATE TABLE Long (Note text);
INSERT INTO Long VALUES (replace(hex(zeroblob(35000)), '0', 'x'));
CREATE TABLE "Sales\dbo.Café ""Spécial"" ../x" (a integer);
INSERT INTO "Sales\dbo.Café ""Spécial"" ../x" VALUES (5);
CREATE TABLE Big (x integer);
WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 65535)
  INSERT INTO Big SELECT x FROM c;
CREATE VIEW Firsts AS SELECT "Order ID", Name FROM "Order Items";
)SQL");
        odbc_->add_data_source("Exports", file);
        // The out folder must exist before any export writes into it.
        QDir().mkpath(odbc_->path("out"));
        db_.open("DSN=Exports;");
        // Fixing the clock makes anything the export takes from the current time the same on every
        // run.
        clock_seam::set_fixed(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    }
    void cleanupTestCase() {
        db_.close();
        // Clearing the fixed time restores the real clock for code that runs after the tests.
        clock_seam::set_fixed(std::nullopt);
    }
    // Switches dialogs to the test seam before each test, so every test reads only its own
    // messages.
    void init() { testsupport::use_test_seam(); }

    // Nulls are handled by type: boolean gives false, single gives a double 0, text kinds give
    // empty text, and the other types give an int16 0. Bytes round half to even, so 2.5 becomes 2.
    // Values out of range give "Overflow" and unreadable ones give "Type mismatch".
    void export_values_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("passed"); // the value handed on, or the error
        auto row = [](const char* name, int type, QVariant value, const char* passed) {
            QTest::newRow(name) << type << value << QString(passed);
        };
        const QVariant null;
        row("boolean", 1, true, "bool true");
        row("boolean from 0", 1, 0, "bool false");
        row("boolean from text", 1, "True", "bool true");
        row("boolean null", 1, null, "bool false");
        row("boolean from word", 1, "yes", "Type mismatch");
        row("byte", 2, 200, "byte 200");
        row("byte 2.5 rounds to even", 2, 2.5, "byte 2");
        row("byte null", 2, null, "int16 0");
        row("byte 256", 2, 256, "Overflow");
        row("byte -1", 2, -1, "Overflow");
        row("integer", 3, -32768, "int16 -32768");
        row("integer null", 3, null, "int16 0");
        row("integer 32768", 3, 32768, "Overflow");
        row("long", 4, 2147483647, "int32 2147483647");
        row("long from text", 4, "12", "int32 12");
        row("long null", 4, null, "int16 0");
        row("long 2^31", 4, qlonglong(2147483648LL), "Overflow");
        row("long from word", 4, "abc", "Type mismatch");
        row("single", 6, 1.5, "single 1.5");
        row("single null", 6, null, "double 0");
        row("single 1e39", 6, 1e39, "Overflow");
        row("double", 7, 2.5, "double 2.5");
        row("double null", 7, null, "int16 0");
        row("float type", 21, 3, "double 3");
        row("no type", 0, "4.5", "double 4.5");
        row("double from word", 7, "x", "Type mismatch");
        // Numeric and decimal values become currency scaled by 10000: 1234.5678 gives 12345678,
        // and 12 gives 120000.
        row("numeric", 19, 1234.5678, "currency 12345678");
        row("decimal from whole number", 20, 12, "currency 120000");
        row("numeric null", 19, null, "int16 0");
        // 1e16 scaled by 10000 is 1e20, which is past the 64-bit range.
        row("numeric 1E+16", 19, 1e16, "Overflow");
        // 922337203685478 × 10000 = 9223372036854780000, just above the qint64 maximum of
        // 9223372036854775807.
        row("decimal past the range", 20, qlonglong(922337203685478LL), "Overflow");
        row("timestamp text", 23, "2000-01-01 12:30:00", "date 2000-01-01T12:30:00");
        row("timestamp text with T", 23, "2000-01-01T08:05", "date 2000-01-01T08:05:00");
        row("timestamp text, odd time", 23, "2000-01-01 25:00", "Type mismatch");
        row("timestamp date", 23, QDate(2001, 2, 3), "date 2001-02-03T00:00:00");
        row("timestamp null", 23, null, "int16 0");
        row("timestamp word", 23, "soon", "Type mismatch");
        row("text", 10, "abc", "text abc");
        row("memo from number", 12, 1.5, "text 1.5");
        row("char null", 18, null, "text ");
        row("unknown type", 9, 1, "Type mismatch");
    }
    void export_values() {
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(QString, passed);
        QString got;
        try {
            // Conversion failures are thrown as text::ConversionError, and taking their
            // description lets values and errors share one expected column.
            got = describe(ExportValue(qint16(type), value));
        } catch (const text::ConversionError& e) {
            got = e.description();
        }
        QCOMPARE(got, passed);
    }

    // The export encodes fetched values straight into field bytes; every
    // value must give the bytes (or the error) of the general conversion,
    // in every field type.
    void direct_encoding_matches_the_general_conversion_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qlonglong>("whole");
        QTest::addColumn<double>("number");
        QTest::addColumn<QByteArray>("text");
        using K = data::ValueKind;
        auto whole = [](const char* name, qlonglong i) {
            QTest::newRow(name) << int(K::Int) << i << 0.0 << QByteArray();
        };
        auto number = [](const char* name, double d) {
            QTest::newRow(name) << int(K::Double) << 0LL << d << QByteArray();
        };
        auto text = [](const char* name, const QByteArray& t) {
            QTest::newRow(name) << int(K::Text) << 0LL << 0.0 << t;
        };
        QTest::newRow("null") << int(K::Null) << 0LL << 0.0 << QByteArray();
        QTest::newRow("bit 1") << int(K::Bool) << 1LL << 0.0 << QByteArray();
        whole("whole 0", 0);
        whole("whole 255", 255);
        whole("whole -1", -1);
        whole("whole 32768", 32768);
        whole("whole -2147483648", -2147483648LL);
        whole("whole 2^31", 2147483648LL);
        whole("whole past currency", 922337203685478LL);
        whole("whole -2^63", std::numeric_limits<qlonglong>::min());
        number("number 2.5", 2.5);
        number("number -0", -0.0);
        number("number 1e39", 1e39);
        number("number nan", std::nan(""));
        text("text 12", "12");
        text("text -0", "-0");
        text("text 007", "007");
        text("text 2.5", "2.5");
        text("text 3.5", "3.5");
        text("text 255.5", "255.5");
        text("text 32767.5", "32767.5");
        text("text -32769", "-32769");
        text("text 16 digits", "1234567890123456");
        text("text 1e5", "1e5");
        text("text with blanks", " 12 ");
        text("text 12.", "12.");
        text("text -", "-");
        text("text True", "True");
        text("text word", "abc");
        text("text with NUL", QByteArray("a\0b", 3));
        text("text accented", "caf\xc3\xa9");
        text("empty text", "");
        text("date", "2000-01-01");
        text("date and time", "2000-01-01 12:30:59");
        text("first moment", "1904-01-01 00:00:00");
        text("before the first", "1903-12-31 23:59:59");
        text("last moment", "2040-02-06 06:28:15");
        text("after the last", "2040-02-06 06:28:16");
        text("no such day", "2000-02-30 00:00:00");
        text("hour 24", "2000-01-01 24:00:00");
        text("with T", "2000-01-01T10:00:00");
        text("with fraction", "2000-01-01 10:00:00.5");
        text("year 0", "0000-01-01");
    }
    void direct_encoding_matches_the_general_conversion() {
        QFETCH(int, kind);
        QFETCH(qlonglong, whole);
        QFETCH(double, number);
        QFETCH(QByteArray, text);
        data::FetchedValue v;
        v.kind = data::ValueKind(kind);
        v.i = whole;
        v.d = number;
        // The text points into the row's QByteArray, which stays alive for the whole loop. The
        // explicit length keeps an embedded NUL such as "a\0b" part of the value.
        v.text = text.constData();
        v.text_length = text.size();
        auto outcome = [](auto&& encode) {
            try {
                // Both paths are compared as hex bytes, or as "error " plus the exception text, so
                // matching failures count as agreement too.
                return encode().toHex();
            } catch (const std::exception& e) {
                return QByteArray("error ") + e.what();
            }
        };
        // Walks every field type from the first up to and including String, so each fetched value
        // is tried against every type.
        for (int t = 0; t <= int(pdb::FieldType::String); ++t) {
            const auto type = pdb::FieldType(t);
            const QByteArray general = outcome(
                [&] { return pdb::encode_field(type, ExportValue(type, data::to_variant(v))); });
            const QByteArray direct = outcome([&] {
                QByteArray out;
                EncodeFieldValue(type, v, out);
                return out;
            });
            QVERIFY2(direct == general,
                     qPrintable(pdb::schema_word(type) + ": " + direct + " instead of " + general));
        }
    }

    void spaces_become_underscores() {
        // Only spaces change: the tab and hyphen stay, and two spaces give two underscores.
        QCOMPARE(SpacesToUnderscores("Unit Price  x-y\t"), QString("Unit_Price__x-y\t"));
    }

    void field_types_from_the_data_source() {
        tExportParams p = params_for("Order Items");
        QList<qint16> types;
        for (const tFieldDef& f : p.FieldDefs)
            types << f.Type;
        // One type per column in table order, as read from the data source; the view's columns and
        // the blob column are included.
        QCOMPARE(types, (QList<qint16>{4, 10, 8, 3, 1, 2, 7, 12, 10, 23, 9}));
        QCOMPARE(p.FieldCount, 11);
        QCOMPARE(p.RecordCount, 2);
        QCOMPARE(p.TypeID, QString("DATA"));
        QVERIFY(p.TableChosen);
    }

    void table_with_every_kind_of_field() {
        tExportParams p = params_for("Order Items");
        // A clean export shows no message at all.
        QVERIFY(ExportTableToPDB(p));
        QCOMPARE(ui::seam::shown(), QStringList());
        QCOMPARE(p.RecordCount, 2);
        const PdbFile f(p.PDBPath);
        QCOMPARE(f.type(), 0x44415441u);
        QCOMPARE(f.creator(), 0x41424344u);
        QCOMPARE(f.count(), 2);
        // The table name, a NUL, then comma-separated "name type" words with spaces turned into
        // underscores, then a NUL. The Day and Pic columns, typed 8 and 9 above, appear neither
        // here nor in the records.
        QCOMPARE(f.app_info(), QByteArray("Order Items") + '\0' +
                                   "Order_ID long, Name string, Qty integer, Flag boolean, "
                                   "Small byte, Unit-Price double, Note string, Code string, "
                                   "Stamp date" +
                                   '\0');
        QCOMPARE(f.attributes(0), quint8(0x40));
        QCOMPARE(f.attributes(1), quint8(0x40));
        // Fields follow the schema order: the long 1 in four big-endian bytes, "Tee" ending in a
        // NUL, a two-byte Qty, one byte each for the flag and Small, 12.5 as an eight-byte double,
        // the NUL-ended note and code, then four date bytes.
        QCOMPARE(f.record(0).toHex(), QByteArray("00000001"
                                                 "54656500"
                                                 "0003"
                                                 "01"
                                                 "07"
                                                 "4029000000000000"
                                                 "6e00"
                                                 "41424300"
                                                 "b492f400"));
        // In the all-NULL row, numbers become zero bytes of their width, each string becomes a
        // lone NUL, and the date becomes four zero bytes.
        QCOMPARE(f.record(1).toHex(), QByteArray("00000000"
                                                 "00"
                                                 "0000"
                                                 "00"
                                                 "00"
                                                 "0000000000000000"
                                                 "00"
                                                 "00"
                                                 "00000000"));
    }

    // Empty IDs are replaced by defaults that are also written back into the parameters. A table
    // without rows still gets a file with its schema.
    void empty_ids_take_defaults() {
        tExportParams p = params_for("Empty");
        p.CreatorID.clear();
        p.TypeID.clear();
        QVERIFY(ExportTableToPDB(p));
        QCOMPARE(p.CreatorID, QString("MXVM"));
        QCOMPARE(p.TypeID, QString("DATA"));
        const PdbFile f(p.PDBPath);
        QCOMPARE(f.creator(), 0x4D58564Du);
        QCOMPARE(f.count(), 0);
        QCOMPARE(p.RecordCount, 0);
        // The explicit length keeps the embedded NULs: "Empty" (5) + NUL + "a long, b string" (16)
        // + NUL = 23.
        QCOMPARE(f.app_info(), QByteArray("Empty\0a long, b string\0", 23));
    }

    void short_creator_is_padded_with_zero_bytes() {
        tExportParams p = params_for("Empty");
        p.CreatorID = "AB";
        QVERIFY(ExportTableToPDB(p));
        QCOMPARE(PdbFile(p.PDBPath).creator(), 0x41420000u);
    }

    void creator_with_high_first_byte_packs_byte_by_byte() {
        tExportParams p = params_for("Empty");
        // ÿ, A, B and € give bytes 0xFF, 0x41, 0x42 and 0x80, the euro sign again mapping to 0x80.
        p.CreatorID = QString::fromUtf16(u"\u00ffAB\u20ac");
        QVERIFY(ExportTableToPDB(p));
        QCOMPARE(PdbFile(p.PDBPath).creator(), 0xFF414280u);
    }

    // The backslash and "../x" become underscores ("Sales_dbo", "__x"), so the file lands directly
    // in the out folder. The header name is stored as one byte per character (é as 0xE9) and
    // padded with NULs to 32 bytes, while the app info keeps the original name.
    void awkward_table_name_stays_in_the_folder() {
        const QString name = "Sales\\dbo.Caf\u00e9 \"Sp\u00e9cial\" ../x";
        tExportParams p = params_for(name);
        QVERIFY(p.TableChosen);
        QVERIFY(ExportTableToPDB(p));
        QCOMPARE(QFileInfo(p.PDBPath).absolutePath(),
                 QFileInfo(odbc_->path("out")).absoluteFilePath());
        QCOMPARE(QFileInfo(p.PDBPath).fileName(), "Sales_dbo.Caf\u00e9 \"Sp\u00e9cial\" __x.PDB");
        const PdbFile f(p.PDBPath);
        QCOMPARE(f.bytes.left(32), QByteArray("Sales_dbo.Caf\xe9 \"Sp\xe9"
                                              "cial\" __x")
                                       .leftJustified(32, '\0'));
        QCOMPARE(f.app_info(), QByteArray("Sales\\dbo.Caf\xe9 \"Sp\xe9"
                                          "cial\" ../x") +
                                   '\0' + "a long" + '\0');
        QCOMPARE(f.record(0).toHex(), QByteArray("00000005"));
    }

    void views_export_too() {
        tExportParams p = params_for("Firsts");
        QVERIFY(ExportTableToPDB(p));
        QCOMPARE(PdbFile(p.PDBPath).count(), 2);
    }

    // A record of 70000 'x' characters plus its NUL makes the 70001 bytes in the message. In
    // Prices, 1.5 passes and 1e16 overflows, so the error names record 2. The 1900 stamp fails at
    // record 1. The folder message gets its path filled in once the blocking file exists.
    void failures_say_why_and_leave_no_file_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("no database") << "Empty"
                                     << "closed"
                                     << "No Open Database";
        QTest::newRow("no table") << "Empty"
                                  << "no table"
                                  << "No Valid Table Selected";
        QTest::newRow("folder that is a file") << "Empty"
                                               << "folder"
                                               << "Could not open %1 for writing.";
        QTest::newRow("currency overflow") << "Prices"
                                           << "currency"
                                           << "Overflow\r\nField Price of record 2.";
        QTest::newRow("record too large")
            << "Long"
            << ""
            << "A record of 70001 bytes is larger than the 65535 bytes a handheld record can "
               "hold (record 1).";
        QTest::newRow("date before 1904") << "Stamps"
                                          << ""
                                          << "Overflow\r\nField Stamp of record 1.";
    }
    void failures_say_why_and_leave_no_file() {
        QFETCH(QString, table);
        QFETCH(QString, change);
        QFETCH(QString, message);
        tExportParams p = params_for(table);
        // Each data row writes to its own folder, so the leftover check sees only this case's
        // files.
        const QString folder = odbc_->path(QString("fail ") + QTest::currentDataTag());
        QDir().mkpath(folder);
        SetExportPaths(p, folder);
        if (change == "closed")
            p.DbOpen = false;
        if (change == "no table")
            p.TableChosen = false;
        if (change == "folder") {
            QFile blocker(odbc_->path("blocker"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            // The output folder becomes an existing plain file, so nothing can be written beneath
            // it.
            SetExportPaths(p, odbc_->path("blocker"));
            message = message.arg(odbc_->path("blocker/Empty"));
        }
        // Retyping Price as numeric sends its values through the currency conversion.
        if (change == "currency")
            p.FieldDefs[0].Type = dao_type::Numeric;
        // The entry checks come first; past them an older file goes in any case.
        QFile old(p.PDBPath);
        // The closed and no-table cases stop before the output file is touched, and in the folder
        // case the path cannot be created, so an older file is planted only in the other cases.
        if (p.DbOpen && p.TableChosen && change != "folder") {
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older file");
            old.close();
        }
        QVERIFY(!ExportTableToPDB(p));
        QCOMPARE(ui::seam::shown(), QStringList{message});
        QCOMPARE(ui::seam::shown_titles(), QStringList{kTitle});
        QCOMPARE(ui::seam::shown_icons(), QList<ui::Icon>{ui::Icon::Critical});
        QVERIFY(!QFile::exists(p.PDBPath));
        // Besides the target, no file starting with the table name may remain, which rules out
        // partial or temporary files.
        QCOMPARE(QDir(QFileInfo(p.PDBPath).path()).entryList({table + "*"}, QDir::Files),
                 QStringList());
    }

    // Opening an unknown table leaves no connection, clears TableChosen and names the table in the
    // error text.
    void table_that_cannot_be_opened() {
        tExportParams p;
        p.TableName = "Missing";
        QString error;
        QVERIFY(!modExportTable::OpenExportTable(p, db_, error));
        QVERIFY(!p.Connection);
        QVERIFY(!p.TableChosen);
        QVERIFY2(error.contains("Missing"), qPrintable(error));
    }

    // Big has 65535 rows, but only 65534 are written. RecordCount drops to the written count, and
    // the last record holds 65534 (0xfffe). The cut is reported with an exclamation icon while the
    // export still returns true.
    void cut_at_the_record_limit_is_said() {
        tExportParams p = params_for("Big");
        QCOMPARE(p.RecordCount, 65535);
        QVERIFY(ExportTableToPDB(p));
        QCOMPARE(p.RecordCount, 65534);
        const PdbFile f(p.PDBPath);
        QCOMPARE(f.count(), 65534);
        QCOMPARE(f.record(65533).toHex(), QByteArray("0000fffe"));
        QCOMPARE(ui::seam::shown(),
                 QStringList{"Table Big has more than 65534 records: only the first 65534 "
                             "were written to " +
                             p.PDBPath + "."});
        QCOMPARE(ui::seam::shown_icons(), QList<ui::Icon>{ui::Icon::Exclamation});
    }

    void exactly_the_limit_is_not_a_cut() {
        tExportParams p = params_for("Big");
        // SelectSQL replaces the table query, so exactly 65534 rows arrive and no warning is
        // shown.
        p.SelectSQL = "SELECT x FROM Big WHERE x <= 65534";
        QVERIFY(ExportTableToPDB(p));
        QCOMPARE(p.RecordCount, 65534);
        QCOMPARE(ui::seam::shown(), QStringList());
    }
};

QTEST_MAIN(TestPdbExport)
#include "test_pdb_export.moc"
