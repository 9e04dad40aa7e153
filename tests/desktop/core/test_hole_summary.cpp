/*
 * Checks summarise_hole_shots on the shot fixture. Each row stores shots for one hole and takes
 * that hole's view and narrowed recordset. It then compares the returned counts, the six
 * putt-distance columns written into the games2 recordset, and the f values stored back on the
 * shots. init starts and cleanup stops the fixture database around each run. The skipped cases
 * check that a default shot, or a recordset not holding the shown hole's query, yields no counts
 * and writes nothing.
 */
#include "desktop/rounds/core/hole_summary.h"
#include "tests/desktop/core/shot_fixture.h"

#include <QtTest>

using shot_fixture::ShotDatabase;

namespace {

// "shots missed sand zero fairway | pen0..4 | type0..3 | detailed"
QString counts(const hole_summary::HoleSummary& s) {
    QStringList pen, types;
    for (int v : s.penalties)
        pen << QString::number(v);
    for (int v : s.types)
        types << QString::number(v);
    return QStringLiteral("%1 %2 %3 %4 %5 | %6 | %7 | %8")
        .arg(s.shots)
        .arg(s.missed)
        .arg(s.sand_trap)
        .arg(s.distance_zero)
        .arg(s.fairway)
        .arg(pen.join(' '), types.join(' '), s.isdetailed ? "detailed" : "quick");
}

// The six games2 columns from first on.
QList<int> putt_block(int first) {
    auto& g = ShotDatabase::env().rsgames2;
    QList<int> block;
    for (int c = first; c < first + 6; ++c)
        block << g.field(c).toInt();
    return block;
}

} // namespace

class TestHoleSummary : public QObject {
    Q_OBJECT
    ShotDatabase db;

private slots:
    void init() { db.start(); }
    void cleanup() { db.stop(); }

    void summary_data() {
        QTest::addColumn<int>("hole");
        QTest::addColumn<int>("first"); // games2 column of the hole's start distance
        QTest::addColumn<QStringList>("shots");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QList<int>>("block");
        QTest::addColumn<QStringList>("fairvals");
        // Each hole's block starts six columns after the previous one, at 93 + 6 × (hole - 1):
        // hole 2 is at 99 and hole 18 at 195.
        QTest::newRow("no shot") << 1 << 93 << QStringList{}
                                 << "0 0 0 0 0 | 0 0 0 0 0 | 0 0 0 0 | quick"
                                 << QList<int>{0, 0, 0, 0, 0, 0} << QStringList{};
        // The type-2 shot's 20 opens the block, the putts' 4 and 1 follow, and the remaining
        // cells, 99 before, read 0. The third shot's f=1 is stored back as 0, and the t values 1,
        // 2, 3, 3, 3 give the type counts 0 1 1 3.
        QTest::newRow("three putts from 20 feet leaving 4 and 1")
            << 2 << 99
            << QStringList{"sv=1 t=1 a=150 f=1", "sv=8 t=2 a=20 f=2 ts", "sv=14 t=3 a=4 f=1",
                           "sv=14 t=3 a=1", "sv=14 t=3 a=0"}
            << "5 0 1 0 1 | 5 0 0 0 0 | 0 1 1 3 | detailed" << QList<int>{20, 4, 1, 0, 0, 0}
            << QStringList{"f=1", "f=2", "f=0", "f=0", "f=0"};
        QTest::newRow("one putt from 12 feet")
            << 7 << 129 << QStringList{"sv=9 t=2 a=12", "sv=14 t=3 a=0"}
            << "2 0 0 0 0 | 2 0 0 0 0 | 0 0 1 1 | detailed" << QList<int>{12, 0, 0, 0, 0, 0}
            << QStringList{"f=0", "f=0"};
        // Only six columns exist: 40 and five after-distances fill them, and the final putt's 0
        // has no place.
        QTest::newRow("six putts keep five distances, the last dropped")
            << 18 << 195
            << QStringList{"sv=9 t=2 a=40", "sv=14 t=3 a=20", "sv=14 t=3 a=10", "sv=14 t=3 a=6",
                           "sv=14 t=3 a=3", "sv=14 t=3 a=1",  "sv=14 t=3 a=0"}
            << "7 0 0 0 0 | 7 0 0 0 0 | 0 0 1 6 | detailed" << QList<int>{40, 20, 10, 6, 3, 1}
            << QStringList{"f=0", "f=0", "f=0", "f=0", "f=0", "f=0", "f=0"};
        QTest::newRow("chip-in: no putt data, the approach is a fairway shot")
            << 3 << 105 << QStringList{"sv=1 t=1 a=100 f=2", "sv=9 t=2 a=0 f=1"}
            << "2 0 0 0 1 | 2 0 0 0 0 | 0 1 1 0 | detailed" << QList<int>{0, 0, 0, 0, 0, 0}
            << QStringList{"f=2", "f=1"};
        // The p values 1, 4, 4, 2 and one absent give the penalty counts 1 1 1 0 2, with the
        // absent one counted under 0. The two m flags, one ts and one dz line up with missed 2,
        // sand 1 and zero 1.
        QTest::newRow("penalties, flags and a zero end mark")
            << 4 << 111
            << QStringList{"sv=1 t=1 a=200 p=1 m", "sv=1 t=1 a=190 p=4 dz", "sv=3 t=1 a=8 p=4 m ts",
                           "sv=14 t=3 a=0 p=2", "sv=14 t=3 a=0"}
            << "5 2 1 1 0 | 1 1 1 0 2 | 0 3 0 2 | detailed" << QList<int>{8, 0, 0, 0, 0, 0}
            << QStringList{"f=0", "f=0", "f=0", "f=0", "f=0"};
        // 2.5 is written as 2 and 3.5 as 4, each going to its even neighbour.
        QTest::newRow("rounding halves to even")
            << 5 << 117 << QStringList{"sv=9 t=2 a=2.5", "sv=14 t=3 a=3.5", "sv=14 t=3 a=0"}
            << "3 0 0 0 0 | 3 0 0 0 0 | 0 0 1 2 | detailed" << QList<int>{2, 4, 0, 0, 0, 0}
            << QStringList{"f=0", "f=0", "f=0"};
        // t=0 shots count under type 0 and keep the summary quick, yet the f=1 is still kept and
        // counted as a fairway.
        QTest::newRow("shots without type are not detailed")
            << 6 << 123 << QStringList{"sv=1 t=0 a=100 f=1", "sv=1 t=0 a=50"}
            << "2 0 0 0 1 | 2 0 0 0 0 | 2 0 0 0 | quick" << QList<int>{0, 0, 0, 0, 0, 0}
            << QStringList{"f=1", "f=0"};
    }
    void summary() {
        QFETCH(int, hole);
        QFETCH(int, first);
        QFETCH(QStringList, shots);
        QFETCH(QString, counts);
        QFETCH(QList<int>, block);
        QFETCH(QStringList, fairvals);
        // Something to overwrite in the block.
        auto& g = ShotDatabase::env().rsgames2;
        // 99 fills the block and one column on each side. Zeros written into the block then show
        // up, and any write beside it breaks the checks on the two outer columns.
        for (int c = first - 1; c <= first + 6; ++c)
            g.set_field(c, 99);
        ShotDatabase::add_shots(hole, shots);
        const auto view = ShotDatabase::view(hole);
        auto& rs = ShotDatabase::narrowed(view);

        const auto s = hole_summary::summarise_hole_shots(rs, g, view);
        QVERIFY(s.counted);
        QCOMPARE(::counts(s), counts);
        QCOMPARE(putt_block(first), block);
        // The columns on either side of the block are untouched.
        QCOMPARE(g.field(first - 1).toInt(), 99);
        QCOMPARE(g.field(first + 6).toInt(), 99);
        QCOMPARE(ShotDatabase::stored(hole, "f"), fairvals);
    }

