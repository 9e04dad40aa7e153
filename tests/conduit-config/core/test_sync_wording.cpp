/*
 * Checks the sentence that wizard_logic::sync_type_sentence gives for each sync type code, with
 * the table name "Orders". The sentences are compared word for word, including their spelling.
 */
#include "conduit-config/core/wizard_logic.h"

#include <QtTest>

// The editor's sentence for each sync type, without a window.
class TestSyncWording : public QObject {
    Q_OBJECT
private slots:
    void sentence_of_each_type_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sentence");
        // Only codes 0, 1, 4 and 5 put the table name into the sentence; the two append types name
        // no table.
        QTest::newRow("Do Nothing") << 0
                                    << "Table Orders will not participate in syncrhonization. "
                                       "No data will be modified.";
        QTest::newRow("Two-way")
            << 1
            << "Table Orders will be synchronized. If Palm and PC records have matching keys, a "
               "modified Palm record wins. Otherwise, a modified PC record wins.";
        QTest::newRow("PC appends to Palm")
            << 2
            << "Records that exist only on the PC will be copied to the Palm. No records will "
               "be copied from the Palm to the PC.";
        QTest::newRow("Palm appends to PC")
            << 3
            << "Records that exist only on the Palm will be copied to the PC. No records will "
               "be copied from the PC to the Palm.";
        QTest::newRow("PC replaces Palm")
            << 4
            << "The Palm database will be become a mirror image of PC table Orders. Palm "
               "records in database Orders will be not be preserved.";
        QTest::newRow("Palm replaces PC")
            << 5
            << "The PC table will be become a mirror image of Palm database Orders. Records in "
               "PC table Orders will be not be preserved.";
        // A code outside 0 to 5, whether -1 for no choice or 6, gives an empty sentence.
        QTest::newRow("none chosen") << -1 << "";
        QTest::newRow("unknown code") << 6 << "";
    }
    void sentence_of_each_type() {
        QFETCH(int, code);
        QFETCH(QString, sentence);
        QCOMPARE(wizard_logic::sync_type_sentence(code, "Orders"), sentence);
    }
};

QTEST_MAIN(TestSyncWording)
#include "test_sync_wording.moc"
