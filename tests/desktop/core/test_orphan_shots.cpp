/*
 * Tests orphan_shots::purge on a fresh TeeSync database. Each row stores round keys in games and
 * shots in Stat_rounds, then runs the purge with a callback that records each key it reports. It
 * compares the reported keys, the returned keys, the shots left, the round count and the closed
 * recordsets. init opens a fresh database and cleanup resets the shared data environment before
 * the next run.
 */
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/orphan_shots.h"
#include "platform/data/data_error.h"
#include "tests/desktop/core/fresh_teesync.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>
#include <memory>

// The orphan-shot purge without a window: the keys come as they are found,
// their shots go in one transaction, and a refused delete keeps every shot.
class TestOrphanShots : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TeeSyncDatabase> db;

    static DataEnvironment& env() { return DataEnvironment1(); }
    // purge works on the shared connection and the games and Stat_rounds recordsets, and both must
    // be closed after it.
    static orphan_shots::PurgeRows rows() {
        return {env().Connection1, env().rsgames, env().rsStat_rounds};
    }
    // Shots come back as "date/hole", ordered by date then hole, in the same form store takes.
    static QStringList stored_shots() {
        QStringList keys;
        for (const auto& row :
             env().Connection1.query("select date, hole from Stat_rounds order by date, hole"))
            keys << row.value(0).toString() + "/" + row.value(1).toString();
        return keys;
    }
    // Rounds by key; shots as "key/hole".
    static void store(const QStringList& rounds, const QStringList& shots) {
        // Keys go in as bound parameters, so the key with a quote needs no escaping here. The hole
        // is the text after the first '/'.
        for (const QString& key : rounds)
            env().Connection1.execute("insert into games (date) values (?)", {key});
        for (const QString& shot : shots)
            env().Connection1.execute("insert into Stat_rounds (date, hole) values (?, ?)",
                                      {shot.section('/', 0, 0), shot.section('/', 1).toInt()});
    }

private slots:
    void init() { testsupport::open_fresh_teesync(db); }
    void cleanup() { reset_DataEnvironment1(); }

    void purges_the_orphans_data() {
        QTest::addColumn<QStringList>("rounds");
        QTest::addColumn<QStringList>("shots");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QStringList>("left");
        const QStringList kept{"20260601080000/1", "20260601080000/2"};
        QTest::newRow("no orphan")
            << QStringList{"20260601080000"} << kept << QStringList{} << kept;
        // The two orphan rounds, with two shots each, are reported once each and in key order,
        // though their shots were stored out of that order.
        QTest::newRow("two removed rounds on several holes, in key order")
            << QStringList{"20260601080000"}
            << kept + QStringList{"20260702000000/3", "20260101000000/2", "20260702000000/1",
                                  "20260101000000/1"}
            << QStringList{"20260101000000", "20260702000000"} << kept;
        // With no round stored every shot is an orphan: the key is reported and no shot is left.
        QTest::newRow("no round at all")
            << QStringList{} << kept << QStringList{"20260601080000"} << QStringList{};
        QTest::newRow("a quote in a key")
            << QStringList{"20260601080000"} << kept + QStringList{"2026'01/1"}
            << QStringList{"2026'01"} << kept;
    }
    void purges_the_orphans() {
        QFETCH(QStringList, rounds);
        QFETCH(QStringList, shots);
        QFETCH(QStringList, found);
        QFETCH(QStringList, left);
        store(rounds, shots);
        QStringList told;
        const QStringList keys =
            orphan_shots::purge(rows(), [&told](const QString& key) { told << key; });
        QCOMPARE(told, found);
        QCOMPARE(keys, found);
        QCOMPARE(stored_shots(), left);
        QVERIFY(!env().rsgames.is_open() && !env().rsStat_rounds.is_open());
        // Round rows are untouched; only shots are deleted.
        QCOMPARE(env().Connection1.query("select count(*) from games").value(0).value(0).toInt(),
                 rounds.size());
    }

    // The second orphan round's shots may not go: the first one's stay too,
    // the failure is raised, and both recordsets are closed.
    void a_refused_delete_keeps_every_shot() {
        store({"20260601080000"},
              {"20260601080000/1", "20260101000000/1", "20260101000000/2", "20260702000000/1"});
        const QStringList before = stored_shots();
        // A temporary trigger aborts deletes of the second orphan round's shots only. It is
        // dropped right after the purge.
        env().Connection1.execute("create temp trigger keep_second before delete on "
                                  "main.Stat_rounds when old.date = '20260702000000' begin "
                                  "select raise(abort, 'second round kept'); end");
        QStringList told;
        QVERIFY_THROWS_EXCEPTION(
            data::DataError,
            orphan_shots::purge(rows(), [&told](const QString& key) { told << key; }));
        env().Connection1.execute("drop trigger temp.keep_second");
        // Both keys are reported even though the second delete failed, and the first orphan
        // round's shots are still stored as well.
        QCOMPARE(told, (QStringList{"20260101000000", "20260702000000"}));
        QCOMPARE(stored_shots(), before);
        QVERIFY(!env().rsgames.is_open() && !env().rsStat_rounds.is_open());
    }
};

QTEST_MAIN(TestOrphanShots)
#include "test_orphan_shots.moc"
