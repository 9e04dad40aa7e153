// Saving, loading and the Creator ID check: the calls they make into the
// configuration library, and what the user sees.
#include "conduit-config/core/conduit_library.h"
#include "conduit-config/core/modConduitManipulation.h"
#include "conduit-config/core/program_end.h"
#include "platform/conduit/ansi_string.h"
#include "platform/conduit/conduit_records.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>

using namespace mdlTypes;
using namespace modConduitManipulation;
namespace lib = conduit_library;
using conduit_abi::AnsiRef;

namespace {

// A scripted library: records every call, answers from queues.
struct Fake {
    // Each call the scripted library receives, in order, formatted into one string. Tests compare
    // this list exactly, so GetNextTable and the delete, enable and restart calls, which record
    // nothing, never appear in it.
    QStringList calls;
    // What AddUpdateConduit returns for every call; a nonzero value makes SaveConduit report an
    // error and stop, as the failed-write rows show.
    qint32 conduit_result = 0;
    QList<qint32> table_results; // one per AddUpdateTable, then 0
    struct Stored {
        QString name, dsn;
        qint32 creator;
        // Enabled as the library hands it back. -1 is what SaveConduit writes for an enabled
        // descriptor, so records built without this field load as enabled.
        qint32 enabled = -1;
    };
    QList<Stored> stored;
    // Cursor into stored; ListConduits resets it and GetNextConduit advances it.
    qsizetype next = 0;
    QStringList tables; // delivered by GetNextTable
    // Cursor into tables; ListTables resets it to 0.
    qsizetype next_table = 0;
};
// One shared instance, because the lambdas in fake_calls capture nothing and reach it as a global.
// init replaces it with a fresh one before each test.
Fake fake;

QString text(AnsiRef ref) {
    return lib::from_ansi(ref);
}
AnsiRef ansi(const QString& s) {
    return lib::to_ansi(s);
}

// Builds the call table the library layer uses instead of the real library. Both list calls
// restart their cursors, and both GetNext calls answer 1 once their queue is used up, which ends
// the caller's loop. Writes are logged.
lib::Calls fake_calls() {
    lib::Calls c;
    c.ListConduits = [] {
        fake.calls << "ListConduits";
        fake.next = 0;
        return 0;
    };
    c.GetNextConduit = [](conduit_abi::tConduitInfo* r) {
        fake.calls << "GetNextConduit";
        // Returning 1 past the last record is the end-of-list answer; the load test counts this
        // final call too.
        if (fake.next >= fake.stored.size())
            return 1;
        const auto& s = fake.stored[fake.next++];
        r->Name = ansi(s.name);
        r->DSN = ansi(s.dsn);
        r->CreatorID = s.creator;
        r->Enabled = s.enabled;
        return 0;
    };
    c.AddUpdateConduit = [](const conduit_abi::tConduitInfo* r) {
        // Logs "AddUpdateConduit name dsn creator enabled" with the packed Creator ID printed in
        // hex, so the descriptor's "ABCD" appears as 41424344.
        fake.calls << QString("AddUpdateConduit %1 %2 %3 %4")
                          .arg(text(r->Name), text(r->DSN))
                          .arg(quint32(r->CreatorID), 0, 16)
                          .arg(r->Enabled);
        return fake.conduit_result;
    };
    c.ClearTables = [](const char* name) {
        fake.calls << QString("ClearTables %1").arg(name);
        return 0;
    };
    c.ListTables = [](const char* name) {
        fake.calls << QString("ListTables %1").arg(name);
        fake.next_table = 0;
        return 0;
    };
    c.GetNextTable = [](conduit_abi::tTableInfo* r) {
        if (fake.next_table >= fake.tables.size())
            return 1;
        r->TableName = ansi(fake.tables[fake.next_table++]);
        // Only DiscardConflicts is set, so a loaded table has that flag on and DiscardArchives at
        // its default.
        r->DiscardConflicts = 1;
        return 0;
    };
    c.AddUpdateTable = [](const char* name, const conduit_abi::tTableInfo* r) {
        fake.calls << QString("AddUpdateTable %1 %2 %3 %4")
                          .arg(name, text(r->TableName), text(r->KeyFields))
                          .arg(r->DiscardArchives);
        // takeFirst consumes the scripted result, so {6} fails only the first table write.
        return fake.table_results.isEmpty() ? 0 : fake.table_results.takeFirst();
    };
    c.DeleteConduit = [](const char*) { return 0; };
    c.SetEnableStatus = [](const char*, std::int32_t) { return 0; };
    c.RestartHotsyncManager = [] { return 0; };
    return c;
}

// Three names at lower bound 1 give indices 1 to 3. With no names, Tables stays as NewConduit left
// it.
tConduit descriptor(const QStringList& table_names = {}, int lower = 0) {
    tConduit c = NewConduit();
    c.Name = "Golf";
    c.DSN = "TeeSync";
    c.CreatorID = "ABCD";
    QList<tTable> list;
    for (const QString& n : table_names) {
        tTable t;
        t.TableName = n;
        t.KeyFields = "0:ID";
        t.DiscardArchives = true;
        list << t;
    }
    if (!list.isEmpty())
        c.Tables = BasedArray<tTable>::from(lower, list);
    return c;
}

// Title that every message box in these tests is expected to carry.
const QString title = "Mobilux Synqora Configuration";

} // namespace

