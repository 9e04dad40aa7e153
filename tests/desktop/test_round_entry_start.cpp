/*
 * Opens New Round through teeBook_tools::new_round, the main window's menu or toolbar, or the
 * fixture's run_new_round, and checks the tee-off dialog, the course list and the round window
 * that follows. Modal windows are handled by ui::seam::set_next_modal callbacks, queued in the
 * order the windows open, and each callback must close its window so that new_round returns.
 * Messages and their titles and icons are read back from ui::seam, and stored rows are checked
 * through rows().
 */
#include "tests/desktop/new_round_fixture.h"
#include "tests/support/wait_limit.h"

// Starting a round: the tee-off dialog, the course list and the ways New
// Round is reached.
class TestRoundStart : public QObject, public NewRoundFixture {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // The hours and minutes are typed as text, so letters reach the dialog's own check. Both
    // stored-key rows use 09:00 on 2024-06-15, matching the seeded games row.
    void bad_tee_off_times_are_refused_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<QString>("message");
        QTest::newRow("hour 24") << false << "24"
                                 << "00"
                                 << "Invalid time";
        QTest::newRow("minute 60") << true << "12"
                                   << "60"
                                   << "Heure invalide";
        QTest::newRow("letters") << false << "ab"
                                 << "00"
                                 << "Invalid time";
        QTest::newRow("stored key") << false << "09"
                                    << "00"
                                    << "A round with the selected date and time already exists.";
        QTest::newRow("stored key in French")
            << true << "09"
            << "00"
            << "Une ronde à la date et à l'heure choisie existe déjà.";
    }
    void bad_tee_off_times_are_refused() {
        QFETCH(bool, french);
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(QString, message);
        // A stored round at 9:00 that this run's list of keys does not know.
        seed("INSERT INTO games (date) VALUES ('20240615090000')");
        Main_module::lang_fr = french;
        bool stayed = false;
        // After the failed OK, the dialog must still be loaded. Its Command1 then cancels it so
        // that new_round returns.
        ui::seam::set_next_modal([&](QWidget* w) {
            auto* d = static_cast<TeeOffDateForm*>(w);
            d->round_date->setSelectedDate(QDate(2024, 6, 15));
            d->Text1->setText(hour);
            d->Text2->setText(minute);
            d->OKbut->click();
            stayed = d->is_loaded();
            d->Command1->click();
        });
        teeBook_tools::new_round();
        QVERIFY(stayed);
        // Only the start of the first message is compared, so it may go on with more text.
        QVERIFY2(ui::seam::shown().first().startsWith(message),
                 qPrintable(ui::seam::shown().first()));
        // No games2 row was written, so no round was started.
        QCOMPARE(rows("SELECT count(*) FROM games2").first().first().toInt(), 0);
    }

    void no_course_refuses_new_round_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        // In French the refusal has the title Teebook and a critical icon. In English it has the
        // application name and no icon.
        QTest::newRow("French") << true << "Teebook" << int(ui::Icon::Critical);
        QTest::newRow("English") << false << QCoreApplication::applicationName()
                                 << int(ui::Icon::None);
    }
    void no_course_refuses_new_round() {
        QFETCH(bool, french);
        QFETCH(QString, title);
        QFETCH(int, icon);
        // Emptying qix_fields leaves no course, and new_round then shows exactly one message.
        DataEnvironment1().Connection1.execute("DELETE FROM qix_fields");
        Main_module::lang_fr = french;
        teeBook_tools::new_round();
        QCOMPARE(ui::seam::shown().size(), 1);
        QCOMPARE(ui::seam::shown_titles().first(), title);
        QCOMPARE(int(ui::seam::shown_icons().first()), icon);
        // Neither recordset is left open after the refusal.
        QVERIFY(!DataEnvironment1().rsqix_fields.is_open());
        QVERIFY(!DataEnvironment1().rsgames.is_open());
    }

    // The tee-off calendar and the date it gives the round window follow
    // the interface language.
    void tee_off_calendar_speaks_the_interface_language_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("month");
        QTest::newRow("French") << true << "juin";
        QTest::newRow("English") << false << "June";
    }
    void tee_off_calendar_speaks_the_interface_language() {
        QFETCH(bool, french);
        QFETCH(QString, month);
        Main_module::lang_fr = french;
        QString shown_month;
        ui::seam::set_next_modal([&](QWidget* w) {
            auto* d = static_cast<TeeOffDateForm*>(w);
            d->round_date->setSelectedDate(QDate(2024, 6, 15));
            // The month name is read from QCalendarWidget's own month button, found by its object
            // name.
            auto* button = d->round_date->findChild<QToolButton*>("qt_calendar_monthbutton");
            QVERIFY(button);
            shown_month = button->text();
            // A Yes is queued before OK for any question OK raises.
            ui::seam::set_next_answer(ui::Answer::Yes);
            d->OKbut->click();
        });
        QString date_box;
        // The second handler gets the round window that opens after the dialog. It reads the date
        // box and leaves with No.
        ui::seam::set_next_modal([&](QWidget* w) {
            auto& round = *static_cast<RoundEntryForm*>(w);
            date_box = round.text[2]->text();
            ui::seam::set_next_answer(ui::Answer::No);
            round.Command1[2]->click();
        });
        teeBook_tools::new_round();
        QCOMPARE(shown_month, month);
        // The date box shows yyyy-MM-dd in both languages.
        QCOMPARE(date_box, QString("2024-06-15"));
    }

    // New Round from the menu and from the toolbar: the main window's
    // navigation is locked while the round-entry window is open.
    void main_window_starts_a_round_and_stays_locked_meanwhile_data() {
        QTest::addColumn<bool>("toolbar");
        QTest::newRow("menu") << false;
        QTest::newRow("toolbar") << true;
    }
    void main_window_starts_a_round_and_stays_locked_meanwhile() {
        QFETCH(bool, toolbar);
        seed("update encryp set language = 2");
        QVERIFY(Main_module::Main());
        MainForm& m = main_form();
        // Returns true only when every navigation action is in the given enabled state.
        const auto all = [&m](bool enabled) {
            for (QAction* a : m.navigation_items())
                if (a->isEnabled() != enabled)
                    return false;
            return true;
        };
        bool locked = false;
        // The queued tee-off of 8:30 answers the dialog, so the next modal handler receives the
        // round window.
        testsupport::queue_tee_off("8", "30");
        ui::seam::set_next_modal([&](QWidget* w) {
            // Checked inside the handler, while the round window is open.
            locked = all(false);
            ui::seam::set_next_answer(ui::Answer::No);
            static_cast<RoundEntryForm*>(w)->Command1[2]->click();
        });
        if (toolbar)
            m.Toolbar1_ButtonClick(m.Button(1));
        else
            m.mOpen->trigger();
        QVERIFY(locked);
        // Closing the round window enables every navigation action again.
        QVERIFY(all(true));
        QVERIFY(!f_new_round_en().is_loaded());
    }

    // The course list: each course padded to 195 characters before its tee
    // colour; a longer name is listed whole, unpadded. Choosing a course
    // shows its hole data.
    void course_list_items_and_choice() {
        // "Golf " plus 300 x's gives a 305-character name, longer than the 195-character pad.
        const QString long_name = QString("Golf ") + QString(300, 'x');
        seed("INSERT INTO qix_fields (CODE, course_name, rating, slope) VALUES ('" +
             long_name.toUpper() + "-5', '" + long_name +
             "', '70', '120');"
             "INSERT INTO field_info (FIELD_CODE, hole_par_1, hole_yards_1) VALUES ('" +
             long_name.toUpper() + "-5', 5, 512);");
        run_new_round(false, [&](RoundEntryForm& w) {
            QCOMPARE(w.cmb_courses->count(), 2);
            // "Le Mirage" has 9 characters, so 186 spaces follow it before ", RED".
            QCOMPARE(w.cmb_courses->item(0)->text(),
                     QString("Le Mirage").leftJustified(195) + ", RED");
            QCOMPARE(w.cmb_courses->item(1)->text(), long_name + ", YELLOW");
            QCOMPARE(w.text[38]->text(), QString("4"));
            w.cmb_courses->setCurrentRow(1);
            // Choosing the long course shows the par 5 and 512 yards of its field_info row.
            QCOMPARE(w.text[38]->text(), QString("5"));
            QCOMPARE(w.text[39]->text(), QString("512"));
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
        QCOMPARE(ui::seam::unanswered(), QStringList());
    }

    // A course entered without its holes: the golfer is told so in the
    // window's language, typing goes on undisturbed, and nothing is stored
    // for it; another course is stored as usual.
    void a_course_without_holes_is_refused_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("told");
        QTest::newRow("French") << true << "Ce terrain n'a aucun trou";
        QTest::newRow("English") << false << "This course has no holes";
    }
    void a_course_without_holes_is_refused() {
        QFETCH(bool, french);
        QFETCH(QString, told);
        // BARE-2 has no field_info row.
        seed("INSERT INTO qix_fields (CODE, course_name, rating, slope) VALUES "
             "('BARE-2', 'Bare', '70.0', '113');");
        QStringList while_bare;
        bool stayed = false;
        run_new_round(french, [&](RoundEntryForm& w) {
            // type() sends keys, so the window must be active first. The wait is bounded by
            // wait_limit_ms.
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w, testsupport::wait_limit_ms));
            // The course order is not fixed, so the bare course is found by its name.
            const int bare = w.cmb_courses->item(0)->text().startsWith("Bare") ? 0 : 1;
            // Messages are cleared just before choosing, so while_bare holds only what choosing
            // and OK said.
            ui::seam::clear();
            w.cmb_courses->setCurrentRow(bare);
            QCOMPARE(w.text[38]->text(), QString());
            type(w.text_qix[0], "412");
            w.Command1[4]->click();
            stayed = w.is_loaded();
            while_bare = ui::seam::shown();
            for (const char* table : {"games", "games2", "cost"})
                QCOMPARE(
                    rows(QString("SELECT count(*) FROM %1").arg(table)).first().first().toInt(), 0);
            // The other course shows par 4 again, and its OK stores the typed 412 as 4 long shots
            // and 2 putts, as the last check shows.
            w.cmb_courses->setCurrentRow(1 - bare);
            QCOMPARE(w.text[38]->text(), QString("4"));
            w.Command1[4]->click();
            QVERIFY(!w.is_loaded());
        });
        QVERIFY(stayed);
        QVERIFY(!while_bare.isEmpty());
        for (const QString& shown : while_bare)
            QVERIFY2(shown.startsWith(told), qPrintable(shown));
        QCOMPARE(rows("SELECT CODEF, hole_long_count_1, hole_putt_count_1 FROM games").value(0),
                 (QVariantList{"LE MIRAGE-2", 4, 2}));
    }

    // The costs button opens the costs window of the round; its total comes
    // back into the header.
    void costs_button_opens_the_round_costs() {
        QString opened;
        run_new_round(false, [&](RoundEntryForm& w) {
            // The costs window opens modally. The handler records its object name and closes it,
            // so the click returns.
            ui::seam::set_next_modal([&](QWidget* cost) {
                opened = cost->objectName();
                cost->close();
            });
            w.Command2->click();
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
        QCOMPARE(opened, QString("f_cost_en"));
    }
};

// QTEST_MAIN builds main() to run the slots. The .moc include is needed for the Q_OBJECT class
// defined in this file.
QTEST_MAIN(TestRoundStart)
#include "test_round_entry_start.moc"