    // Neither an untouched default shot nor a recordset on something else
    // than the hole shown gives counts or putt data.
    void skipped_data() {
        QTest::addColumn<QString>("command"); // empty: the hole query of hole 2
        QTest::addColumn<QStringList>("shots");
        QTest::newRow("untouched default shot") << "" << QStringList{"a=null f=1 b=350 v=350"};
        QTest::newRow("whole table")
            << "select * from Stat_rounds" << QStringList{"sv=14 t=3 a=0 f=1"};
        QTest::newRow("another hole") << shot_rules::hole_query(shot_fixture::round_key, 3)
                                      << QStringList{"sv=14 t=3 a=0 f=1"};
    }
    void skipped() {
        QFETCH(QString, command);
        QFETCH(QStringList, shots);
        // Both holes get the shots, so the recordset has rows whichever query it runs.
        ShotDatabase::add_shots(2, shots);
        ShotDatabase::add_shots(3, shots);
        auto& g = ShotDatabase::env().rsgames2;
        // 77 marks hole 2's start-distance column. It must still read 77 afterwards, showing
        // nothing was written to games2.
        g.set_field(99, 77); // hole 2's start distance
        const auto view = ShotDatabase::view(2);
        auto& rs = ShotDatabase::narrowed(view);
        // An empty command keeps the narrowed recordset on hole 2's query. Otherwise the recordset
        // is reopened on the whole table or on hole 3.
        if (!command.isEmpty()) {
            rs.close();
            rs.set_command_text(command);
            rs.open();
        }
        const auto s = hole_summary::summarise_hole_shots(rs, g, view);
        QVERIFY(!s.counted);
        QCOMPARE(s.shots, 0);
        QCOMPARE(s.fairway, 0);
        QCOMPARE(g.field(99).toInt(), 77);
        // No field of the recordset was set, so no f value is waiting to be stored.
        QVERIFY(!rs.has_pending_changes());
    }
};

QTEST_MAIN(TestHoleSummary)
#include "test_hole_summary.moc"
