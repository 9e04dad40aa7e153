/*
 * Each test works the round-entry window and then reads back the games, games2, cost and
 * Stat_rounds tables with rows() or stored_rows(). run_new_round opens a new round in the chosen
 * language and runs the given lambda on its window, and enter_hole types one hole's counts.
 * ui::seam records every message shown and answers questions from a queue, so each test calls
 * set_next_answer before the click that asks. FailingWrite makes writes to one table fail until
 * lift() is called, or until it goes out of scope at the end of the lambda.
 */
#include "tests/desktop/new_round_fixture.h"

// What a round stores and when: a whole round, leaving with or without
// saving, a save the database refuses and a key another program took.
class TestRoundSaving : public QObject, public NewRoundFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and every data row, and cleanup after each, so
    // each row gets its own start and stop of the fixture.
    void init() { start(); }
    void cleanup() { stop(); }

    // The expected confirmation differs by language, and each row compares its own text exactly.
    void a_round_of_eighteen_holes_is_stored_where_it_belongs_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("saved");
        QTest::newRow("French") << true << "Les modifications sont enregistrée";
        QTest::newRow("English") << false << "Changes have been saved";
    }
    void a_round_of_eighteen_holes_is_stored_where_it_belongs() {
        QFETCH(bool, french);
        QFETCH(QString, saved);
        // Totals are read inside the lambda while the window is still open and compared after it
        // closes, so a failed comparison cannot leave the window open.
        QString totals;
        run_new_round(french, [&](RoundEntryForm& w) {
            // Before anything is typed, the key and time boxes show the fixture's tee-off,
            // 2024-06-15 8:30, and the date button is disabled.
            QCOMPARE(w.date_value, QString("20240615083000"));
            QVERIFY(!w.b_getdat->isEnabled());
            QCOMPARE(w.text[3]->text(), QString("08:30:00"));
            QCOMPARE(w.windowTitle(), french ? QString("Ronde") : QString("Round"));
            w.pList->item(1)->setSelected(true); // Tremblay (913); Roy, " , ", is first
            QCOMPARE(w.pList->item(0)->text(), QString(" , "));
            // Typed weather: only the index of a matching item counts.
            w.conditions->setEditText("Fog");
            // Fog matches no item, so the index is -1. Rainy or Pluie is item 2, and that index is
            // what games2 stores as conditions.
            QCOMPARE(w.conditions->currentIndex(), -1);
            w.conditions->setEditText(french ? "Pluie" : "Rainy");
            QCOMPARE(w.conditions->currentIndex(), 2);
            // The spin value is shown as -3 C and stored as temperature -3.
            w.UpDown1->setValue(-3);
            QCOMPARE(w.Text1->text(), QString("-3 C"));
            for (int h = 1; h <= 18; ++h) {
                // Selecting a tab shows that hole's number in Label[4], and Frame7 is visible only
                // on hole 18.
                QVERIFY(w.TabStrip1->select_tab(h));
                QCOMPARE(w.Label[4]->text(), QString::number(h));
                QCOMPARE(w.Frame7->isVisibleTo(&w), h == 18);
                // Par everywhere, with a water penalty on hole 7 (a bogey).
                const int par = h == 3 || h == 12 ? 3 : h == 5 || h == 14 ? 5 : 4;
                enter_hole(w, par - 2, 0, 2, h == 7 ? 1 : 0);
            }
            totals = w.l_brut[0]->text() + '|' + w.l_hand[0]->text() + '|' + w.l_net[29]->text() +
                     '|' + w.l_plus[30]->text();
            // Cancel asks whether to save, and the queued Yes stores the round and closes the
            // window.
            ui::seam::set_next_answer(ui::Answer::Yes);
            w.Command1[2]->click(); // Cancel: the save question, Yes
            QVERIFY(!w.is_loaded());
        });
        // Gross 73 is the course's par of 72 (14 fours, two threes and two fives) plus the single
        // water penalty on hole 7. The leading spaces are part of the labels' text.
        QCOMPARE(totals, QString(" 73|1| 72| 1"));
        QCOMPARE(ui::seam::last_shown(), saved);
        const auto games = rows("SELECT * FROM games");
        QCOMPARE(games.size(), 1);
        const QVariantList& g = games.first();
        QCOMPARE(g.at(games_date).toString(), QString("20240615083000"));
        QCOMPARE(g.at(games_codef).toString(), QString("LE MIRAGE-2"));
        QCOMPARE(g.at(games_course_name).toString(), QString("Le Mirage"));
        QCOMPARE(g.at(games_long(5)).toInt(), 3);
        QCOMPARE(g.at(games_putts(18)).toInt(), 2);
        QCOMPARE(g.at(games_penalty_water(7)).toInt(), 1);
        QCOMPARE(g.at(games_penalty_rules(7)).toInt(), 0);
        const auto games2 = rows("SELECT * FROM games2");
        QCOMPARE(games2.size(), 1);
        // Only Tremblay (913) was selected, and the partner is stored in the same form as in
        // reopened rounds, with a leading space and a trailing dash.
        QCOMPARE(games2.first().at(games2_partners).toString(), QString(" 913-"));
        QCOMPARE(games2.first().at(games2_conditions).toInt(), 2);
        QCOMPARE(games2.first().at(games2_temperature).toInt(), -3);
        QCOMPARE(games2.first().at(games2_fc).toString(), QString("LE MIRAGE-2"));
        const auto cost = rows("SELECT * FROM cost");
        QCOMPARE(cost.size(), 1);
        // The cost row gets zeros in all twelve columns after its date.
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(cost.first().at(i).toInt(), 0);
        // A saved round's key is added to round_dates.
        QVERIFY(Main_module::round_dates.contains("20240615083000"));
    }

    void leaving_without_saving_stores_nothing_data() {
        QTest::addColumn<bool>("tee_off_cancelled");
        QTest::newRow("answer No") << false;
        QTest::newRow("tee-off cancelled") << true;
    }
    void leaving_without_saving_stores_nothing() {
        QFETCH(bool, tee_off_cancelled);
        Main_module::lang_fr = false;
        // The modal handler checks the tee-off dialog's English texts and defaults, then presses
        // its Cancel. new_round returns with get_date_canceled set and no round window opened.
        if (tee_off_cancelled) {
            ui::seam::set_next_modal([](QWidget* w) {
                auto* d = static_cast<TeeOffDateForm*>(w);
                QCOMPARE(d->windowTitle(), QString("Tee Off Date and Time"));
                QCOMPARE(d->Command1->text(), QString("Cancel"));
                QCOMPARE(d->Text1->text(), QString("12"));
                QCOMPARE(d->round_date->selectedDate(), QDate(2024, 6, 15));
                d->Command1->click();
            });
            teeBook_tools::new_round();
            QVERIFY(f_new_round_en().get_date_canceled);
        } else {
            run_new_round(false, [&](RoundEntryForm& w) {
                enter_hole(w, 2, 1, 2, 0);
                // Changing holes stores hole 1, so the round has rows before the No answer.
                QVERIFY(w.TabStrip1->select_tab(2)); // hole 1 saved here...
                // ...and a cost row and a shot stored by other windows.
                DataEnvironment1().Connection1.execute(
                    "INSERT INTO Stat_rounds (date, hole) VALUES ('20240615083000', 1)");
                ui::seam::set_next_answer(ui::Answer::No);
                w.Command1[2]->click();
            });
            // The save question carries no title at all.
            QCOMPARE(ui::seam::last_shown(),
                     QString("Do you want to save your changes prior to exit?"));
            QCOMPARE(ui::seam::shown_titles().last(), QString());
        }
        QVERIFY(!f_new_round_en().is_loaded());
        // Every queued answer was used, so no question went unanswered or was left waiting.
        QCOMPARE(ui::seam::unanswered(), QStringList());
        // With the No answer, rows stored before leaving stay, one per table. If the tee-off was
        // cancelled, every table is empty.
        for (const char* table : {"games", "games2", "cost", "Stat_rounds"})
            QCOMPARE(rows(QString("SELECT count(*) FROM %1").arg(table)).first().first().toInt(),
                     tee_off_cancelled ? 0 : 1);
    }

    // This round was never saved by OK or by a hole change. Answering No removes the cost and
    // Stat_rounds rows other windows stored under its key, unlike the previous test where hole 1
    // had been saved.
    void leaving_a_never_saved_round_removes_its_rows() {
        run_new_round(true, [&](RoundEntryForm& w) {
            DataEnvironment1().Connection1.execute(
                "INSERT INTO cost (date) VALUES ('20240615083000')");
            DataEnvironment1().Connection1.execute(
                "INSERT INTO Stat_rounds (date, hole) VALUES ('20240615083000', 1)");
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
            QVERIFY(!w.is_loaded());
        });
        for (const char* table : {"games", "games2", "cost", "Stat_rounds"})
            QCOMPARE(rows(QString("SELECT count(*) FROM %1").arg(table)).first().first().toInt(),
                     0);
    }

    // Counts the rows whose date equals key, binding key as a parameter. The table name is placed
    // into the SQL text, so it must be a plain table name.
    int stored_rows(const char* table, const QString& key = "20240615083000") {
        return DataEnvironment1()
            .Connection1.query(QString("SELECT count(*) FROM %1 WHERE date = ?").arg(table), {key})
            .first()
            .first()
            .toInt();
    }

    // The tables of a round are stored together: a refused cost row leaves
    // no games row either, the window says what happened and stays open;
    // once the database takes writes again, the next OK stores the round
    // once.
    void a_failed_save_stores_nothing_and_the_next_stores_the_round_once_data() {
        // FailingWrite supplies one row per kind of write failure, in the column fetched as fault.
        testsupport::FailingWrite::add_data_rows();
    }
    void a_failed_save_stores_nothing_and_the_next_stores_the_round_once() {
        QFETCH(testsupport::WriteFault, fault);
        // Each expected message starts with a lead for its fault and also contains the driver's
        // own text. The empty lead for a refusing trigger matches any start.
        const QMap<testsupport::WriteFault, QString> leads = {
            {testsupport::WriteFault::RefusingTrigger, ""},
            {testsupport::WriteFault::FullDatabase, "The database's disk is full: nothing was "
                                                    "stored."},
            {testsupport::WriteFault::ReadOnly, "The database can only be read"}};
        bool stayed = false;
        run_new_round(false, [&](RoundEntryForm& w) {
            enter_hole(w, 2, 1, 2, 0);
            // The failure is set up after hole 1 is typed, so only the save attempted by OK fails.
            testsupport::FailingWrite failing(DataEnvironment1().Connection1, fault, "cost");
            w.Command1[4]->click();
            stayed = w.is_loaded();
            // needSave stays true after the failure, which is why the second OK saves again.
            QVERIFY(w.needSave);
            const QString shown = ui::seam::last_shown();
            QVERIFY2(shown.contains(failing.driver_text()) && shown.startsWith(leads[fault]),
                     qPrintable(shown));
            // Only cost refuses writes, yet games and games2 stay empty too, because the round's
            // tables are written together.
            for (const char* table : {"games", "games2", "cost"})
                QCOMPARE(stored_rows(table), 0);
            QVERIFY(!Main_module::round_dates.contains("20240615083000"));
            // clear empties the recorded messages, so if the second OK fails, the QVERIFY2 message
            // shows only what that attempt said.
            failing.lift();
            ui::seam::clear();
            w.Command1[4]->click();
            QVERIFY2(!w.is_loaded(), qPrintable(ui::seam::shown().join(" / ")));
        });
        // stayed is set inside the lambda and checked after the window has closed.
        QVERIFY(stayed);
        for (const char* table : {"games", "games2", "cost"})
            QCOMPARE(stored_rows(table), 1);
        // The retried save stores the hole typed before the failure: 2 long shots on hole 1.
        QCOMPARE(rows("SELECT hole_long_count_1 FROM games").value(0).value(0).toInt(), 2);
        QVERIFY(Main_module::round_dates.contains("20240615083000"));
    }

    // On a database that cannot be written, leaving a round without saving
    // always closes the window: with nothing of the round stored nothing is
    // removed; rows that other windows stored and that cannot be removed are
    // named.
    void leaving_a_round_the_database_cannot_take_data() {
        QTest::addColumn<bool>("cost_stored");
        QTest::newRow("nothing stored") << false;
        QTest::newRow("a cost row stored") << true;
    }
    void leaving_a_round_the_database_cannot_take() {
        QFETCH(bool, cost_stored);
        run_new_round(false, [&](RoundEntryForm& w) {
            enter_hole(w, 2, 1, 2, 0);
            // This row is written before the database turns read-only, as if another window had
            // stored it.
            if (cost_stored)
                DataEnvironment1().Connection1.execute(
                    "INSERT INTO cost (date) VALUES ('20240615083000')");
            testsupport::FailingWrite read_only(DataEnvironment1().Connection1,
                                                testsupport::WriteFault::ReadOnly, "cost");
            // clear after the failed OK, so shown() holds only what leaving says.
            w.Command1[4]->click(); // OK fails
            QVERIFY(w.is_loaded());
            ui::seam::clear();
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click(); // Cancel, don't save
            QVERIFY(!w.is_loaded());
            const QStringList shown = ui::seam::shown();
            // Without a cost row, only the save question is shown. With one, a second message says
            // the row could not be removed and includes the driver's readonly database text.
            QVERIFY2(shown.size() == (cost_stored ? 2 : 1),
                     qPrintable(shown.join(" / "))); // the question, then what stayed
            if (cost_stored)
                QVERIFY2(shown.last().startsWith("The round is not saved, but the shots and "
                                                 "costs already stored for it could not be "
                                                 "removed") &&
                             shown.last().contains("readonly database"),
                         qPrintable(shown.last()));
        });
        // The cost row stays because it could not be removed, and games was never written.
        QCOMPARE(stored_rows("cost"), cost_stored ? 1 : 0);
        QCOMPARE(stored_rows("games"), 0);
    }

    // Another program stored a round under the same key meanwhile: OK says
    // the round exists, stores nothing, keeps the typed round; leaving it
    // leaves the other program's round alone.
    void a_key_stored_meanwhile_by_another_program_is_refused() {
        run_new_round(false, [&](RoundEntryForm& w) {
            enter_hole(w, 2, 1, 2, 0);
            // The rows are written through db->database() after hole 1 is typed. The games row has
            // codef X so it can be told apart from anything the window writes.
            testsupport::TempOdbc::run_sql(
                db->database(), "INSERT INTO games (date, codef) VALUES ('20240615083000', 'X');"
                                "INSERT INTO games2 (date) VALUES ('20240615083000');"
                                "INSERT INTO cost (date) VALUES ('20240615083000');");
            w.Command1[4]->click();
            QVERIFY(w.is_loaded());
            QCOMPARE(ui::seam::last_shown(),
                     QString("A round with the selected date and time already exists."));
            // The refusal keeps what was typed and keeps needSave set.
            QCOMPARE(w.text_qix[0]->text(), QString("2"));
            QVERIFY(w.needSave);
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
            QVERIFY(!w.is_loaded());
        });
        // The only rows are the other program's, and codef X shows that leaving with No removed
        // none of them.
        for (const char* table : {"games", "games2", "cost"})
            QCOMPARE(stored_rows(table), 1);
        QCOMPARE(rows("SELECT codef FROM games").value(0).value(0).toString(), QString("X"));
    }
};

// QTEST_MAIN builds main() to run the slots. The .moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_MAIN(TestRoundSaving)
#include "test_round_entry_saving.moc"
