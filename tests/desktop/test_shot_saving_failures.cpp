#include "tests/desktop/shot_saving_fixture.h"

// A round's save that fails at any of its writes stores nothing of the
// hole's shots and counts: they agree whatever write fails.
class TestShotSavingFailures : public QObject, public ShotSavingFixture {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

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

QTEST_MAIN(TestShotSavingFailures)
#include "test_shot_saving_failures.moc"
