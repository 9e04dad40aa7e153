#include "tests/desktop/new_round_fixture.h"

#include <QAction>

// The shots a golfer removes, adds, changes or renumbers in detailed entry
// are stored with their hole's counts at the round's save, in one
// transaction, or given up with them when the golfer leaves without saving:
// whatever way the golfer goes, and wherever a write fails, the round's
// shots and its counts agree.
class TestShotSaving : public QObject, public NewRoundFixture {
    Q_OBJECT

    static constexpr const char* key = "20240203070500";

    // Hole 1 as first stored: a long shot, an approach and a putt.
    static constexpr const char* before = "1:1 2:2 3:3 | 1 1 1";

    // A stored round whose hole 1 is a long shot, an approach and a putt,
    // opened in the round-entry window on its detailed entry.
    RoundEntryForm& open_three_shot_hole() {
        seed(QString("INSERT INTO games (date, course_name, CODEF, hole_long_count_1, "
                     "hole_approach_count_1, hole_putt_count_1) VALUES "
                     "('%1', 'Le Mirage', 'LE MIRAGE-2', 1, 1, 1);"
                     "INSERT INTO games2 (date, conditionM, PARTNERS, temperature, FC) VALUES "
                     "('%1', 0, '', 18, 'LE MIRAGE-2');"
                     "INSERT INTO cost (date) VALUES ('%1');"
                     "INSERT INTO Stat_rounds (date, hole, shot, stickval, stick, shot_type_value, "
                     "before, after, unit) VALUES "
                     "('%1', 1, 1, 1, 'Bois 1', 1, 301, 100, 'Yards'), "
                     "('%1', 1, 2, 9, 'Fer 9', 2, 100, 5, 'Feets'), "
                     "('%1', 1, 3, 14, 'Pu', 3, 5, 0, 'Feets');")
                 .arg(key));
        RoundEntryForm& w = testsupport::open_stored_round(key);
        w.show();
        [&] { QVERIFY(w.TabStrip2->select_tab(2)); }();
        return w;
    }

    // The grid's row (0-based) made current.
    static void go_to_shot(int row) {
        data::Recordset& shots = DataEnvironment1().rsStat_rounds;
        shots.move_first();
        shots.move(row);
    }

    // A change the golfer makes to hole 1 in detailed entry, and the hole
    // as the save stores it then.
    struct Change {
        const char* name;
        const char* stored;
    };
    static constexpr Change changes[] = {
        {"the approach removed", "1:1 2:3 | 1 0 1"},
        {"the drive removed, the rest renumbered", "1:2 2:3 | 0 1 1"},
        {"a second putt added", "1:1 2:2 3:3 4:3 | 1 1 2"},
        {"the approach made a long shot", "1:1 2:1 3:3 | 2 0 1"},
    };

    static void make(RoundEntryForm& w, const QString& change) {
        if (change == "the approach removed") {
            go_to_shot(1);
            w.CommandSup->click();
        } else if (change == "the drive removed, the rest renumbered") {
            go_to_shot(0);
            w.CommandSup->click();
        } else if (change == "a second putt added") {
            go_to_shot(2);
            testsupport::type_distance(w, "2"); // the next putt comes by itself
            QCOMPARE(w.details->bound_model()->rowCount(), 4);
        } else if (change == "the approach made a long shot") {
            go_to_shot(1);
            w.mshots[1]->trigger();
        } else {
            QFAIL(qPrintable("unknown change " + change));
        }
    }

    // Hole 1 as stored: each shot as "number:type" in shot order, then its
    // counts (long, approach, putts).
    QString stored_hole() {
        QStringList shots;
        for (const QVariantList& r :
             rows(QString("SELECT shot, shot_type_value FROM Stat_rounds WHERE date = '%1' AND "
                          "hole = 1 ORDER BY shot, rowid")
                      .arg(key)))
            shots << r.value(0).toString() + ':' + r.value(1).toString();
        const QVariantList counts =
            rows("SELECT hole_long_count_1, hole_approach_count_1, hole_putt_count_1 FROM games")
                .value(0);
        return shots.join(' ') + " | " + counts.value(0).toString() + ' ' +
               counts.value(1).toString() + ' ' + counts.value(2).toString();
    }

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

    // A save that fails at any of its writes stores nothing of the hole: its
    // shots and counts stay as they were, the window open on the hole with
    // the changes shown; the next save stores them all.
    void a_failed_save_stores_nothing_of_the_hole_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<testsupport::WriteFault>("fault");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("by_hole_change");
        using testsupport::WriteFault;
        const std::tuple<const char*, WriteFault, const char*> faults[] = {
            {"shots refused", WriteFault::RefusingTrigger, "Stat_rounds"},
            {"counts refused after the shots", WriteFault::RefusingTrigger, "games"},
            {"read-only database", WriteFault::ReadOnly, "games"},
        };
        for (const Change& c : changes)
            for (const auto& [name, fault, table] : faults)
                for (bool by_hole_change : {false, true})
                    QTest::addRow("%s; %s; %s", c.name, name, by_hole_change ? "hole change" : "OK")
                        << c.name << c.stored << fault << table << by_hole_change;
    }
    void a_failed_save_stores_nothing_of_the_hole() {
        QFETCH(QString, change);
        QFETCH(QString, stored);
        QFETCH(testsupport::WriteFault, fault);
        QFETCH(QString, table);
        QFETCH(bool, by_hole_change);
        RoundEntryForm& w = open_three_shot_hole();
        make(w, change);
        const int rows_shown = w.details->bound_model()->rowCount();
        {
            testsupport::FailingWrite failing(DataEnvironment1().Connection1, fault, table);
            if (by_hole_change) {
                QVERIFY(!w.TabStrip1->select_tab(2));
                QCOMPARE(w.TabStrip1->selected_tab(), 1);
                QCOMPARE(w.cmb_holes->currentIndex(), 0);
            } else {
                w.Command1[4]->click();
            }
            QVERIFY(w.is_loaded());
            QVERIFY2(ui::seam::last_shown().contains(failing.driver_text()),
                     qPrintable(ui::seam::last_shown()));
            QCOMPARE(stored_hole(), QString(before));
            failing.lift();
        }
        ui::seam::clear();
        if (by_hole_change) {
            QCOMPARE(w.details->bound_model()->rowCount(), rows_shown);
            QVERIFY(w.TabStrip1->select_tab(2));
            QCOMPARE(stored_hole(), stored);
        }
        w.Command1[4]->click();
        QVERIFY2(!w.is_loaded(), qPrintable(ui::seam::shown().join(" / ")));
        QCOMPARE(stored_hole(), stored);
    }
};

QTEST_MAIN(TestShotSaving)
#include "test_shot_saving.moc"
