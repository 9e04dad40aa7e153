// Which shots of a hole stay where a shot number repeats, and where a later
// copy of the round alone entered the hole.
#include "desktop/shell/core/doubled_shots.h"

#include <QtTest>

using doubled_shots::Counts;
using doubled_shots::Hole;
using doubled_shots::Shot;

namespace {

// "1L:400>270" is shot 1, long, 400 before and 270 after; "2P" a putt
// without distances; "-L" a shot without a number. Types: L long, A
// approach, P putt, ? none.
std::vector<Shot> shots_of(const QString& text) {
    std::vector<Shot> shots;
    for (const QString& item : text.split(' ', Qt::SkipEmptyParts)) {
        Shot s;
        const QString head = item.section(':', 0, 0);
        // The text before any ':' is the number and the type letter; a leading '-' leaves the
        // number unset, else all but the last character is read as the number, so "12P" gives 12.
        if (head[0] != '-')
            s.number = head.left(head.size() - 1).toLongLong();
        // The last character's place in "LAP" plus one gives the type: L 1, A 2, P 3; any other
        // letter, such as '?', gives 0 and leaves the type unset.
        const int type = int(QString("LAP").indexOf(head.back())) + 1;
        if (type > 0)
            s.type = type;
        // Everything after the first ':' holds the distances; an item without ':' gives an empty
        // string and leaves both unset.
        const QString distances = item.section(':', 1);
        if (!distances.isEmpty()) {
            // "400>270" gives 400 before and 270 after.
            s.before = distances.section('>', 0, 0).toLongLong();
            s.after = distances.section('>', 1).toLongLong();
        }
        shots.push_back(s);
    }
    return shots;
}

// "1 1 2" is one long shot, one approach and two putts.
Counts counts_of(const QString& text) {
    // Expects exactly three numbers, read in the order long, approach, putt.
    const QStringList n = text.split(' ');
    return {n[0].toLongLong(), n[1].toLongLong(), n[2].toLongLong()};
}

} // namespace

