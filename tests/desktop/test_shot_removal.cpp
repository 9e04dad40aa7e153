#include "tests/desktop/new_round_fixture.h"

#include <QAction>

// A shot removed in detailed entry is stored with its hole's counts at the
// round's save, in one transaction, or given up with them when the golfer
// leaves without saving: whatever way the golfer goes, and wherever a write
// fails, the round's shots and its counts agree.
class TestShotRemoval : public QObject, public NewRoundFixture {
    Q_OBJECT

    static constexpr const char* key = "20240203070500";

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
        Main_module::round_dates = {key};
        Main_module::round_count = 1;
        RoundEntryForm& w = testsupport::open_stored_round(key);
        w.show();
        [&] { QVERIFY(w.TabStrip2->select_tab(2)); }();
        return w;
    }

    // The approach removed: the grid's second row, then Remove Shot.
    static void remove_the_approach(RoundEntryForm& w) {
        DataEnvironment1().rsStat_rounds.move_first();
        DataEnvironment1().rsStat_rounds.move_next();
        w.CommandSup->click();
        QCOMPARE(w.details->bound_model()->rowCount(), 2);
    }

    // Hole 1 as stored: the shot types of its shots, then its counts.
    QString stored_hole() {
        QStringList types;
        for (const QVariantList& r :
             rows(QString("SELECT shot_type_value FROM Stat_rounds WHERE date = '%1' AND hole = 1 "
                          "ORDER BY shot_type_value")
                      .arg(key)))
            types << r.value(0).toString();
        const QVariantList counts =
            rows("SELECT hole_long_count_1, hole_approach_count_1, hole_putt_count_1 FROM games")
                .value(0);
        return types.join(' ') + " | " + counts.value(0).toString() + ' ' +
               counts.value(1).toString() + ' ' + counts.value(2).toString();
    }

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void every_way_out_leaves_shots_and_counts_agreeing_data() {
        QTest::addColumn<QString>("way_out");
        QTest::addColumn<QString>("stored");
        const QString before = "1 2 3 | 1 1 1", after = "1 3 | 1 0 1";
        QTest::newRow("Cancel, No") << "Cancel, No" << before;
        QTest::newRow("Cancel, Yes") << "Cancel, Yes" << after;
        QTest::newRow("OK") << "OK" << after;
        QTest::newRow("quick entry, then Cancel, No") << "quick entry, Cancel, No" << before;
        QTest::newRow("hole change, then Cancel, No") << "hole change, Cancel, No" << after;
    }
    void every_way_out_leaves_shots_and_counts_agreeing() {
        QFETCH(QString, way_out);
        QFETCH(QString, stored);
        RoundEntryForm& w = open_three_shot_hole();
        remove_the_approach(w);
        // Nothing is stored before the round's save.
        QCOMPARE(stored_hole(), QString("1 2 3 | 1 1 1"));
        if (way_out.startsWith("quick entry")) {
            QVERIFY(w.TabStrip2->select_tab(1));
            QCOMPARE(w.text_qix[1]->text(), QString("0"));
        } else if (way_out.startsWith("hole change")) {
            QVERIFY(w.TabStrip1->select_tab(2));
        }
        if (way_out == "OK") {
            w.Command1[4]->click();
        } else {
            ui::seam::set_next_answer(way_out.endsWith("Yes") ? ui::Answer::Yes : ui::Answer::No);
            w.Command1[2]->click();
        }
        QVERIFY2(!w.is_loaded(), qPrintable(ui::seam::shown().join(" / ")));
        QCOMPARE(stored_hole(), stored);
    }

    // A save that the database refuses stores neither the removal nor the
    // counts: the hole stays as it was, the window open; the next save
    // stores both.
    void a_refused_save_stores_neither_the_removal_nor_the_counts_data() {
        QTest::addColumn<testsupport::WriteFault>("fault");
        QTest::newRow("refusing trigger") << testsupport::WriteFault::RefusingTrigger;
        QTest::newRow("read-only database") << testsupport::WriteFault::ReadOnly;
    }
    void a_refused_save_stores_neither_the_removal_nor_the_counts() {
        QFETCH(testsupport::WriteFault, fault);
        RoundEntryForm& w = open_three_shot_hole();
        remove_the_approach(w);
        {
            testsupport::FailingWrite failing(DataEnvironment1().Connection1, fault, "games");
            w.Command1[4]->click();
            QVERIFY(w.is_loaded());
            QVERIFY2(ui::seam::last_shown().contains(failing.driver_text()),
                     qPrintable(ui::seam::last_shown()));
            QCOMPARE(stored_hole(), QString("1 2 3 | 1 1 1"));
            failing.lift();
        }
        ui::seam::clear();
        w.Command1[4]->click();
        QVERIFY2(!w.is_loaded(), qPrintable(ui::seam::shown().join(" / ")));
        QCOMPARE(stored_hole(), QString("1 3 | 1 0 1"));
    }
};

QTEST_MAIN(TestShotRemoval)
#include "test_shot_removal.moc"
