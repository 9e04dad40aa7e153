#include "tests/desktop/shot_saving_fixture.h"

// The shots a golfer removes, adds, changes or renumbers in detailed entry
// are stored with their hole's counts at the round's save, in one
// transaction, or given up with them when the golfer leaves without saving:
// whatever way the golfer goes, the round's shots and its counts agree.
// Failed saves are in test_shot_saving_failures.
class TestShotSaving : public QObject, public ShotSavingFixture {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void every_way_out_leaves_shots_and_counts_agreeing_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("way_out");
        QTest::addColumn<QString>("stored");
        for (const Change& c : changes) {
            const auto row = [&](const char* way_out, const QString& stored) {
                QTest::addRow("%s; %s", c.name, way_out) << c.name << way_out << stored;
            };
            row("Cancel, No", before);
            row("Cancel, Yes", c.stored);
            row("OK", c.stored);
            row("quick entry, Cancel, No", before);
            row("hole change, Cancel, No", c.stored);
        }
    }
    void every_way_out_leaves_shots_and_counts_agreeing() {
        QFETCH(QString, change);
        QFETCH(QString, way_out);
        QFETCH(QString, stored);
        RoundEntryForm& w = open_three_shot_hole();
        make(w, change);
        // Nothing is stored before the round's save.
        QCOMPARE(stored_hole(), QString(before));
        if (way_out.startsWith("quick entry")) {
            QVERIFY(w.TabStrip2->select_tab(1));
        } else if (way_out.startsWith("hole change")) {
            QVERIFY(w.TabStrip1->select_tab(2));
            QCOMPARE(stored_hole(), stored);
        }
        if (way_out == "OK") {
            w.Command1[4]->click();
        } else {
            ui::seam::set_next_answer(way_out.endsWith("Yes") ? ui::Answer::Yes : ui::Answer::No);
            w.Command1[2]->click();
        }
        QVERIFY2(!w.is_loaded(), qPrintable(ui::seam::shown().join(" / ")));
        QCOMPARE(ui::seam::unanswered(), QStringList());
        QCOMPARE(stored_hole(), stored);
    }

    // A shot change and nothing else still asks before Cancel gives it up:
    // the boxes hold nothing unsaved, so the shot change alone asks.
    void cancel_asks_before_giving_up_a_shot_change() {
        RoundEntryForm& w = open_three_shot_hole();
        go_to_shot(1);
        w.ms1[8]->trigger(); // another iron for the approach: no count changes
        w.needSave = false;
        ui::seam::set_next_answer(ui::Answer::Yes);
        w.Command1[2]->click();
        QVERIFY2(!w.is_loaded(), qPrintable(ui::seam::shown().join(" / ")));
        QCOMPARE(ui::seam::unanswered(), QStringList());
        QVERIFY(ui::seam::shown().contains("Do you want to save your changes prior to exit?"));
        QCOMPARE(rows(QString("SELECT stickval FROM Stat_rounds WHERE shot = 2")).value(0),
                 QVariantList{8});
    }

    // Another program changed the hole's shots after they were read: the
    // save stores nothing and says so; the hole then shows the stored shots
    // and their counts, and the next OK stores them, agreeing.
    void shots_changed_by_another_program_data() {
        QTest::addColumn<QString>("other_program");
        QTest::addColumn<QString>("left");   // by the other program
        QTest::addColumn<QString>("stored"); // by the next OK
        QTest::addColumn<bool>("by_hole_change");
        for (bool by_hole_change : {false, true}) {
            const char* way = by_hole_change ? "hole change" : "OK";
            QTest::addRow("approach removed; %s", way) << "DELETE FROM Stat_rounds WHERE shot = 2"
                                                       << "1:1 3:3 | 1 1 1"
                                                       << "1:1 2:3 | 1 0 1" << by_hole_change;
            QTest::addRow("approach made a putt; %s", way)
                << "UPDATE Stat_rounds SET shot_type_value = 3 WHERE shot = 2"
                << "1:1 2:3 3:3 | 1 1 1"
                << "1:1 2:3 3:3 | 1 0 2" << by_hole_change;
        }
    }
    void shots_changed_by_another_program() {
        QFETCH(QString, other_program);
        QFETCH(QString, left);
        QFETCH(QString, stored);
        QFETCH(bool, by_hole_change);
        RoundEntryForm& w = open_three_shot_hole();
        make(w, "the approach made a long shot");
        seed(other_program);
        if (by_hole_change) {
            QVERIFY(!w.TabStrip1->select_tab(2));
            QCOMPARE(w.cmb_holes->currentIndex(), 0);
        } else {
            w.Command1[4]->click();
        }
        QVERIFY(w.is_loaded());
        QVERIFY2(ui::seam::last_shown().startsWith(
                     "Another program changed the shots of hole 1 of this round"),
                 qPrintable(ui::seam::last_shown()));
        QCOMPARE(stored_hole(), left);
        QCOMPARE(w.details->bound_model()->rowCount(), left.count(':'));
        ui::seam::clear();
        w.Command1[4]->click();
        QVERIFY2(!w.is_loaded(), qPrintable(ui::seam::shown().join(" / ")));
        QCOMPARE(stored_hole(), stored);
    }
};

QTEST_MAIN(TestShotSaving)
#include "test_shot_saving.moc"