class TestDoubledShots : public QObject {
    Q_OBJECT

private slots:
    // Each row gives "aside" as zero-based positions in the stored order. In "copies one after the
    // other, the longer second", positions 0 to 2 hold L A P (1 1 1, the kept counts) and
    // positions 3 to 7 hold L L A P P (2 1 2), so positions 3 to 7 go aside.
    void shots_set_aside_data() {
        QTest::addColumn<QString>("shots");  // in the order stored
        QTest::addColumn<QString>("kept");   // the kept round's counts, "" for none
        QTest::addColumn<QString>("others"); // other copies' counts, ";" between
        QTest::addColumn<QString>("aside");  // indexes of the shots set aside
        QTest::newRow("one set, round stored once") << "1L 2A 3P"
                                                    << "4 1 2"
                                                    << ""
                                                    << "";
        QTest::newRow("one set, the later copy's alone") << "1L 2A 3A 4P"
                                                         << "4 1 2"
                                                         << "1 2 1"
                                                         << "0 1 2 3";
        QTest::newRow("one set giving the kept counts stays") << "1L 2A 3P"
                                                              << "1 1 1"
                                                              << "1 1 1"
                                                              << "";
        QTest::newRow("one set giving no copy's counts stays") << "1L 2A 3P"
                                                               << "2 1 1"
                                                               << "1 2 1"
                                                               << "";
        QTest::newRow("copies one after the other, the longer second")
            << "1L:400>270 2A:270>140 3P:140>0 1L:400>310 2L:310>220 3A:220>130 4P:130>40 "
               "5P:40>0"
            << "1 1 1"
            << "2 1 2"
            << "3 4 5 6 7";
        QTest::newRow("the same, the later copy's counts kept")
            << "1L:400>270 2A:270>140 3P:140>0 1L:400>310 2L:310>220 3A:220>130 4P:130>40 "
               "5P:40>0"
            << "2 1 2"
            << "1 1 1"
            << "0 1 2";
        // Positions 0, 2 and 4 (L A P) give the kept 1 1 1, and 1, 3, 5, 6 and 7 (L L A P P) give
        // the other copy's 2 1 2, so the split holds without any distances.
        QTest::newRow("shot by shot, the counts tell without distances")
            << "1L 1L 2A 2L 3P 3A 4P 5P"
            << "1 1 1"
            << "2 1 2"
            << "1 3 5 6 7";
        QTest::newRow("shot by shot, the longer copy kept") << "1L 1L 2A 2L 3P 3A 4P 5P"
                                                            << "2 1 2"
                                                            << "1 1 1"
                                                            << "0 2 4";
        // Keeping positions 0, 2, 4 and 5 (L A P P) gives the kept 1 1 2; the rest, 1 and 3 (L P),
        // give 1 0 1.
        QTest::newRow("shot by shot, the first copy longer") << "1L 1L 2A 2P 3P 4P"
                                                             << "1 1 2"
                                                             << "1 0 1"
                                                             << "1 3";
        // The later three (L A P) give the kept 1 1 1, so the first two (L P) go aside even though
        // they were stored first.
        QTest::newRow("shots stored once, the other program's first")
            << "1L:400>310 2P:310>0 1L:400>270 2A:270>140 3P:140>0"
            << "1 1 1"
            << ""
            << "0 1";
        QTest::newRow("both sets give the counts: first stored of each number")
            << "1L 1L 2A 2A 3P 3P"
            << "1 1 1"
            << "1 1 1"
            << "1 3 5";
        // Numbers 1 to 3 repeat and their first stored shots stay; 4P and 5P occur once, so they
        // stay too.
        QTest::newRow("no set gives the counts: first stored of each number")
            << "1L 2A 3P 1L 2L 3A 4P 5P"
            << "3 0 0"
            << ""
            << "3 4 5";
        QTest::newRow("kept counts unknown: first stored of each number") << "2P 1L 1L 2A"
                                                                          << ""
                                                                          << ""
                                                                          << "2 3";
        // Repeated number 0 sets nothing aside.
        QTest::newRow("shots numbered 0 stay") << "0? 0? 1L 2P"
                                               << "1 0 1"
                                               << ""
                                               << "";
        // The unnumbered putt stays; only the second 1L goes aside.
        QTest::newRow("a shot without a number stays") << "1L -P 1L 2P"
                                                       << "1 0 1"
                                                       << ""
                                                       << "2";
    }
    void shots_set_aside() {
        QFETCH(QString, shots);
        QFETCH(QString, kept);
        QFETCH(QString, others);
        QFETCH(QString, aside);
        Hole hole;
        hole.shots = shots_of(shots);
        // An empty "kept" leaves the hole's kept counts unset rather than zero.
        if (!kept.isEmpty())
            hole.kept = counts_of(kept);
        for (const QString& other : others.split(';', Qt::SkipEmptyParts))
            hole.others.push_back(counts_of(other));
        QStringList got;
        // The returned positions are joined with spaces, so an empty result compares equal to "".
        for (size_t i : doubled_shots::shots_set_aside(hole))
            got << QString::number(i);
        QCOMPARE(got.join(' '), aside);
    }

    // However many copies were stored shot by shot, the walk over the ways
    // to split them ends, and keeps one shot of each number.
    void many_copies_end() {
        Hole hole;
        // This gives 12 numbers of 4 copies each, 48 shots in all, stored number by number; the
        // type 1 + (shot + copy) % 3 varies the types across the copies.
        for (int shot = 1; shot <= 12; ++shot)
            for (int copy = 0; copy < 4; ++copy)
                hole.shots.push_back({shot, 1 + (shot + copy) % 3, {}, {}});
        hole.kept = Counts{1, 1, 1};
        // Keeping one shot of each of the 12 numbers sets aside 48 - 12 = 36.
        QCOMPARE(doubled_shots::shots_set_aside(hole).size(), size_t(36));
    }
};

QTEST_MAIN(TestDoubledShots)
#include "test_doubled_shots.moc"
