/*
 * Tests the PDB writer. A small database written under a fixed clock is checked byte by byte:
 * header, record list, appInfo block and records. Each field type either encodes a value or
 * refuses it with an error, and schema text is parsed into fields. Every write goes through the
 * PDBLib singleton on a handle from create_database, which returns 0 on failure. A table is
 * created once, and each record starts with new_record and ends with write_record. close_database
 * then writes the file, or discard_database drops it.
 */
#include "platform/pdb/pdb_fields.h"
#include "platform/pdb/pdb_lib.h"
#include "platform/system/clock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using pdb::FieldType;
using pdb::PDBLib;

// Lets pdb::Value and FieldType be used as QTest data columns.
Q_DECLARE_METATYPE(pdb::Value)
Q_DECLARE_METATYPE(pdb::FieldType)

namespace {

// Returns an empty array when the file cannot be opened, so later byte checks fail on size.
QByteArray read_file(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// 2000-01-01 00:00:00 is 3029529600 (0xB492F400) seconds after 1904-01-01.
const QDateTime kY2K(QDate(2000, 1, 1), QTime(0, 0));

} // namespace

class TestPdbLib : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Bytes of the small file, written once in initTestCase and shared by every small_file_bytes
    // row.
    QByteArray small_;

    // Orders: OrderID long, Notes string; records (7, "hi") and (-1, null).
    QByteArray write_small_file() {
        PDBLib& lib = PDBLib::instance();
        // The type and creator are written verbatim at offsets 60 and 64 of the header, as the
        // byte rows check.
        const pdb::Handle db = lib.create_database(dir_.filePath("Orders"), 0x44415441, 0x41424344);
        // A handle of 0 means creation failed. The empty array returned then fails every byte row.
        if (db == 0)
            return {};
        lib.create_table(db, "Orders", "OrderID long, Notes string");
        // A null QString marks a Notes field left unset, to show what an unset string writes.
        const QList<std::pair<qint32, QString>> rows = {{7, "hi"}, {-1, QString()}};
        for (const auto& [id, notes] : rows) {
            lib.new_record(db);
            // Sets bit 0x40 of the record attributes, which shows up as the 40 byte in each record
            // list entry.
            lib.write_record_attributes(db, lib.read_record_attributes(db) | 0x40);
            lib.set_field(db, 0, id);
            if (!notes.isNull())
                lib.set_field(db, 1, notes);
            lib.write_record(db);
        }
        lib.close_database(db);
        return read_file(dir_.filePath("Orders.PDB"));
    }

private slots:
    void initTestCase() {
        // Fixing the clock makes the creation and modification dates both kY2K, written as
        // b492f400.
        clock_seam::set_fixed(kY2K);
        small_ = write_small_file();
    }
    void cleanupTestCase() { clock_seam::set_fixed(std::nullopt); }