class TestPersistence : public QObject {
    Q_OBJECT
private slots:
    void init() {
        testsupport::use_test_seam();
        // A fresh script for each test, so calls, queues and cursors from an earlier test cannot
        // leak in.
        fake = Fake{};
        lib::use_calls(fake_calls());
    }
    // Drops the scripted calls, so code that runs afterwards reaches the real library.
    void cleanup() { lib::use_calls(std::nullopt); }

    void save_writes_the_descriptor_then_clears_then_each_named_table() {
        // The empty middle name is skipped. No AddUpdateTable line appears for it, while "a" and
        // "c" are written after ClearTables, with DiscardArchives logged as -1.
        tConduit c = descriptor({"a", "", "c"}, 1);
        SaveConduit(c);
        QCOMPARE(fake.calls,
                 (QStringList{"AddUpdateConduit Golf TeeSync 41424344 -1", "ClearTables Golf",
                              "AddUpdateTable Golf a 0:ID -1", "AddUpdateTable Golf c 0:ID -1"}));
        QVERIFY(ui::seam::shown().isEmpty());
    }

    void save_without_tables_makes_no_table_call() {
        tConduit c = descriptor();
        // A disabled descriptor is logged with Enabled 0. ClearTables is still called, so tables
        // stored earlier do not survive a save.
        c.Enabled = false;
        SaveConduit(c);
        QCOMPARE(fake.calls,
                 (QStringList{"AddUpdateConduit Golf TeeSync 41424344 0", "ClearTables Golf"}));
    }

