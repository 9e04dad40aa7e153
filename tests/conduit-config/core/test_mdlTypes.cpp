/*
 * Unit tests for the conduit data helpers. They check how sync codes map to display texts and how
 * four-character creator IDs pack into 32-bit values and unpack again. They also cover the
 * defaults of a new conduit and how tables are removed from and appended to a BasedArray whose
 * lower bound need not be zero. The anonymous helpers turn plain name lists into
 * BasedArray<tTable> and back, so each array case can be written and compared as a QStringList.
 */
#include "conduit-config/core/modConduitManipulation.h"

#include <QtTest>

using namespace mdlTypes;
using namespace modConduitManipulation;

namespace {

// Only TableName is set and every other field keeps its default, so a table built here compares
// equal to tTable{} once its name is cleared.
tTable named(const QString& name) {
    tTable t;
    t.TableName = name;
    return t;
}

// The first element sits at index `lower` and the rest follow in list order, so tables(1, {"a",
// "b"}) holds "a" at 1 and "b" at 2.
BasedArray<tTable> tables(int lower, const QStringList& names) {
    QList<tTable> list;
    for (const QString& n : names)
        list << named(n);
    return BasedArray<tTable>::from(lower, list);
}

// Iteration walks the elements whatever the lower bound is, so arrays with different bases compare
// by their names alone.
QStringList names(const BasedArray<tTable>& a) {
    QStringList out;
    for (const tTable& t : a)
        out << t.TableName;
    return out;
}

} // namespace

