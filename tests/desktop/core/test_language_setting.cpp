#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/language_setting.h"
#include "platform/data/data_error.h"
#include "tests/desktop/core/fresh_teesync.h"
#include "tests/support/failing_write.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>
#include <memory>

using testsupport::FailingWrite;
using testsupport::WriteFault;

// The interface language stored in encryp, without a window: the chooser's
// store on the open row, and the switch that opens and closes the row.
class TestLanguageSetting : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TeeSyncDatabase> db;

    static DataEnvironment& env() { return DataEnvironment1(); }
    static QVariant stored() {
        return env().Connection1.query("select language from encryp").value(0).value(0);
    }
    // The chooser's store (on the row start-up left open) or the switch.
    static void store(bool through_switch, bool french) {
        if (through_switch) {
            language_setting::switch_language(env().rsencryp, french);
            return;
        }
        if (!env().rsencryp.is_open())
            env().rsencryp.open();
        language_setting::store_language(env().rsencryp, french);
    }

private slots:
    void init() { testsupport::open_fresh_teesync(db); }
    void cleanup() { reset_DataEnvironment1(); }

    void stores_the_language_data() {
        QTest::addColumn<bool>("through_switch");
        QTest::addColumn<bool>("french");
        QTest::addColumn<int>("value");
        QTest::newRow("chooser, French") << false << true << 1;
        QTest::newRow("chooser, English") << false << false << 2;
        QTest::newRow("switch, French") << true << true << 1;
        QTest::newRow("switch, English") << true << false << 2;
    }
    void stores_the_language() {
        QFETCH(bool, through_switch);
        QFETCH(bool, french);
        QFETCH(int, value);
        store(through_switch, french);
        QCOMPARE(stored().toInt(), value);
        QCOMPARE(env().rsencryp.is_open(), !through_switch);
        // The other language after it: the row is written again, not added.
        store(through_switch, !french);
        QCOMPARE(stored().toInt(), 3 - value);
        QCOMPARE(env().Connection1.query("select count(*) from encryp").value(0).value(0).toInt(),
                 1);
    }

    // A refused store raises, leaves the stored value and nothing pending:
    // the row reads as stored, and once the database takes writes again the
    // next store goes through.
    void a_refused_store_is_told_data() {
        QTest::addColumn<bool>("through_switch");
        QTest::addColumn<WriteFault>("fault");
        QTest::newRow("chooser, refusing trigger") << false << WriteFault::RefusingTrigger;
        QTest::newRow("chooser, read-only") << false << WriteFault::ReadOnly;
        QTest::newRow("switch, refusing trigger") << true << WriteFault::RefusingTrigger;
        QTest::newRow("switch, read-only") << true << WriteFault::ReadOnly;
    }
    void a_refused_store_is_told() {
        QFETCH(bool, through_switch);
        QFETCH(WriteFault, fault);
        {
            FailingWrite failing(env().Connection1, fault, "encryp", "c0");
            QVERIFY_THROWS_EXCEPTION(data::DataError, store(through_switch, false));
            QCOMPARE(stored().toInt(), 0);
            QCOMPARE(env().rsencryp.is_open(), !through_switch);
            if (!through_switch) {
                QVERIFY(!env().rsencryp.has_pending_changes());
                QCOMPARE(env().rsencryp.field(language_setting::language_column).toInt(), 0);
            }
        }
        store(through_switch, false);
        QCOMPARE(stored().toInt(), 2);
    }
};

QTEST_MAIN(TestLanguageSetting)
#include "test_language_setting.moc"
