/*
 * Drives the round-entry window end to end, through teeBook_tools::new_round for a new round or
 * testsupport::open_stored_round for a stored one, and checks what reaches the games, games2, cost
 * and Stat_rounds tables. run_new_round sets the language flag, queues an 8:30 tee-off and hands
 * the round window to a callback through ui::seam::set_next_modal. Inside that callback the test
 * fills boxes and presses OK (Command1[4]) or Cancel (Command1[2]); the outer test then reads the
 * tables once the window has closed. Answers to questions are queued beforehand with
 * set_next_answer. Each test gets its own database, seeded by seed_course, and a round session
 * opened in init and ended in cleanup.
 */
#include "desktop/app/MainForm.h"
#include "desktop/app/start_up.h"
#include "desktop/rounds/Round_functions.h"
#include "desktop/rounds/core/round_columns.h"
#include "desktop/rounds/f_get_date.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/rounds/f_new_round_func.h"
#include "desktop/rounds/new_round.h"
#include "desktop/rounds/veto_tab_bar.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/system/clock.h"
#include "platform/text/number_text.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/dialogs.h"
#include "tests/desktop/stored_round_fixture.h"
#include "tests/support/failing_write.h"
#include "tests/support/temp_odbc.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

using namespace round_columns;

// New Round end to end, offscreen, on a fresh TeeSync database with one
// course of par 72 (par 4 everywhere but holes 3 and 12 par 3, 5 and 14 par
// 5) rated 72.0 / 113, and two partners.
class TestNewRound : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TeeSyncDatabase> db;

    // Runs SQL through TempOdbc on the test database's own handle, outside the program's
    // Connection1.
    void seed(const QString& sql) { testsupport::TempOdbc::run_sql(db->database(), sql); }

    // Seeds one course: par 4 on fourteen holes, par 3 on holes 3 and 12 and par 5 on holes 5 and
    // 14, so 56 + 6 + 10 = 72; hole h measures 300 + h yards, so hole 1 is 301.
    static void seed_course(testsupport::TeeSyncDatabase& d) {
        QStringList pars;
        for (int h = 1; h <= 18; ++h)
            pars << QString::number(h == 3 || h == 12 ? 3 : h == 5 || h == 14 ? 5 : 4);
        QStringList par_columns, yard_columns, yards;
        for (int h = 1; h <= 18; ++h) {
            par_columns << QString("hole_par_%1").arg(h);
            yard_columns << QString("hole_yards_%1").arg(h);
            yards << QString::number(300 + h);
        }
        // Hole columns are listed by name so that the single field_info row gets all 36 values;
        // the two partners are coded 913 and 245, and the second has no surname.
        testsupport::TempOdbc::run_sql(
            d.database(),
            QString("INSERT INTO qix_fields (CODE, course_name, rating, slope) VALUES "
                    "('LE MIRAGE-2', 'Le Mirage', '72.0', '113');"
                    "INSERT INTO field_info (FIELD_CODE, %1, %2) VALUES ('LE MIRAGE-2', %3, %4);"
                    "INSERT INTO partners (NAME, SURNAME, code) VALUES ('Tremblay', 'Luc', 913);"
                    "INSERT INTO partners (NAME, SURNAME, code) VALUES ('Roy', NULL, 245);")
                .arg(par_columns.join(','), yard_columns.join(','), pars.join(','),
                     yards.join(',')));
    }

    // Types as the golfer does: each key goes to the box that has the focus.
    static void type(QLineEdit* box, const QString& keys) {
        // Clearing the focus first makes setFocus a real focus change, so the box's focus handling
        // runs even if it already had the focus; processEvents delivers that change before the
        // first key.
        box->clearFocus();
        box->setFocus();
        QCoreApplication::processEvents();
        for (QChar c : keys) {
            // Each key goes to whichever widget has the focus at that moment, because a box moves
            // the focus on after one digit.
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
    }

    // Enters one hole: long, approach, putts and a water penalty.
    static void enter_hole(RoundEntryForm& w, int long_shots, int approach, int putts, int water) {
        // The texts are set directly rather than typed, so the focus chain plays no part;
        // text_s[8] is the water penalty box.
        w.text_qix[0]->setText(QString::number(long_shots));
        w.text_qix[1]->setText(QString::number(approach));
        w.text_qix[2]->setText(QString::number(putts));
        w.text_s[8]->setText(QString::number(water));
    }

    QList<QVariantList> rows(const QString& sql) {
        return DataEnvironment1().Connection1.query(sql);
    }

    // Runs New Round; inside runs with the window once the tee-off dialog has
    // been answered.
    void run_new_round(bool french, const std::function<void(RoundEntryForm&)>& inside) {
        // The flag is set before new_round so that both the tee-off dialog and the round window
        // read the language.
        Main_module::lang_fr = french;
        testsupport::queue_tee_off("8", "30");
        // The hook is taken by the next modal window, which after the queued tee-off answer is the
        // round window.
        ui::seam::set_next_modal(
            [inside](QWidget* w) { inside(*static_cast<RoundEntryForm*>(w)); });
        teeBook_tools::new_round();
    }

private slots:
    void init() {
        testsupport::use_test_seam();
        Main_module::reset_globals();
        // Unlike the main window tests, every test here builds a brand new database holding just
        // the one course and two partners.
        db = std::make_unique<testsupport::TeeSyncDatabase>();
        seed_course(*db);
        testsupport::start_round_session();
    }

    void cleanup() {
        // The round session ends before the database is dropped.
        testsupport::end_round_session();
        db.reset();
    }

    void a_round_of_eighteen_holes_is_stored_where_it_belongs_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("saved");
        QTest::newRow("French") << true << "Les modifications sont enregistrée";
        QTest::newRow("English") << false << "Changes have been saved";
    }
    void a_round_of_eighteen_holes_is_stored_where_it_belongs() {
        QFETCH(bool, french);
        QFETCH(QString, saved);
        QString totals;
        run_new_round(french, [&](RoundEntryForm& w) {
            // The key is the offered day followed by 083000 from the queued 8:30 tee-off, and the
            // date button is disabled for a new round.
            QCOMPARE(w.date_value, QString("20240615083000"));
            QVERIFY(!w.b_getdat->isEnabled());
            QCOMPARE(w.text[3]->text(), QString("08:30:00"));
            QCOMPARE(w.windowTitle(), french ? QString("Ronde") : QString("Round"));
            // The partner without a surname is listed as " , " and comes first, so item 1 is the
            // partner coded 913, later stored as " 913-".
            w.pList->item(1)->setSelected(true); // Tremblay (913); Roy, " , ", is first
            QCOMPARE(w.pList->item(0)->text(), QString(" , "));
            // Typed weather: only the index of a matching item counts.
            w.conditions->setEditText("Fog");
            QCOMPARE(w.conditions->currentIndex(), -1);
            w.conditions->setEditText(french ? "Pluie" : "Rainy");
            QCOMPARE(w.conditions->currentIndex(), 2);
            w.UpDown1->setValue(-3);
            QCOMPARE(w.Text1->text(), QString("-3 C"));
            // Selecting tab h must show h in Label[4], and Frame7 appears only on hole 18.
            for (int h = 1; h <= 18; ++h) {
                QVERIFY(w.TabStrip1->select_tab(h));
                QCOMPARE(w.Label[4]->text(), QString::number(h));
                QCOMPARE(w.Frame7->isVisibleTo(&w), h == 18);
                // Par everywhere, with a water penalty on hole 7 (a bogey).
                const int par = h == 3 || h == 12 ? 3 : h == 5 || h == 14 ? 5 : 4;
                // par - 2 long shots plus 2 putts scores par on every hole, and the water stroke
                // on hole 7 adds one, so the gross is 72 + 1 = 73 and the last over-par total is
                // 1.
                enter_hole(w, par - 2, 0, 2, h == 7 ? 1 : 0);
            }
            // Gross, handicap, net and over-par totals are joined with '|'; the expected " 73", "
            // 72" and " 1" carry the leading space of the totals' formatting.
            totals = w.l_brut[0]->text() + '|' + w.l_hand[0]->text() + '|' + w.l_net[29]->text() +
                     '|' + w.l_plus[30]->text();
            // Cancel asks whether to save; answering Yes stores the round and closes the window,
            // and the saved-changes message is the last one shown.
            ui::seam::set_next_answer(ui::Answer::Yes);
            w.Command1[2]->click(); // Cancel: the save question, Yes
            QVERIFY(!w.is_loaded());
        });
        QCOMPARE(totals, QString(" 73|1| 72| 1"));
        QCOMPARE(ui::seam::last_shown(), saved);
        const auto games = rows("SELECT * FROM games");
        QCOMPARE(games.size(), 1);
        const QVariantList& g = games.first();
        QCOMPARE(g.at(games_date).toString(), QString("20240615083000"));
        QCOMPARE(g.at(games_codef).toString(), QString("LE MIRAGE-2"));
        QCOMPARE(g.at(games_course_name).toString(), QString("Le Mirage"));
        // Hole 5 is par 5, so its long count is 5 - 2 = 3; hole 7 has the water penalty and no
        // rules penalty.
        QCOMPARE(g.at(games_long(5)).toInt(), 3);
        QCOMPARE(g.at(games_putts(18)).toInt(), 2);
        QCOMPARE(g.at(games_penalty_water(7)).toInt(), 1);
        QCOMPARE(g.at(games_penalty_rules(7)).toInt(), 0);
        const auto games2 = rows("SELECT * FROM games2");
        QCOMPARE(games2.size(), 1);
        QCOMPARE(games2.first().at(games2_partners).toString(), QString(" 913-"));
        QCOMPARE(games2.first().at(games2_conditions).toInt(), 2);
        QCOMPARE(games2.first().at(games2_temperature).toInt(), -3);
        QCOMPARE(games2.first().at(games2_fc).toString(), QString("LE MIRAGE-2"));
        const auto cost = rows("SELECT * FROM cost");
        QCOMPARE(cost.size(), 1);
        // With no costs entered, columns 1 to 12 of the cost row are all zero.
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(cost.first().at(i).toInt(), 0);
        // The new key joins the in-memory list of round keys.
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
        // Cancelling the tee-off dialog must leave every table empty; the dialog's English
        // captions, its default hour of 12 and the offered day are checked first.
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
            // The round form records that the date dialog was cancelled.
            QVERIFY(f_new_round_en().get_date_canceled);
        } else {
            run_new_round(false, [&](RoundEntryForm& w) {
                // Changing tab saves hole 1, so games and games2 rows already exist before Cancel.
                enter_hole(w, 2, 1, 2, 0);
                QVERIFY(w.TabStrip1->select_tab(2)); // hole 1 saved here...
                // ...and a cost row and a shot stored by other windows.
                DataEnvironment1().Connection1.execute(
                    "INSERT INTO Stat_rounds (date, hole) VALUES ('20240615083000', 1)");
                // Because the tab change already stored the round, answering No keeps its rows, so
                // each of the four tables, cost included, counts one.
                ui::seam::set_next_answer(ui::Answer::No);
                w.Command1[2]->click();
            });
            // The save question carries no title at all.
            QCOMPARE(ui::seam::last_shown(),
                     QString("Do you want to save your changes prior to exit?"));
            QCOMPARE(ui::seam::shown_titles().last(), QString());
        }
        QVERIFY(!f_new_round_en().is_loaded());
        // Every queued answer was used.
        QCOMPARE(ui::seam::unanswered(), QStringList());
        for (const char* table : {"games", "games2", "cost", "Stat_rounds"})
            QCOMPARE(rows(QString("SELECT count(*) FROM %1").arg(table)).first().first().toInt(),
                     tee_off_cancelled ? 0 : 1);
    }

    void leaving_a_never_saved_round_removes_its_rows() {
        run_new_round(true, [&](RoundEntryForm& w) {
            DataEnvironment1().Connection1.execute(
                "INSERT INTO cost (date) VALUES ('20240615083000')");
            DataEnvironment1().Connection1.execute(
                "INSERT INTO Stat_rounds (date, hole) VALUES ('20240615083000', 1)");
            // For a round never stored by the window itself, answering No removes the cost and
            // Stat_rounds rows stored under its key, so all four tables count zero.
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
            QVERIFY(!w.is_loaded());
        });
        for (const char* table : {"games", "games2", "cost", "Stat_rounds"})
            QCOMPARE(rows(QString("SELECT count(*) FROM %1").arg(table)).first().first().toInt(),
                     0);
    }

    void bad_tee_off_times_are_refused_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<QString>("message");
        // Hour 24, minute 60 and letters fail as times; 09:00 fails because a row with that key is
        // already stored.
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
        // The hook fills the dialog and presses OK, records whether the dialog stayed loaded after
        // the refusal, then cancels it.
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
        // Only the message's opening words are compared.
        QVERIFY2(ui::seam::shown().first().startsWith(message),
                 qPrintable(ui::seam::shown().first()));
        // Nothing of the refused round reaches games2.
        QCOMPARE(rows("SELECT count(*) FROM games2").first().first().toInt(), 0);
    }

    void no_course_refuses_new_round_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        // French refusals carry a fixed title and the critical icon; English ones carry the
        // application name and no icon.
        QTest::newRow("French") << true << "Teebook" << int(ui::Icon::Critical);
        QTest::newRow("English") << false << QCoreApplication::applicationName()
                                 << int(ui::Icon::None);
    }
    void no_course_refuses_new_round() {
        QFETCH(bool, french);
        QFETCH(QString, title);
        QFETCH(int, icon);
        DataEnvironment1().Connection1.execute("DELETE FROM qix_fields");
        Main_module::lang_fr = french;
        teeBook_tools::new_round();
        QCOMPARE(ui::seam::shown().size(), 1);
        QCOMPARE(ui::seam::shown_titles().first(), title);
        QCOMPARE(int(ui::seam::shown_icons().first()), icon);
        // The recordsets opened to look for courses are closed again.
        QVERIFY(!DataEnvironment1().rsqix_fields.is_open());
        QVERIFY(!DataEnvironment1().rsgames.is_open());
    }

    // One digit per box: the focus moves on before the digit goes in.
    void boxes_take_one_digit_and_refuse_other_input() {
        run_new_round(false, [&](RoundEntryForm& w) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            // Typing 12 puts 1 in the long box and, since the focus has moved on, 2 in the
            // approach box; the focus then rests on the putts box.
            type(w.text_qix[0], "12");
            QCOMPARE(w.text_qix[0]->text(), QString("1"));
            QCOMPARE(w.text_qix[1]->text(), QString("2"));
            QVERIFY(w.text_qix[2]->hasFocus());
            // A letter is dropped: the putts box keeps its 0 and keeps the focus.
            type(w.text_qix[2], "x");
            QCOMPARE(w.text_qix[2]->text(), QString("0"));
            QVERIFY(w.text_qix[2]->hasFocus());
            // The out-of-bounds box is the last in the chain and hands the focus to OK
            // (Command1[4]).
            type(w.text_s[11], "3");
            QVERIFY(w.Command1[4]->hasFocus());
            QCOMPARE(w.text_qix[3]->text(), QString("3"));
            QCOMPARE(w.text[36]->text(), QString("3"));
            // Pasted text that is no count, or too large a count, is refused.
            for (const char* paste : {"abc", "40000", "-1"}) {
                w.text_p[4]->setText("5");
                w.text_p[4]->selectAll();
                w.text_p[4]->insert(QString::fromLatin1(paste));
                QCOMPARE(w.text_p[4]->text(), QString("5"));
            }
            w.text_p[4]->selectAll();
            w.text_p[4]->insert("32767");
            QCOMPARE(w.text_p[4]->text(), QString("32767"));
            // Escape and the close box do not leave the window.
            QTest::keyClick(&w, Qt::Key_Escape);
            QVERIFY(w.is_loaded());
            QVERIFY(!w.close());
            QVERIFY(w.is_loaded());
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
    }

    // Digits typed one after the other run down the focus chain, each one
    // replacing the count its box was filled with.
    void typed_digits_replace_the_counts_along_the_chain_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<int>("hole");
        QTest::addColumn<bool>("refilled"); // the hole shown again while a box has the focus
        QTest::newRow("French, hole 1") << true << 1 << false;
        QTest::newRow("English, hole 1") << false << 1 << false;
        QTest::newRow("English, after a hole change") << false << 2 << false;
        QTest::newRow("French, refilled under the focus") << true << 1 << true;
    }
    void typed_digits_replace_the_counts_along_the_chain() {
        QFETCH(bool, french);
        QFETCH(int, hole);
        QFETCH(bool, refilled);
        // The eleven digits fill the chain in order: long 1, approach 2, putts 2, fairway 1, sand
        // trap 2, missed 3, recovery 4, water 1, lost ball 0, rules 1, out of bounds 2, as the
        // checks on games and games2 below confirm.
        const QString keys = "12212341012";
        QStringList texts;
        run_new_round(french, [&](RoundEntryForm& w) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            if (hole != 1)
                QVERIFY(w.TabStrip1->select_tab(hole));
            QVERIFY(w.text_qix[0]->hasFocus());
            // Reloading the hole while the first box has the focus must not stop the first digit
            // from replacing that box's count.
            if (refilled)
                Round_functions::load_hole(hole);
            for (QChar c : keys)
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QVERIFY(w.Command1[4]->hasFocus());
            // Reading the eleven boxes back in chain order must give the typed string, so each box
            // got exactly its own digit.
            for (QLineEdit* box :
                 {w.text_qix[0], w.text_qix[1], w.text_qix[2], w.text_p[3], w.text_p[4],
                  w.text_p[5], w.text_p[6], w.text_s[8], w.text_s[9], w.text_s[10], w.text_s[11]})
                texts << box->text();
            // OK stores the round; the rows are read after the window is gone.
            w.Command1[4]->click();
        });
        QCOMPARE(texts.join(""), keys);
        const auto games = rows("SELECT * FROM games");
        QCOMPARE(games.size(), 1);
        const QVariantList& g = games.first();
        QCOMPARE(g.at(games_long(hole)).toInt(), 1);
        QCOMPARE(g.at(games_approach(hole)).toInt(), 2);
        QCOMPARE(g.at(games_putts(hole)).toInt(), 2);
        QCOMPARE(g.at(games_missed(hole)).toInt(), 3);
        QCOMPARE(g.at(games_penalty_water(hole)).toInt(), 1);
        QCOMPARE(g.at(games_penalty_lost_ball(hole)).toInt(), 0);
        QCOMPARE(g.at(games_penalty_rules(hole)).toInt(), 1);
        QCOMPARE(g.at(games_penalty_out_of_bounds(hole)).toInt(), 2);
        const QVariantList g2 = rows("SELECT * FROM games2").first();
        QCOMPARE(g2.at(games2_fairway(hole)).toInt(), 1);
        QCOMPARE(g2.at(games2_sand_trap(hole)).toInt(), 2);
        QCOMPARE(g2.at(games2_recovery(hole)).toInt(), 4);
    }

    // The eleven counts of a hole as stored, in the order of the entry chain.
    QString stored_counts(int hole) {
        // Counts come from both tables and are joined in chain order with single spaces; for the
        // keys above that gives "1 2 2 1 2 3 4 1 0 1 2".
        const QVariantList g = rows("SELECT * FROM games").first();
        const QVariantList g2 = rows("SELECT * FROM games2").first();
        QString counts;
        for (const QVariant& v :
             {g.at(games_long(hole)), g.at(games_approach(hole)), g.at(games_putts(hole)),
              g2.at(games2_fairway(hole)), g2.at(games2_sand_trap(hole)), g.at(games_missed(hole)),
              g2.at(games2_recovery(hole)), g.at(games_penalty_water(hole)),
              g.at(games_penalty_lost_ball(hole)), g.at(games_penalty_rules(hole)),
              g.at(games_penalty_out_of_bounds(hole))})
            counts += QString::number(v.toInt()) + ' ';
        return counts.trimmed();
    }

    // Holes entered one after the other as the golfer does: a click on the
    // hole's tab, then one key per box down the chain, and the space bar on
    // OK at the end. Whatever a box held and wherever its caret was left, the
    // first digit typed replaces its count.
    void retyped_holes_store_what_was_typed_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("steps"); // hole, then the keys typed there
        QTest::addColumn<QStringList>("expected");
        // a and b are eleven-digit chains; in steps the even entries are holes and the odd ones
        // the keys typed there, and expected pairs each hole with the counts it should store.
        const QString a = "12211111111", b = "21122222222";
        QTest::newRow("new round, back to hole 1, same counts")
            << false << QStringList{"1", a, "2", a, "1", a} << QStringList{"1", a, "2", a};
        QTest::newRow("new round, back to hole 1, other counts")
            << false << QStringList{"1", a, "2", a, "1", b} << QStringList{"1", b, "2", a};
        QTest::newRow("new round, on to a hole typed before")
            << false << QStringList{"2", b, "1", b, "2", a} << QStringList{"1", b, "2", a};
        // Holes 1 and 2 are stored as 2 1 2 and zeros elsewhere.
        QTest::newRow("stored round, hole 1 retyped, then hole 2")
            << true << QStringList{"1", "21200000000", "2", "21100000000"}
            << QStringList{"1", "21200000000", "2", "21100000000"};
        QTest::newRow("stored round, hole 2 then back to hole 1")
            << true << QStringList{"2", "21200000000", "1", "31200000000"}
            << QStringList{"1", "31200000000", "2", "21200000000"};
    }
    void retyped_holes_store_what_was_typed() {
        QFETCH(bool, stored);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        const auto enter = [&](RoundEntryForm& w) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            for (int i = 0; i < steps.size(); i += 2) {
                // After each hole's eleven digits the focus must be on OK, which shows the whole
                // chain was typed through.
                QVERIFY(w.TabStrip1->select_tab(steps[i].toInt()));
                for (QChar c : steps[i + 1])
                    QTest::keyClicks(QApplication::focusWidget(), QString(c));
                QVERIFY(w.Command1[4]->hasFocus());
            }
            // Space on the focused OK button presses it, which stores the round and closes the
            // window.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY(!w.is_loaded());
        };
        if (stored) {
            // The stored round has 2 1 2 on holes 1 and 2 and zeros elsewhere; round_dates and
            // round_count are set by hand to match the seeded row.
            seed("INSERT INTO games (date, course_name, CODEF, hole_long_count_1, "
                 "hole_approach_count_1, hole_putt_count_1, hole_long_count_2, "
                 "hole_approach_count_2, hole_putt_count_2) VALUES "
                 "('20240203070500', 'Le Mirage', 'LE MIRAGE-2', 2, 1, 2, 2, 1, 2);"
                 "INSERT INTO games2 (date, conditionM, PARTNERS, temperature, FC) VALUES "
                 "('20240203070500', 0, '', 18, 'LE MIRAGE-2');");
            Main_module::round_dates = {"20240203070500"};
            Main_module::round_count = 1;
            RoundEntryForm& w = testsupport::open_stored_round("20240203070500");
            w.show();
            enter(w);
        } else {
            run_new_round(false, enter);
        }
        for (int i = 0; i < expected.size(); i += 2) {
            QString counts;
            // Expected digits are spaced out to match stored_counts, so "21200000000" becomes "2 1
            // 2 0 0 0 0 0 0 0 0".
            for (QChar c : expected[i + 1])
                counts += QString(c) + ' ';
            QCOMPARE(stored_counts(expected[i].toInt()), counts.trimmed());
        }
    }

    // Every caption of the window shows whole, beside its box and not under
    // it: labels, frame titles, the totals of the last hole and the grid's
    // headings; the temperature spinner shows only its arrows.
    void every_caption_shows_whole_data() {
        QTest::addColumn<bool>("french");
        QTest::newRow("French") << true;
        QTest::newRow("English") << false;
    }
    void every_caption_shows_whole() {
        QFETCH(bool, french);
        QStringList cut;
        run_new_round(french, [&](RoundEntryForm& w) {
            // Hole 18 is selected so that Frame7, holding the round totals, is visible and gets
            // checked too.
            QVERIFY(w.TabStrip1->select_tab(18));
            QVERIFY(w.Frame7->isVisibleTo(&w));
            for (QWidget* c : w.findChildren<QWidget*>()) {
                QString caption;
                // Only labels, check boxes and radio buttons are treated as captions.
                if (auto* label = qobject_cast<QLabel*>(c))
                    caption = label->text();
                else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c))
                    caption = static_cast<QAbstractButton*>(c)->text();
                if (caption.isEmpty())
                    continue;
                // A caption counts as cut when its text is wider than the widget's contents
                // rectangle.
                if (c->fontMetrics().horizontalAdvance(caption) > c->contentsRect().width())
                    cut << c->objectName() + ": " + caption;
                // Siblings share their parent's coordinates, so a visible line edit or spin box
                // whose geometry intersects the caption means the caption lies under a box.
                for (QObject* o : c->parentWidget()->children()) {
                    auto* box = qobject_cast<QWidget*>(o);
                    if (box && (qobject_cast<QLineEdit*>(box) || qobject_cast<QSpinBox*>(box)) &&
                        box->isVisibleTo(&w) && box->geometry().intersects(c->geometry()))
                        cut << c->objectName() + " under " + box->objectName();
                }
            }
            for (QGroupBox* frame : w.findChildren<QGroupBox*>())
                if (frame->fontMetrics().horizontalAdvance(frame->title()) + 16 > frame->width())
                    cut << frame->objectName() + ": " + frame->title();
            // The spinner's own line edit must be hidden, so only its arrows show.
            QVERIFY(!w.UpDown1->findChild<QLineEdit*>()->isVisibleTo(w.UpDown1));
            // The second tab of TabStrip2 shows the details grid, whose visible headings must fit
            // their section width with the header margin on each side.
            QVERIFY(w.TabStrip2->select_tab(2));
            QHeaderView* header = w.details->horizontalHeader();
            const int margin =
                header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int c = 0; c < header->count(); ++c) {
                const QString caption =
                    w.details->model()->headerData(c, Qt::Horizontal).toString();
                if (!w.details->isColumnHidden(c) &&
                    header->fontMetrics().horizontalAdvance(caption) + 2 * margin >
                        header->sectionSize(c))
                    cut << "heading " + caption;
            }
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" / ")));
    }

    // A stored round: its header and hole 1 on screen, a missing cost row
    // made with twelve zeros, and a hole change that saves the hole left.
    void a_stored_round_is_shown_and_saved_by_hole() {
        // Hole 1 is stored as 2 long, 1 approach and 2 putts, and hole 3 as 1 long; games2 holds
        // partner 245, conditions 3 and a temperature of -3.
        seed("INSERT INTO games (date, course_name, CODEF, hole_long_count_1, "
             "hole_approach_count_1, hole_putt_count_1, hole_long_count_3) VALUES "
             "('20240203070500', 'Le Mirage', 'LE MIRAGE-2', 2, 1, 2, 1);"
             "INSERT INTO games2 (date, conditionM, PARTNERS, temperature, FC) VALUES "
             "('20240203070500', 3, ' 245-', -3, 'LE MIRAGE-2');");
        Main_module::round_dates = {"20240203070500"};
        Main_module::round_count = 1;
        RoundEntryForm& w = testsupport::open_stored_round("20240203070500");
        w.show();
        // The header boxes show the key split into an ISO date and a time.
        QCOMPARE(w.text[2]->text(), QString("2024-02-03"));
        QCOMPARE(w.text[3]->text(), QString("07:05:00"));
        QCOMPARE(w.Text1->text(), QString("-3 C"));
        QCOMPARE(w.conditions->currentIndex(), 3);
        QCOMPARE(w.text[1]->text(), QString("Le Mirage"));
        QCOMPARE(w.text[40]->text(), QString("1"));
        QVERIFY(w.pList->item(0)->isSelected()); // Roy, 245
        QVERIFY(!w.pList->item(1)->isSelected());
        // The fourth box reads 5, the sum 2 + 1 + 2 of the three counts.
        QCOMPARE(w.text_qix[0]->text() + w.text_qix[1]->text() + w.text_qix[2]->text() +
                     w.text_qix[3]->text(),
                 QString("2125"));
        // Hole 1 on the seeded course is 301 yards (300 + 1) and par 4, so the 5 is a bogey.
        QCOMPARE(w.text[39]->text(), QString("301"));
        QCOMPARE(w.text[38]->text(), QString("4"));
        QCOMPARE(w.text[20]->text(), QString(" ")); // 5 on a par 4: bogey
        QCOMPARE(w.text[35]->text(), QString("1"));
        // The stored round had no cost row, so opening it added one under its key with twelve zero
        // columns.
        const auto cost = rows("SELECT * FROM cost");
        QCOMPARE(cost.size(), 1);
        QCOMPARE(cost.first().at(0).toString(), QString("20240203070500"));
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(cost.first().at(i), QVariant(0));

        // Editing putts and missed on hole 1 and then moving to hole 3 saves hole 1 with no
        // message and adds neither a games row nor a round.
        w.text_qix[2]->setText("1");
        w.text_p[5]->setText("2");
        QVERIFY(w.TabStrip1->select_tab(3));
        QCOMPARE(w.last_hole, 2);
        // Hole 3's stored long count of 1 is now on screen.
        QCOMPARE(w.text_qix[0]->text(), QString("1"));
        QCOMPARE(ui::seam::shown(), QStringList());
        const auto g = rows("SELECT * FROM games").first();
        QCOMPARE(g.at(games_putts(1)).toInt(), 1);
        QCOMPARE(g.at(games_missed(1)).toInt(), 2);
        QCOMPARE(rows("SELECT count(*) FROM games").first().first().toInt(), 1);
        QCOMPARE(Main_module::round_count, 1);
        ui::seam::set_next_answer(ui::Answer::No);
        w.Command1[2]->click();
        QVERIFY(!w.is_loaded());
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
        seed("INSERT INTO qix_fields (CODE, course_name, rating, slope) VALUES "
             "('BARE-2', 'Bare', '70.0', '113');");
        QStringList while_bare;
        bool stayed = false;
        run_new_round(french, [&](RoundEntryForm& w) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            // The test does not rely on the list order; it looks for the row whose text starts
            // with the bare course.
            const int bare = w.cmb_courses->item(0)->text().startsWith("Bare") ? 0 : 1;
            ui::seam::clear();
            w.cmb_courses->setCurrentRow(bare);
            // A course with no field_info row leaves the par box empty.
            QCOMPARE(w.text[38]->text(), QString());
            // Typing 412 gives long 4, approach 1 and putts 2.
            type(w.text_qix[0], "412");
            // OK on the bare course is refused: the window stays, every message says the course
            // has no holes, and no table gets a row.
            w.Command1[4]->click();
            stayed = w.is_loaded();
            while_bare = ui::seam::shown();
            for (const char* table : {"games", "games2", "cost"})
                QCOMPARE(
                    rows(QString("SELECT count(*) FROM %1").arg(table)).first().first().toInt(), 0);
            // Switching to the seeded course shows par 4 again, and OK stores the typed 4 and 2
            // under that course's code.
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
            // qt_calendar_monthbutton is the object name QCalendarWidget gives its month button,
            // whose text is the month name in the widget's locale.
            auto* button = d->round_date->findChild<QToolButton*>("qt_calendar_monthbutton");
            QVERIFY(button);
            shown_month = button->text();
            ui::seam::set_next_answer(ui::Answer::Yes);
            d->OKbut->click();
        });
        QString date_box;
        // A second hook is queued for the round window that opens after the dialog, and it leaves
        // without saving.
        ui::seam::set_next_modal([&](QWidget* w) {
            auto& round = *static_cast<RoundEntryForm*>(w);
            date_box = round.text[2]->text();
            ui::seam::set_next_answer(ui::Answer::No);
            round.Command1[2]->click();
        });
        teeBook_tools::new_round();
        QCOMPARE(shown_month, month);
        // The date box shows the chosen day in ISO form in both languages.
        QCOMPARE(date_box, QString("2024-06-15"));
    }

    // A temperature typed beyond the spinner's stops is refused with a word
    // in the window's language, not cut silently.
    void a_temperature_out_of_range_is_refused_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("told");
        // Typing 99 reaches 9 and then 99, above 50, which is refused, so 9 stays; typing -45
        // reaches -4 and then -45, below -30, so -4 stays. Each case shows exactly one message.
        QTest::newRow("99, English")
            << false << "99" << 9 << "The temperature must be between -30 and 50.";
        QTest::newRow("-45, French")
            << true << "-45" << -4 << "La température doit être entre -30 et 50.";
    }
    void a_temperature_out_of_range_is_refused() {
        QFETCH(bool, french);
        QFETCH(QString, keys);
        QFETCH(int, kept);
        QFETCH(QString, told);
        run_new_round(french, [&](RoundEntryForm& w) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            ui::seam::clear();
            w.UpDown1->setFocus();
            w.UpDown1->selectAll();
            QTest::keyClicks(w.UpDown1, keys);
            QCOMPARE(ui::seam::shown(), QStringList{told});
            QCOMPARE(w.UpDown1->value(), kept);
            // The label beside the spinner shows the kept value through signed_number_text
            // followed by " C".
            QCOMPARE(w.Text1->text(), text::signed_number_text(kept) + " C");
            w.Command1[4]->click();
        });
        // The kept value, not the typed one, is stored with the round.
        QCOMPARE(rows("SELECT temperature FROM games2").value(0).value(0).toInt(), kept);
    }

    // Opening a stored round and pressing OK drops nothing of it: a partner
    // removed from the partners table since stays in its partner list.
    void a_removed_partner_stays_in_a_reopened_round() {
        // The stored partners field lists 77, 245 and -3, and of these only 245 exists in the
        // partners table.
        seed("INSERT INTO games (date, course_name, CODEF) VALUES "
             "('20240203070500', 'Le Mirage', 'LE MIRAGE-2');"
             "INSERT INTO games2 (date, conditionM, PARTNERS, temperature, FC) VALUES "
             "('20240203070500', 0, ' 77- 245--3-', 18, 'LE MIRAGE-2');");
        Main_module::round_dates = {"20240203070500"};
        Main_module::round_count = 1;
        RoundEntryForm& w = testsupport::open_stored_round("20240203070500");
        w.show();
        QVERIFY(w.pList->item(0)->isSelected()); // Roy, 245
        w.pList->item(1)->setSelected(true);     // Tremblay, 913
        w.Command1[4]->click();
        QVERIFY(!w.is_loaded());
        // The selected partners come first in list order, 245 then 913, followed unchanged by the
        // codes that have no partner row, 77 and -3.
        QCOMPARE(rows("SELECT PARTNERS FROM games2").value(0).value(0).toString(),
                 QString(" 245- 913- 77--3-"));
    }

    // The costs button opens the costs window of the round; its total comes
    // back into the header.
    void costs_button_opens_the_round_costs() {
        QString opened;
        run_new_round(false, [&](RoundEntryForm& w) {
            ui::seam::set_next_modal([&](QWidget* cost) {
                opened = cost->objectName();
                cost->close();
            });
            // Command2 opens a modal window named f_cost_en, which the hook closes before the
            // round is left with No.
            w.Command2->click();
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
        QCOMPARE(opened, QString("f_cost_en"));
    }

    // The course list: each course padded to 195 characters before its tee
    // colour; a longer name is listed whole, unpadded. Choosing a course
    // shows its hole data.
    void course_list_items_and_choice() {
        // A name of 5 + 300 = 305 characters, longer than the 195 the list pads to.
        const QString long_name = QString("Golf ") + QString(300, 'x');
        // Its code is the upper-cased name followed by -5, and its single hole row gives hole 1
        // par 5 and 512 yards.
        seed("INSERT INTO qix_fields (CODE, course_name, rating, slope) VALUES ('" +
             long_name.toUpper() + "-5', '" + long_name +
             "', '70', '120');"
             "INSERT INTO field_info (FIELD_CODE, hole_par_1, hole_yards_1) VALUES ('" +
             long_name.toUpper() + "-5', 5, 512);");
        run_new_round(false, [&](RoundEntryForm& w) {
            QCOMPARE(w.cmb_courses->count(), 2);
            // The seeded course name is padded with spaces to 195 characters before ", RED"; the
            // long name is listed whole before ", YELLOW".
            QCOMPARE(w.cmb_courses->item(0)->text(),
                     QString("Le Mirage").leftJustified(195) + ", RED");
            QCOMPARE(w.cmb_courses->item(1)->text(), long_name + ", YELLOW");
            QCOMPARE(w.text[38]->text(), QString("4"));
            // Choosing the second course reloads hole 1 from that course's row.
            w.cmb_courses->setCurrentRow(1);
            QCOMPARE(w.text[38]->text(), QString("5"));
            QCOMPARE(w.text[39]->text(), QString("512"));
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
        QCOMPARE(ui::seam::unanswered(), QStringList());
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
        // Writing language 2 before Main makes the program start in English.
        seed("update encryp set language = 2");
        QVERIFY(Main_module::Main());
        MainForm& m = main_form();
        const auto all = [&m](bool enabled) {
            for (QAction* a : m.navigation_items())
                if (a->isEnabled() != enabled)
                    return false;
            return true;
        };
        bool locked = false;
        testsupport::queue_tee_off("8", "30");
        ui::seam::set_next_modal([&](QWidget* w) {
            locked = all(false);
            ui::seam::set_next_answer(ui::Answer::No);
            static_cast<RoundEntryForm*>(w)->Command1[2]->click();
        });
        // The toolbar path goes through Toolbar1_ButtonClick with Button(1) and the menu path
        // triggers mOpen; both must lock navigation while the round window is open and unlock it
        // afterwards.
        if (toolbar)
            m.Toolbar1_ButtonClick(m.Button(1));
        else
            m.mOpen->trigger();
        QVERIFY(locked);
        QVERIFY(all(true));
        QVERIFY(!f_new_round_en().is_loaded());
    }

    // A penalty refreshes the totals, and the panel follows the boxes.
    void panel_and_totals_follow_the_boxes() {
        run_new_round(false, [&](RoundEntryForm& w) {
            QVERIFY(w.TabStrip1->select_tab(18));
            enter_hole(w, 1, 0, 4, 0); // par 4, score 5: bogey, green missed
            QCOMPARE(w.text[15]->text(), QString("1"));
            QCOMPARE(w.text[12]->text(), QString("1"));
            QCOMPARE(w.text[35]->text(), QString("1"));
            QCOMPARE(w.text[29]->text(), QString(" 5"));
            QCOMPARE(w.text[20]->text(), QString(" "));
            QCOMPARE(w.l_brut[0]->text(), QString(" 5"));
            // A rules penalty of 2 raises the gross to 5 + 2 = 7; with only hole 18 entered
            // against a course par of 72, over par reads 7 - 72 = -65.
            w.text_s[10]->setText("2");
            QCOMPARE(w.l_brut[0]->text(), QString(" 7"));
            QCOMPARE(w.l_plus[30]->text(), QString("-65"));
            // needSave is cleared by hand so that the edit of text_p[3] alone has to set it again.
            w.needSave = false;
            w.text_p[3]->setText("1");
            QVERIFY(w.needSave);
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
    }

    // Counts the rows carrying the key, which is bound as a parameter; the default is the key of
    // the round that run_new_round starts.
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
        // FailingWrite supplies the rows, including the fault column fetched below.
        testsupport::FailingWrite::add_data_rows();
    }
    void a_failed_save_stores_nothing_and_the_next_stores_the_round_once() {
        QFETCH(testsupport::WriteFault, fault);
        // Each fault has its expected opening words; a refusing trigger has none, so for it only
        // the driver's text is required.
        const QMap<testsupport::WriteFault, QString> leads = {
            {testsupport::WriteFault::RefusingTrigger, ""},
            {testsupport::WriteFault::FullDatabase, "The database's disk is full: nothing was "
                                                    "stored."},
            {testsupport::WriteFault::ReadOnly, "The database can only be read"}};
        bool stayed = false;
        run_new_round(false, [&](RoundEntryForm& w) {
            enter_hole(w, 2, 1, 2, 0);
            // The failing write is armed on cost only after the hole is entered, so only the save
            // runs into it.
            testsupport::FailingWrite failing(DataEnvironment1().Connection1, fault, "cost");
            w.Command1[4]->click();
            stayed = w.is_loaded();
            QVERIFY(w.needSave);
            const QString shown = ui::seam::last_shown();
            QVERIFY2(shown.contains(failing.driver_text()) && shown.startsWith(leads[fault]),
                     qPrintable(shown));
            // All three tables stay empty and the key is not listed, so the games and games2
            // writes were undone along with the failed cost write.
            for (const char* table : {"games", "games2", "cost"})
                QCOMPARE(stored_rows(table), 0);
            QVERIFY(!Main_module::round_dates.contains("20240615083000"));
            // Once the fault is lifted, the same OK stores one row per table and closes the
            // window.
            failing.lift();
            ui::seam::clear();
            w.Command1[4]->click();
            QVERIFY2(!w.is_loaded(), qPrintable(ui::seam::shown().join(" / ")));
        });
        QVERIFY(stayed);
        for (const char* table : {"games", "games2", "cost"})
            QCOMPARE(stored_rows(table), 1);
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
            // A cost row stored before the database turns read-only cannot be removed when the
            // round is left.
            if (cost_stored)
                DataEnvironment1().Connection1.execute(
                    "INSERT INTO cost (date) VALUES ('20240615083000')");
            testsupport::FailingWrite read_only(DataEnvironment1().Connection1,
                                                testsupport::WriteFault::ReadOnly, "cost");
            w.Command1[4]->click(); // OK fails
            QVERIFY(w.is_loaded());
            ui::seam::clear();
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click(); // Cancel, don't save
            QVERIFY(!w.is_loaded());
            const QStringList shown = ui::seam::shown();
            QVERIFY2(shown.size() == (cost_stored ? 2 : 1),
                     qPrintable(shown.join(" / "))); // the question, then what stayed
            if (cost_stored)
                QVERIFY2(shown.last().startsWith("The round is not saved, but the shots and "
                                                 "costs already stored for it could not be "
                                                 "removed") &&
                             shown.last().contains("readonly database"),
                         qPrintable(shown.last()));
        });
        // The cost row remains when one was stored, and there is no games row in either case.
        QCOMPARE(stored_rows("cost"), cost_stored ? 1 : 0);
        QCOMPARE(stored_rows("games"), 0);
    }

    // Another program stored a round under the same key meanwhile: OK says
    // the round exists, stores nothing, keeps the typed round; leaving it
    // leaves the other program's round alone.
    void a_key_stored_meanwhile_by_another_program_is_refused() {
        run_new_round(false, [&](RoundEntryForm& w) {
            enter_hole(w, 2, 1, 2, 0);
            // These rows go in through the test's own handle, outside the window's connection,
            // under the same key the window uses.
            testsupport::TempOdbc::run_sql(
                db->database(), "INSERT INTO games (date, codef) VALUES ('20240615083000', 'X');"
                                "INSERT INTO games2 (date) VALUES ('20240615083000');"
                                "INSERT INTO cost (date) VALUES ('20240615083000');");
            w.Command1[4]->click();
            QVERIFY(w.is_loaded());
            QCOMPARE(ui::seam::last_shown(),
                     QString("A round with the selected date and time already exists."));
            // The typed long count and needSave both survive the refusal.
            QCOMPARE(w.text_qix[0]->text(), QString("2"));
            QVERIFY(w.needSave);
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
            QVERIFY(!w.is_loaded());
        });
        // Leaving with No removes nothing: each table keeps the other program's row, whose codef
        // is still X.
        for (const char* table : {"games", "games2", "cost"})
            QCOMPARE(stored_rows(table), 1);
        QCOMPARE(rows("SELECT codef FROM games").value(0).value(0).toString(), QString("X"));
    }
};

// Runs every private slot, with init and cleanup around each and once per row of each _data slot.
QTEST_MAIN(TestNewRound)
#include "test_new_round.moc"