    void small_file_bytes_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        auto row = [](const char* name, int offset, const QByteArray& hex) {
            QTest::newRow(name) << offset << QByteArray::fromHex(hex);
        };
        // Six name bytes plus 52 hex zeros (26 bytes) fill the 32-byte name field.
        row("name, NUL-padded", 0, "4f7264657273" + QByteArray(52, '0'));
        row("attributes", 32, "0000");
        row("version", 34, "0000");
        row("creation date", 36, "b492f400");
        row("modification date", 40, "b492f400");
        row("backup date", 44, "00000000");
        row("modification number", 48, "00000000");
        // appInfo starts at 96 (0x60): a 78-byte header, two 8-byte entries and a 2-byte gap.
        row("appInfo offset", 52, "00000060");
        row("sortInfo offset", 56, "00000000");
        row("type", 60, "44415441");
        row("creator", 64, "41424344");
        // The seed is 3 after IDs 1 and 2 were handed out.
        row("unique ID seed", 68, "00000003");
        row("next record list", 72, "00000000");
        row("record count", 76, "0002");
        // Each entry is a 4-byte offset, one attribute byte and a 3-byte unique ID. Record 1
        // starts at 0x82 = 130, right after the 34-byte appInfo (96 + 34).
        row("entry 1: offset, dirty, ID 1", 78,
            "00000082"
            "40"
            "000001");
        // Record 2 starts at 0x89 = 137, because record 1 takes 7 bytes: a 4-byte long, two text
        // bytes and a NUL.
        row("entry 2: offset, dirty, ID 2", 86,
            "00000089"
            "40"
            "000002");
        row("gap", 94, "0000");
        QTest::newRow("appInfo: table name and schema")
            << 96 << QByteArray("Orders\0OrderID long, Notes string\0", 34);
        row("record 1", 130,
            "00000007"
            "686900");
        // -1 as a big-endian long, then a lone NUL for the string never set. 137 + 5 = 142, the
        // file size.
        row("record 2, text never set", 137,
            "ffffffff"
            "00");
    }
    void small_file_bytes() {
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        // The size check means every row also fails if bytes are missing or extra.
        QCOMPARE(small_.size(), 142);
        QCOMPARE(small_.mid(offset, bytes.size()).toHex(), bytes.toHex());
    }

    void field_encoding_data() {
        QTest::addColumn<FieldType>("type");
        QTest::addColumn<pdb::Value>("value");
        QTest::addColumn<QString>("result"); // hex bytes, or the error
        auto row = [](const char* name, FieldType t, pdb::Value v, const char* r) {
            QTest::newRow(name) << t << v << QString(r);
        };
        row("boolean true", FieldType::Boolean, true, "01");
        // Boolean accepts a number as well as a bool, but not text.
        row("boolean from 0", FieldType::Boolean, qint16(0), "00");
        row("boolean from text", FieldType::Boolean, QString("x"), "Type mismatch");
        row("byte", FieldType::Byte, quint8(200), "c8");
        row("byte from 0", FieldType::Byte, qint16(0), "00");
        // Byte accepts 0 to 255 only.
        row("byte 256", FieldType::Byte, qint32(256), "Overflow");
        row("byte -1", FieldType::Byte, qint32(-1), "Overflow");
        row("integer", FieldType::Integer, qint16(-2), "fffe");
        // Integer is signed 16-bit (-2 is fffe), so 40000 does not fit.
        row("integer 40000", FieldType::Integer, qint32(40000), "Overflow");
        row("long", FieldType::Long, qint32(0x01020304), "01020304");
        // Doubles given to Long round half to even: 2.5 gives 2 and 3.5 gives 4.
        row("long 2.5 rounds to even", FieldType::Long, 2.5, "00000002");
        row("long 3.5 rounds to even", FieldType::Long, 3.5, "00000004");
        // 3e9 is above the signed 32-bit maximum of 2147483647.
        row("long 3e9", FieldType::Long, 3e9, "Overflow");
        row("long from text", FieldType::Long, QString("12"), "Type mismatch");
        row("float", FieldType::Float, 1.5f, "3fc00000");
        row("float from double 0", FieldType::Float, 0.0, "00000000");
        // 1e39 is beyond the largest float, about 3.4e38.
        row("float 1e39", FieldType::Float, 1e39, "Overflow");
        row("double", FieldType::Double, 1.0, "3ff0000000000000");
        row("double from 0", FieldType::Double, qint16(0), "0000000000000000");
        // The Currency integer is stored as 8 big-endian bytes: 12345678 is 0xbc614e.
        row("currency", FieldType::Currency, pdb::Currency{12345678}, "0000000000bc614e");
        row("currency from 0", FieldType::Currency, qint16(0), "0000000000000000");
        row("currency 1e16", FieldType::Currency, 1e16, "Overflow");
        // Dates are unsigned 32-bit seconds after 1904-01-01, so anything before 1904 or after
        // 2040-02-06 cannot be stored.
        row("date", FieldType::Date, kY2K, "b492f400");
        row("date from 0", FieldType::Date, qint16(0), "00000000");
        row("date before 1904", FieldType::Date, QDateTime(QDate(1903, 12, 31), QTime(23, 59)),
            "Overflow");
        row("date after 2040-02-06", FieldType::Date, QDateTime(QDate(2040, 2, 7), QTime(0, 0)),
            "Overflow");
        // In Windows-1252, é is e9 and the euro sign is 80, and a NUL ends the text.
        row("string, Windows-1252", FieldType::String, QString("h\u00e9\u20ac"), "68e98000");
        row("string empty", FieldType::String, QString(), "00");
        // An embedded NUL is written as 3f, so the only NUL byte in the field is the terminator.
        row("string with NUL", FieldType::String, QString::fromUtf16(u"a\0b", 3), "613f6200");
        row("string from number", FieldType::String, qint16(0), "Type mismatch");
    }
    void field_encoding() {
        QFETCH(FieldType, type);
        QFETCH(pdb::Value, value);
        QFETCH(QString, result);
        QString got;
        try {
            // The error's description is compared, so rows name the expected error by its message.
            got = QString::fromLatin1(pdb::encode_field(type, value).toHex());
        } catch (const pdb::PdbError& e) {
            got = e.description();
        }
        QCOMPARE(got, result);
    }

    void schema_text_data() {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QStringList>("fields"); // "name word", or the error
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("every word")
            << "a boolean, b byte, c integer, d long, e float, f double, g currency, h date, "
               "i string"
            << QStringList{"a boolean", "b byte",     "c integer", "d long",  "e float",
                           "f double",  "g currency", "h date",    "i string"};
        // Fields are split only at a comma followed by a blank, so a,_b stays one name.
        QTest::newRow("commas and hyphens stay in names")
            << "a,_b long, Unit-Price currency" << QStringList{"a,_b long", "Unit-Price currency"};
        QTest::newRow("unknown word") << "a blob" << QStringList{"error"};
        // A leading blank gives an empty name, which is accepted and prints as nothing before "
        // long".
        QTest::newRow("empty name") << " long, b byte" << QStringList{" long", "b byte"};
        // A field without a blank has no type word and is refused.
        QTest::newRow("no blank") << "long" << QStringList{"error"};
    }
    void schema_text() {
        QFETCH(QString, schema);
        QFETCH(QStringList, fields);
        QStringList got;
        try {
            for (const pdb::SchemaField& f : pdb::parse_schema(schema))
                got << f.name + " " + pdb::schema_word(f.type);
        } catch (const pdb::PdbError&) {
            got = {"error"};
        }
        QCOMPARE(got, fields);
    }

    void failed_value_leaves_field_and_database_usable() {
        PDBLib& lib = PDBLib::instance();
        const pdb::Handle db = lib.create_database(dir_.filePath("Fail"), 1, 2);
        QVERIFY(db != 0);
        lib.create_table(db, "Fail", "n byte");
        lib.new_record(db);
        // 300 overflows the byte field, and field 1 does not exist in this one-field table. Both
        // calls throw, yet the record can still be written.
        QVERIFY_THROWS_EXCEPTION(pdb::PdbError, lib.set_field(db, 0, qint32(300)));
        QVERIFY_THROWS_EXCEPTION(pdb::PdbError, lib.set_field(db, 1, qint16(0)));
        lib.write_record(db);
        lib.close_database(db);
        const QByteArray file = read_file(dir_.filePath("Fail.PDB"));
        // The byte field that was never set ends the file as a single zero byte.
        QCOMPARE(file.right(1), QByteArray(1, '\0'));
    }

    void folder_that_cannot_take_the_file_gives_no_database() {
        // A plain file with this name makes any path below it impossible.
        QFile blocker(dir_.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        PDBLib& lib = PDBLib::instance();
        QCOMPARE(lib.create_database(dir_.filePath("not-a-folder/Orders"), 1, 2), 0);
        // A missing parent folder is not created, and no file appears.
        QCOMPARE(lib.create_database(dir_.filePath("missing/Orders"), 1, 2), 0);
        QVERIFY(!QFile::exists(dir_.filePath("missing/Orders.PDB")));
    }

    void discarded_database_leaves_no_file() {
        PDBLib& lib = PDBLib::instance();
        const pdb::Handle db = lib.create_database(dir_.filePath("Gone"), 1, 2);
        QVERIFY(db != 0);
        lib.create_table(db, "Gone", "a long");
        lib.new_record(db);
        lib.write_record(db);
        // Besides the file, no other file starting with Gone is left, hidden ones included. The
        // handle is refused afterwards.
        lib.discard_database(db);
        QVERIFY(!QFile::exists(dir_.filePath("Gone.PDB")));
        QCOMPARE(QDir(dir_.path()).entryList({"Gone*"}, QDir::Files | QDir::Hidden), QStringList());
        QVERIFY_THROWS_EXCEPTION(pdb::PdbError, lib.new_record(db));
    }

    void operations_out_of_order_are_refused() {
        PDBLib& lib = PDBLib::instance();
        // Handle 0, the failure value, is refused.
        QVERIFY_THROWS_EXCEPTION(pdb::PdbError, lib.new_record(0));
        const pdb::Handle db = lib.create_database(dir_.filePath("Order"), 1, 2);
        QVERIFY_THROWS_EXCEPTION(pdb::PdbError, lib.new_record(db)); // no table yet
        lib.create_table(db, "Order", "a long");
        // A database takes one table, so a second create_table is refused.
        QVERIFY_THROWS_EXCEPTION(pdb::PdbError, lib.create_table(db, "Again", "a long"));
        // write_record needs a record begun with new_record.
        QVERIFY_THROWS_EXCEPTION(pdb::PdbError, lib.write_record(db)); // no current record
        lib.discard_database(db);
    }

    void unique_ids_are_distinct_and_not_zero() {
        PDBLib& lib = PDBLib::instance();
        const pdb::Handle db = lib.create_database(dir_.filePath("Many"), 1, 2);
        // An empty schema gives records with no fields, so only the record list matters.
        lib.create_table(db, "Many", "");
        // 300 records go past 255, so IDs that need more than one byte are covered.
        const int count = 300;
        for (int i = 0; i < count; ++i) {
            lib.new_record(db);
            lib.write_record(db);
        }
        lib.close_database(db);
        const QByteArray file = read_file(dir_.filePath("Many.PDB"));
        QSet<quint32> ids;
        for (int i = 0; i < count; ++i) {
            // Entries start at 78 and take 8 bytes each; bytes 5 to 7 hold the big-endian unique
            // ID.
            const auto* e = reinterpret_cast<const uchar*>(file.constData()) + 78 + 8 * i;
            ids.insert(quint32(e[5]) << 16 | quint32(e[6]) << 8 | e[7]);
        }
        QCOMPARE(ids.size(), count);
        QVERIFY(!ids.contains(0));
    }
};

QTEST_MAIN(TestPdbLib)
#include "test_pdb_lib.moc"