class TestMdlTypes : public QObject {
    Q_OBJECT
private slots:
    // Codes 0 to 5 have fixed texts, and the capital R in code 5 must match exactly. Codes both
    // above (6) and below (-1) that range fall back to "Unknown".
    void sync_type_names_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("do nothing") << 0 << "Do Nothing";
        QTest::newRow("two way") << 1 << "Two Way";
        QTest::newRow("pc appends") << 2 << "PC appends to Palm";
        QTest::newRow("palm appends") << 3 << "Palm appends to PC";
        QTest::newRow("pc replaces") << 4 << "PC replaces Palm";
        QTest::newRow("palm replaces, capital R") << 5 << "Palm Replaces PC";
        QTest::newRow("six") << 6 << "Unknown";
        QTest::newRow("minus one") << -1 << "Unknown";
    }
    void sync_type_names() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(SyncTypeName(code), text);
    }

    // Each character gives one byte, with the first in the top byte. Missing characters leave zero
    // bytes: "AB" gives 0x41, 0x42, 0, 0 = 0x41420000. Characters after the fourth are dropped.
    void creator_id_packing_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<quint32>("packed");
        QTest::newRow("four letters") << "ABCD" << 0x41424344u;
        QTest::newRow("DATA") << "DATA" << 0x44415441u;
        QTest::newRow("short: zero bytes below") << "AB" << 0x41420000u;
        QTest::newRow("empty") << "" << 0u;
        QTest::newRow("fifth character ignored") << "ABCDE" << 0x41424344u;
        // Byte by byte: a first character of 128 or more gives a negative
        // value instead of an overflow.
        QTest::newRow("high first character") << QString::fromUtf8("éABC") << 0xE9414243u;
        // The euro sign is expected to become the single byte 0x80, not its Unicode code point, so
        // characters go through a one-byte encoding before packing.
        QTest::newRow("euro sign as its ANSI byte") << QString::fromUtf8("€xyz") << 0x8078797Au;
        QTest::newRow("all bytes high") << QString::fromUtf8("ÿÿÿÿ") << 0xFFFFFFFFu;
    }
    void creator_id_packing() {
        QFETCH(QString, code);
        QFETCH(quint32, packed);
        // CreatorIDToLong returns a signed value, and casting it to quint32 lets results with a
        // high first byte be compared with unsigned literals.
        QCOMPARE(quint32(CreatorIDToLong(code)), packed);
    }

    // Unpacking always yields four characters, and zero bytes come back as NUL characters rather
    // than being trimmed.
    void creator_id_unpacking_data() {
        QTest::addColumn<quint32>("packed");
        QTest::addColumn<QString>("code");
        QTest::newRow("ABCD") << 0x41424344u << "ABCD";
        QTest::newRow("AB and two NULs") << 0x41420000u << QString("AB") + QChar(0) + QChar(0);
        QTest::newRow("zero: four NULs") << 0u << QString(4, QChar(0));
        QTest::newRow("negative value") << 0xE9414243u << QString::fromUtf8("éABC");
        QTest::newRow("euro sign") << 0x8078797Au << QString::fromUtf8("€xyz");
    }
    void creator_id_unpacking() {
        QFETCH(quint32, packed);
        QFETCH(QString, code);
        QString text = CreatorIDToString(qint32(packed));
        // The length is checked on its own so that a result that lost its NUL characters fails on
        // the count.
        QCOMPARE(text.size(), 4);
        QCOMPARE(text, code);
    }

    void new_conduit_is_enabled_and_empty() {
        tConduit c = NewConduit();
        QVERIFY(c.Enabled);
        QVERIFY(c.Tables.is_empty());
        QVERIFY(c.Name.isEmpty() && c.DSN.isEmpty() && c.CreatorID.isEmpty());
        // A new conduit holds no database handle until one is opened.
        QVERIFY(!c.Db);
    }

    // Matching is case-sensitive, only the first match is removed, and the lower bound is kept.
    // Removing the only entry leaves an empty array, while removing from an already empty array
    // leaves one default slot behind.
    void remove_table_data() {
        QTest::addColumn<int>("lower");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("middle of a 1-based array")
            << 1 << QStringList{"a", "b", "c"} << "b" << QStringList{"a", "c"};
        QTest::newRow("case-sensitive: no match")
            << 1 << QStringList{"a", "b", "c"} << "B" << QStringList{"a", "b", "c"};
        QTest::newRow("only the first of two")
            << 0 << QStringList{"a", "b", "a"} << "a" << QStringList{"b", "a"};
        QTest::newRow("last entry") << 0 << QStringList{"a", "b"} << "b" << QStringList{"a"};
        QTest::newRow("only entry") << 1 << QStringList{"a"} << "a" << QStringList{};
        QTest::newRow("empty array gets one empty slot")
            << 0 << QStringList{} << "a" << QStringList{""};
    }
    void remove_table() {
        QFETCH(int, lower);
        QFETCH(QStringList, before);
        QFETCH(QString, name);
        QFETCH(QStringList, after);
        auto a = tables(lower, before);
        RemoveTable(name, a);
        QCOMPARE(names(a), after);
        // If entries remain, the lower bound is unchanged, or it is 0 when the input was empty
        // because the single new slot starts at 0. If none remain, the array must be empty.
        if (!after.isEmpty())
            QCOMPARE(a.lbound(), before.isEmpty() ? 0 : lower);
        else
            QVERIFY(a.is_empty());
    }

    // Appending raises ubound by one with a default table and keeps lbound. On an empty array the
    // first slot goes to index 0.
    void add_table_slot_keeps_the_lower_bound() {
        auto a = tables(1, {"a", "b", "c"});
        AddTableSlot(a);
        QCOMPARE(a.lbound(), 1);
        QCOMPARE(a.ubound(), 4);
        QCOMPARE(a[4], tTable{});
        BasedArray<tTable> empty;
        AddTableSlot(empty);
        QCOMPARE(empty.lbound(), 0);
        QCOMPARE(empty.ubound(), 0);
    }

    // Copying a conduit copies its table array too, so renaming a table in b leaves a's table as
    // "x".
    void copies_are_independent() {
        tConduit a = NewConduit();
        a.Tables = tables(0, {"x"});
        tConduit b = a;
        b.Tables[0].TableName = "y";
        QCOMPARE(a.Tables[0].TableName, QString("x"));
    }

    // Asking an empty array for its ubound, or reading below lbound (index 0 of a 1-based array),
    // throws sys::RuntimeError.
    void bounds_of_an_empty_array_raise() {
        BasedArray<tTable> a;
        QVERIFY_THROWS_EXCEPTION(sys::RuntimeError, a.ubound());
        auto b = tables(1, {"a"});
        QVERIFY_THROWS_EXCEPTION(sys::RuntimeError, b[0]);
    }
};

QTEST_MAIN(TestMdlTypes)
#include "test_mdlTypes.moc"