    void a_failed_descriptor_write_stops_the_save_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("second_line");
        // Codes 4 and 2 each have their own second line; any other code, such as 9, gives "Unknown
        // error".
        QTest::newRow("4") << 4 << "Couldn't find the Mobilux installation";
        QTest::newRow("2") << 2 << "Windows wouldn't allow writing to the registry";
        QTest::newRow("9") << 9 << "Unknown error";
    }
    void a_failed_descriptor_write_stops_the_save() {
        QFETCH(int, code);
        QFETCH(QString, second_line);
        fake.conduit_result = code;
        tConduit c = descriptor({"a"});
        SaveConduit(c);
        // Only AddUpdateConduit was called: once the descriptor is refused, neither ClearTables
        // nor any table write follows.
        QCOMPARE(fake.calls.size(), 1);
        QCOMPARE(ui::seam::shown(),
                 QStringList{"Error writing the config information.\r\n" + second_line});
        QCOMPARE(ui::seam::shown_titles(), QStringList{title});
        QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::Critical);
    }

    void a_failed_table_write_is_shown_and_the_next_table_written() {
        // Result 6 applies to the first table write only; the second gets 0.
        fake.table_results = {6};
        tConduit c = descriptor({"a", "b"});
        SaveConduit(c);
        // AddUpdateConduit, ClearTables and both AddUpdateTable calls: the failure is reported and
        // the loop goes on to the next table.
        QCOMPARE(fake.calls.size(), 4);
        QCOMPARE(fake.calls.last(), QString("AddUpdateTable Golf b 0:ID -1"));
        QCOMPARE(ui::seam::shown(), QStringList{"Error writing the config information.\r\n"
                                                "The named table wasn't found"});
    }

    void bad_input_is_refused_before_anything_is_written_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // The Creator ID must be exactly 4 characters; three and five are both refused with the
        // same message.
        QTest::newRow("Creator ID too short")
            << "creator"
            << "ABC"
            << "A valid CreatorID of 4 characters must be specified";
        QTest::newRow("Creator ID too long")
            << "creator"
            << "ABCDE"
            << "A valid CreatorID of 4 characters must be specified";
        // Text that cannot be held in the ANSI code page is refused, and the message quotes the
        // whole value.
        QTest::newRow("name outside the ANSI code page")
            << "name" << QString::fromUtf8("Gölf ✓")
            << QString::fromUtf8("Error writing the config information.\r\nThe text \"Gölf ✓\" "
                                 "holds characters that cannot be stored.");
        QTest::newRow("table SQL outside the ANSI code page")
            << "sql" << QString::fromUtf8("CREATE TABLE 表 (a)")
            << QString::fromUtf8("Error writing the config information.\r\nThe text \"CREATE "
                                 "TABLE 表 (a)\" holds characters that cannot be stored.");
    }
    void bad_input_is_refused_before_anything_is_written() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        tConduit c = descriptor({"a"});
        if (field == "creator")
            c.CreatorID = value;
        else if (field == "name")
            c.Name = value;
        else
            c.Tables[0].HostTableSQL = value;
        SaveConduit(c);
        // No call reached the library, not even AddUpdateConduit, so bad input leaves the stored
        // record untouched.
        QVERIFY(fake.calls.isEmpty());
        QCOMPARE(ui::seam::shown(), QStringList{message});
    }

    void load_takes_the_exact_name_and_the_last_record_wins() {
        // "golf" is skipped because names match case-sensitively. Both "Golf" records match and
        // the second one wins: DSN "second", packed 0x44415441 read back as "DATA", and Enabled 5
        // counts as true.
        fake.stored = {{"golf", "x", 0x41424344},
                       {"Golf", "first", 0x41424344, 0},
                       {"Golf", "second", 0x44415441, 5}};
        fake.tables = {"t1", "t2"};
        tConduit c = LoadConduit("Golf");
        QCOMPARE(c.DSN, QString("second"));
        QCOMPARE(c.CreatorID, QString("DATA"));
        QVERIFY(c.Enabled);
        // The two queued tables load as indices 0 and 1.
        QCOMPARE(c.Tables.lbound(), 0);
        QCOMPARE(c.Tables.ubound(), 1);
        QCOMPARE(c.Tables[1].TableName, QString("t2"));
        QVERIFY(c.Tables[1].DiscardConflicts);
        QVERIFY(!c.Tables[1].DiscardArchives);
        QCOMPARE(fake.calls.count("GetNextConduit"), 4); // always to the end
        QVERIFY(fake.calls.contains("ListTables Golf"));
    }

    void load_of_an_unknown_name_gives_an_empty_record() {
        // Only a differently cased record exists, so nothing matches and the result keeps its
        // empty defaults.
        fake.stored = {{"golf", "x", 0x41424344}};
        tConduit c = LoadConduit("Golf");
        QVERIFY(c.Name.isEmpty() && c.DSN.isEmpty() && c.CreatorID.isEmpty());
        QVERIFY(!c.Enabled);
        // The table listing is still requested, under the empty name of the unfilled record.
        QVERIFY(fake.calls.contains("ListTables "));
    }

    void creator_id_check_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("show");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("messages");
        const QString length = "A valid CreatorID of 4 characters must be specified";
        const QString in_use = "This CreatorID is already in use.";
        // A wrong length with show false returns false silently and, as the check below confirms,
        // calls nothing.
        QTest::newRow("3 characters, silent") << "ABC" << false << "" << false << QStringList{};
        QTest::newRow("5 characters, shown")
            << "ABCDE" << true << "" << false << QStringList{length};
        // An ID already in use is always reported, even with show false. Here the Sales record
        // holds the packed "ABCD".
        QTest::newRow("in use, new descriptor")
            << "ABCD" << false << "" << false << QStringList{in_use};
        QTest::newRow("in use by another")
            << "ABCD" << true << "Stock" << false << QStringList{in_use};
        // The Creator ID of the descriptor named in current does not count as a conflict.
        QTest::newRow("its own") << "ABCD" << true << "Sales" << true << QStringList{};
        // "abcd" does not match the stored "ABCD", so the comparison is case-sensitive.
        QTest::newRow("case-sensitive") << "abcd" << true << "" << true << QStringList{};
        // The NoDsn record holds the packed "WXYZ" and the nameless record holds "QRST". These
        // rows pass only because records without a data source or without a name are skipped.
        QTest::newRow("ignored: no data source") << "WXYZ" << true << "" << true << QStringList{};
        QTest::newRow("ignored: no name") << "QRST" << true << "" << true << QStringList{};
    }
    void creator_id_check() {
        QFETCH(QString, id);
        QFETCH(bool, show);
        QFETCH(QString, current);
        QFETCH(bool, valid);
        QFETCH(QStringList, messages);
        fake.stored = {{"Sales", "TeeSync", 0x41424344},
                       {"NoDsn", "", 0x5758595A},
                       {"", "TeeSync", 0x51525354},
                       {"Zero", "TeeSync", 0}};
        QCOMPARE(ValidCreatorID(id, show, current), valid);
        QCOMPARE(ui::seam::shown(), messages);
        // The length is checked before the library is asked for any list.
        if (id.size() != 4)
            QVERIFY(fake.calls.isEmpty());
    }

    void the_scan_stops_one_record_after_a_conflict() {
        // The first record conflicts. Two GetNextConduit calls show that the scan reads one record
        // past the conflict and stops, instead of running to the end as LoadConduit does.
        fake.stored = {{"A", "d", 0x41424344}, {"B", "d", 1}, {"C", "d", 2}, {"D", "d", 3}};
        QVERIFY(!ValidCreatorID("ABCD", false, ""));
        QCOMPARE(fake.calls.count("GetNextConduit"), 2);
    }

    void without_the_library_the_check_ends_the_program() {
        lib::use_calls(std::nullopt);
        QTemporaryDir empty;
        // An empty folder holds no library, so loading it fails and the check ends the program by
        // throwing ProgramEnded.
        lib::set_folder(empty.path());
        bool ended = false;
        try {
            ValidCreatorID("ABCD", false, "");
        } catch (const program_end::ProgramEnded&) {
            ended = true;
        }
        // Reset before the checks, because a failing QVERIFY returns at once and would leave the
        // empty folder in place for later tests.
        lib::set_folder({});
        QVERIFY(ended);
        QCOMPARE(ui::seam::shown(), QStringList{"Cannot find SQConfig.dll. Please reinstall."});
        QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::Exclamation);
    }

    void save_then_load_through_the_real_library() {
        lib::use_calls(std::nullopt);
        QTemporaryDir dir;
        // Points the real library at an empty temporary store, so the run sees none of the user's
        // descriptors.
        qputenv(conduit_abi::config_dir_variable, dir.path().toUtf8());
        tConduit c = descriptor({"rounds", "courses"}, 1);
        // The é is expected to round-trip without a message, unlike the characters refused above.
        c.LogFile = QString::fromUtf8("/var/log/golf é.log");
        c.BeforeAction = "/usr/bin/prepare --now";
        c.AfterAction = "/usr/bin/done";
        c.Enabled = false;
        c.Tables[2].SyncType = sync_palm_replaces_pc;
        c.Tables[2].KeyFields = "0:ID,2:Code";
        c.Tables[2].HostTableSQL = "CREATE TABLE courses (ID int)";
        SaveConduit(c);
        QVERIFY(ui::seam::shown().isEmpty());
        tConduit back = LoadConduit("Golf");
        QCOMPARE(back.Tables.lbound(), 0); // loaded arrays start at 0
        // Rebased to 0 so the saved descriptor can be compared whole with the loaded one.
        c.Tables = BasedArray<tTable>::from(0, c.Tables.items());
        QCOMPARE(back, c);
        // Saving again with fewer tables leaves only those.
        RemoveTable("rounds", back.Tables);
        SaveConduit(back);
        QCOMPARE(LoadConduit("Golf").Tables.count(), 1);
    }
};

QTEST_MAIN(TestPersistence)
#include "test_persistence.moc"
