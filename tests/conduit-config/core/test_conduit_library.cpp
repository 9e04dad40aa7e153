// The configuration library through its real file store.
#include "conduit-config/core/conduit_library.h"
#include "platform/conduit/conduit_records.h"
#include "platform/system/runtime_error.h"
#include "tests/support/wait_limit.h"

#include <QElapsedTimer>
#include <QtTest>

namespace lib = conduit_library;
using conduit_abi::tConduitInfo;
using conduit_abi::tTableInfo;

namespace {

struct Conduit {
    QString name{}, dsn{};
    qint32 creator = 0x41424344;
    QString log{}, before{}, after{};
    qint32 enabled = -1;
};

// Text fields go through set with a member pointer to the matching tConduitInfo field; CreatorID
// and Enabled are plain integers written straight into rec.
void fill(lib::ConduitRecord& r, const Conduit& c) {
    r.set(&tConduitInfo::Name, c.name);
    r.set(&tConduitInfo::DSN, c.dsn);
    r.rec.CreatorID = c.creator;
    r.set(&tConduitInfo::LogFile, c.log);
    r.rec.Enabled = c.enabled;
    r.set(&tConduitInfo::BeforeAction, c.before);
    r.set(&tConduitInfo::AfterAction, c.after);
}

// Builds a fresh record each time and returns the library's code unchanged: 0 on success, while
// the refusal tests below expect 3, 5 or 2.
qint32 add(const Conduit& c) {
    lib::ConduitRecord r;
    fill(r, c);
    return lib::AddUpdateConduit(r);
}

// The default keys "0:ID" follow the format the library accepts, index:name pairs joined by commas
// with no blanks. The refusal cases show that "ID" and "0:ID, 1:X" are rejected.
qint32 add_table(const QString& conduit, const QString& table, const QString& keys = "0:ID",
                 qint32 sync = 1) {
    lib::TableRecord r;
    r.set(&tTableInfo::TableName, table);
    r.set(&tTableInfo::KeyFields, keys);
    r.rec.SyncType = sync;
    return lib::AddUpdateTable(conduit, r);
}

// ListConduits starts the enumeration, and GetNextConduit gives 0 for as long as a record was
// filled, so the loop ends at the first non-zero code.
QStringList conduit_names() {
    lib::ListConduits();
    QStringList out;
    lib::ConduitRecord r;
    while (lib::GetNextConduit(r) == 0)
        out << r.text(&tConduitInfo::Name);
    return out;
}

// Same loop as conduit_names, but over the tables of one conduit.
QStringList table_names(const QString& conduit) {
    lib::ListTables(conduit);
    QStringList out;
    lib::TableRecord r;
    while (lib::GetNextTable(r) == 0)
        out << r.text(&tTableInfo::TableName);
    return out;
}

// An absent or unreadable file reads as an empty array, so comparing before and after still works
// when nothing was stored.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Every test gets a fresh temporary directory, so each starts with no descriptor store.
class TestConduitLibrary : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    // The file the library is expected to write its descriptors to inside the configuration
    // directory; tests read it raw to prove it was left untouched.
    QString store() const { return dir->filePath("descriptors.json"); }

private slots:
    // The restart command variable is unset here, but the time limit variable is not, which is why
    // restart_waits_for_the_command unsets its own at the end. set_folder({}) and
    // use_calls(std::nullopt) clear whatever an earlier test set.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        qputenv(conduit_abi::config_dir_variable, dir->path().toUtf8());
        qunsetenv(conduit_abi::restart_command_variable);
        lib::set_folder({});
        lib::use_calls(std::nullopt);
    }

    void every_field_round_trips() {
        // The text holds spaces, accented letters, a euro sign and shell-like arguments, so any
        // lossy encoding in the store would show up.
        Conduit c{"Golf",
                  "/data/golf files/x.dsn",
                  qint32(0xE9414243),
                  "/tmp/log é.txt",
                  "before.sh --x",
                  "after €",
                  0};
        QCOMPARE(add(c), 0);
        lib::TableRecord t;
        t.set(&tTableInfo::TableName, "rounds");
        t.rec.SyncType = 5;
        t.set(&tTableInfo::KeyFields, "0:ID,2:Code");
        // -1 and 0 are the two flag values; both must come back unchanged.
        t.rec.DiscardArchives = -1;
        t.rec.DiscardConflicts = 0;
        t.set(&tTableInfo::HostTableSQL, "CREATE TABLE rounds (ID int, \"x\" text)");
        // An embedded newline and the double quotes in the host SQL above must both survive the
        // file format.
        t.set(&tTableInfo::SyncTableSQL, "CREATE TABLE s (a int);\nsecond line");
        QCOMPARE(lib::AddUpdateTable("Golf", t), 0);

        QCOMPARE(lib::ListConduits(), 0);
        lib::ConduitRecord r;
        QCOMPARE(lib::GetNextConduit(r), 0);
        QCOMPARE(r.text(&tConduitInfo::Name), c.name);
        QCOMPARE(r.text(&tConduitInfo::DSN), c.dsn);
        QCOMPARE(quint32(r.rec.CreatorID), 0xE9414243u);
        QCOMPARE(r.text(&tConduitInfo::LogFile), c.log);
        QCOMPARE(r.rec.Enabled, 0);
        QCOMPARE(r.text(&tConduitInfo::BeforeAction), c.before);
        QCOMPARE(r.text(&tConduitInfo::AfterAction), c.after);
        // Only one conduit exists, so the second call must report the end.
        QVERIFY(lib::GetNextConduit(r) != 0);

        QCOMPARE(lib::ListTables("Golf"), 0);
        lib::TableRecord back;
        QCOMPARE(lib::GetNextTable(back), 0);
        QCOMPARE(back.text(&tTableInfo::TableName), QString("rounds"));
        QCOMPARE(back.rec.SyncType, 5);
        QCOMPARE(back.text(&tTableInfo::KeyFields), QString("0:ID,2:Code"));
        QCOMPARE(back.rec.DiscardArchives, -1);
        QCOMPARE(back.rec.DiscardConflicts, 0);
        QCOMPARE(back.text(&tTableInfo::HostTableSQL), t.text(&tTableInfo::HostTableSQL));
        QCOMPARE(back.text(&tTableInfo::SyncTableSQL), t.text(&tTableInfo::SyncTableSQL));
        QVERIFY(lib::GetNextTable(back) != 0);
    }

    void any_non_zero_flag_reads_as_enabled() {
        // The flag is written as 7. The test expects it to be normalised to -1, the same value the
        // Conduit default uses for enabled.
        QCOMPARE(add({"A", "dsn", 1, {}, {}, {}, 7}), 0);
        lib::ListConduits();
        lib::ConduitRecord r;
        QCOMPARE(lib::GetNextConduit(r), 0);
        QCOMPARE(r.rec.Enabled, -1);
    }

    // Order follows first creation, not the alphabet. Replacing a name keeps its position and its
    // tables, and names differing only in case are separate descriptors.
    void enumeration_keeps_the_order_of_creation_and_replaces_by_name() {
        for (QString n : {"zeta", "Alpha", "mid"})
            QCOMPARE(add({n, "dsn"}), 0);
        QCOMPARE(add_table("Alpha", "t1"), 0);
        QCOMPARE(add({"Alpha", "other", 0x44415441}), 0); // replace: same place, tables kept
        QCOMPARE(add({"alpha", "dsn"}), 0);               // names are case-sensitive
        // "alpha" is appended as a fourth entry rather than replacing "Alpha".
        QCOMPARE(conduit_names(), (QStringList{"zeta", "Alpha", "mid", "alpha"}));
        QCOMPARE(table_names("Alpha"), QStringList{"t1"});
        lib::ListConduits();
        lib::ConduitRecord r;
        // The second record is the replaced "Alpha", so its DSN and creator must be the new ones.
        lib::GetNextConduit(r);
        lib::GetNextConduit(r);
        QCOMPARE(r.text(&tConduitInfo::DSN), QString("other"));
        QCOMPARE(r.rec.CreatorID, 0x44415441);
    }

    // Calling ListConduits again resets the cursor, even when the previous enumeration was never
    // read to its end.
    void a_new_enumeration_starts_over() {
        QCOMPARE(add({"a", "d"}), 0);
        QCOMPARE(add({"b", "d"}), 0);
        lib::ListConduits();
        lib::ConduitRecord r;
        lib::GetNextConduit(r); // abandoned after the first
        QCOMPARE(conduit_names(), (QStringList{"a", "b"}));
    }

    void tables_are_replaced_by_name_and_cleared() {
        QCOMPARE(add({"G", "d"}), 0);
        QCOMPARE(add_table("G", "a"), 0);
        QCOMPARE(add_table("G", "b"), 0);
        // Replacing "a" with sync 3 and keys "1:X" keeps it ahead of "b", as the name list on the
        // next line checks.
        QCOMPARE(add_table("G", "a", "1:X", 3), 0);
        QCOMPARE(table_names("G"), (QStringList{"a", "b"}));
        lib::ListTables("G");
        lib::TableRecord r;
        lib::GetNextTable(r);
        QCOMPARE(r.rec.SyncType, 3);
        QCOMPARE(r.text(&tTableInfo::KeyFields), QString("1:X"));
        QCOMPARE(lib::ClearTables("G"), 0);
        QVERIFY(table_names("G").isEmpty());
    }

    // Each row gives a case number for the switch in refusals and the code expected back: 5 when
    // the descriptor is unknown, 3 for every other bad input.
    void refusals_data() {
        QTest::addColumn<int>("case_");
        QTest::addColumn<int>("code");
        QTest::newRow("empty descriptor name") << 0 << 3;
        QTest::newRow("table of an unknown descriptor") << 1 << 5;
        QTest::newRow("badly formatted key fields") << 2 << 3;
        QTest::newRow("key fields with a blank") << 3 << 3;
        QTest::newRow("empty table name") << 4 << 3;
    }
    // Besides returning the code, a refused call must leave the store byte-for-byte unchanged.
    void refusals() {
        QFETCH(int, case_);
        QFETCH(int, code);
        // "G" is added first, so the store file exists and "nobody" in case 1 is the only unknown
        // name.
        QCOMPARE(add({"G", "d"}), 0);
        QByteArray before = read(store());
        qint32 rc = -1;
        switch (case_) {
        case 0:
            rc = add({"", "d"});
            break;
        case 1:
            rc = add_table("nobody", "t");
            break;
        case 2:
            rc = add_table("G", "t", "ID");
            break;
        case 3:
            rc = add_table("G", "t", "0:ID, 1:X");
            break;
        case 4:
            rc = add_table("G", "");
            break;
        }
        QCOMPARE(rc, code);
        QCOMPARE(read(store()), before);
    }

    void delete_and_enable_status() {
        QCOMPARE(add({"a", "d"}), 0);
        QCOMPARE(add({"b", "d"}), 0);
        QCOMPARE(lib::SetEnableStatus("b", 0), 0);
        QCOMPARE(lib::DeleteConduit("a"), 0);
        // Deleting an already deleted name returns 5, the same code as a table for an unknown
        // descriptor.
        QCOMPARE(lib::DeleteConduit("a"), 5);
        lib::ListConduits();
        lib::ConduitRecord r;
        QCOMPARE(lib::GetNextConduit(r), 0);
        QCOMPARE(r.text(&tConduitInfo::Name), QString("b"));
        QCOMPARE(r.rec.Enabled, 0);
    }

    void a_damaged_store_is_reported_and_never_overwritten_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{ this is not");
        // descriptors is an object here instead of an array, so the JSON parses but has the wrong
        // shape.
        QTest::newRow("wrong shape") << QByteArray(R"({"format":1,"descriptors":{}})");
        QTest::newRow("unknown format") << QByteArray(R"({"format":99,"descriptors":[]})");
        QTest::newRow("field of the wrong type")
            << QByteArray(R"({"format":1,"descriptors":[{"name":"a","creatorID":"x"}]})");
        // The explicit length of 3 keeps the leading zero byte, which would otherwise end the
        // string.
        QTest::newRow("binary garbage") << QByteArray("\x00\xff\x10", 3);
    }
    // Reading reports StoreDamaged, the enumeration yields nothing, and every writing call returns
    // 2 without replacing the damaged file.
    void a_damaged_store_is_reported_and_never_overwritten() {
        QFETCH(QByteArray, content);
        QFile f(store());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        QCOMPARE(lib::ListConduits(), qint32(conduit_abi::StoreDamaged));
        lib::ConduitRecord r;
        QVERIFY(lib::GetNextConduit(r) != 0);
        QCOMPARE(add({"new", "d"}), 2);
        QCOMPARE(lib::DeleteConduit("a"), 2);
        QCOMPARE(lib::SetEnableStatus("a", 1), 2);
        QCOMPARE(lib::ClearTables("a"), 2);
        QCOMPARE(read(store()), content);
    }

    // init unset the environment variable and no settings file exists, so there is nothing to run,
    // and that still counts as success.
    void restart_without_a_command_does_nothing() { QCOMPARE(lib::RestartHotsyncManager(), 0); }

    void restart_runs_the_configured_command_without_a_shell() {
        // The marker name holds a blank and a semicolon. The file appears under this name only if
        // the quoted path reaches touch as one argument.
        QString marker = dir->filePath("restarted; echo x");
        qputenv(conduit_abi::restart_command_variable,
                QString("touch \"%1\"").arg(marker).toUtf8());
        QCOMPARE(lib::RestartHotsyncManager(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), testsupport::wait_limit_ms);
        qputenv(conduit_abi::restart_command_variable, "/nonexistent/program");
        // A program that cannot be started gives 1.
        QCOMPARE(lib::RestartHotsyncManager(), 1);
    }

    // Only a command that ends by itself with exit code 0 within the time
    // limit has restarted anything; the call waits for it. The commands that
    // end run under a limit no crowded machine reaches; the one that never
    // ends by itself is given up at a short limit, not waited out.
    void restart_waits_for_the_command_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("time_limit_ms");
        QTest::addColumn<int>("result");
        // The commands that end by themselves get the shared wait limit, which a slow machine does
        // not reach.
        const int ample = testsupport::wait_limit_ms;
        QTest::newRow("ends well") << QByteArray("true") << ample << 0;
        QTest::newRow("exits with an error") << QByteArray("false") << ample << 1;
        // $$ expands inside the inner sh to that shell's own process, so the command kills itself
        // with a signal rather than exiting.
        QTest::newRow("killed by a signal") << QByteArray("sh -c \"kill -9 $$\"") << ample << 1;
        QTest::newRow("still running at the time limit") << QByteArray("sleep 3600") << 300 << 1;
    }
    void restart_waits_for_the_command() {
        QFETCH(QByteArray, command);
        QFETCH(int, time_limit_ms);
        QFETCH(int, result);
        qputenv(conduit_abi::restart_command_variable, command);
        qputenv(conduit_abi::restart_time_limit_variable, QByteArray::number(time_limit_ms));
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(lib::RestartHotsyncManager(), result);
        // A command still running at the limit is given up, not waited out.
        QVERIFY(timer.elapsed() < testsupport::wait_limit_ms + time_limit_ms);
        // Unset so later tests fall back to the library's own limit; init does not clear this
        // variable.
        qunsetenv(conduit_abi::restart_time_limit_variable);
    }

    void restart_command_from_the_settings_file() {
        QString marker = dir->filePath("from-settings");
        QSettings s(dir->filePath("settings.ini"), QSettings::IniFormat);
        // The environment variable is unset by init, so the command is taken from this key in
        // settings.ini inside the configuration directory.
        s.setValue("HotSync/RestartCommand", QString("touch %1").arg(marker));
        // sync writes the file to disk before the library reads it.
        s.sync();
        QCOMPARE(lib::RestartHotsyncManager(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), testsupport::wait_limit_ms);
    }

    // When the folder holds no library, the call throws a RuntimeError numbered 53 instead of
    // returning a code.
    void a_missing_library_raises_file_not_found() {
        QTemporaryDir empty;
        lib::set_folder(empty.path());
        try {
            lib::ListConduits();
            QFAIL("no error");
        } catch (const sys::RuntimeError& e) {
            QCOMPARE(e.number(), 53);
        }
        lib::set_folder({});
        // Once the folder is cleared, the library is loaded on the next call, which succeeds on
        // the empty store.
        QCOMPARE(lib::ListConduits(), 0); // the next call loads it
    }
};

QTEST_MAIN(TestConduitLibrary)
#include "test_conduit_library.moc"
