/*
 * Checks the statistics selection window, one DateRangeForm for French and one for English,
 * through open_selection, which returns null when the main window refuses. three_rounds stores
 * three rounds out of date order on two courses with two partners, so the tests can check the
 * sorting, the lists and the filter built from the choices. Beyond the window they check shared
 * state it touches: Main_module::active_form and cur_date_range, the statistics menu and the
 * scorecard action that it disables while open, the recordsets it leaves closed, and the r_cost
 * work table it empties.
 */
#include "stat_fixture.h"

#include "desktop/statistics/f_date_range_func.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace stat_fixture;
using Statistic = MainForm::Statistic;
// Needed for QTest::addColumn<Statistic> and QFETCH to carry the enum in data rows.
Q_DECLARE_METATYPE(MainForm::Statistic)

// The statistics selection window: what its load lists, how it opens for
// each statistic, the choices it hands to a launch, and how it closes.
class TestStatSelection : public QObject {
    Q_OBJECT
    StatDatabase database;

    // Inserted in the order May, March, April, so any list in date order shows sorting rather than
    // insertion order; the third round is stored under the lower-case name "pine".
    static void three_rounds() {
        const QString pine = add_course("Pine", 1);
        const QString oak = add_course("Oak Hollow", 0);
        add_partner("Roy", "Jean", 913);
        add_partner("Adams", "Ann", 22);
        add_round({"20240501130509", oak, "Oak Hollow", 1, " 913-", true, {}});
        add_round({"20240315083000", pine, "Pine", 0, "", false, {}});
        add_round({"20240420100000", pine, "pine", 2, " 22- 913-", true, {}});
    }

private slots:
    void init() { database.start(); }
    void cleanup() { database.stop(); }

    // Each statistic shows only its own launch button, named in the row; the others stay hidden.
    void opens_for_each_statistic_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<Statistic>("which");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::newRow("clubs, French") << true << Statistic::Clubs << "Command1"
                                       << "Statistiques des bâtons";
        QTest::newRow("rounds, English") << false << Statistic::Rounds << "Command2"
                                         << "Round Statistics";
        QTest::newRow("costs, French") << true << Statistic::Costs << "Command3"
                                       << "Statistiques des coûts";
        QTest::newRow("putts, English") << false << Statistic::Putts << "OKButton"
                                        << "Putt Statistics";
    }
    void opens_for_each_statistic() {
        QFETCH(bool, french);
        QFETCH(Statistic, which);
        QFETCH(QString, button);
        QFETCH(QString, caption);
        three_rounds();
        // A stale r_cost row, so the count of 0 after opening shows that loading empties the table
        // whatever statistic is chosen.
        db().execute("insert into r_cost (date) values ('x')");
        DateRangeForm* form = open_selection(french, which);
        QVERIFY(form);
        // The window returned is the singleton of the chosen language.
        QCOMPARE(form, french ? &f_date_range() : &f_date_range_en());
        QCOMPARE(Main_module::active_form.data(), form);
        QCOMPARE(form->windowTitle(), caption);
        for (QPushButton* b : {form->Command1, form->Command2, form->Command3, form->OKButton})
            QCOMPARE(b->isVisible(), b->objectName() == button);
        QVERIFY(!form->Status->isVisible());
        // The statistics menu stays disabled while the window is open.
        QVERIFY(!main_form().mnstat->menuAction()->isEnabled());
        QCOMPARE(count("r_cost"), 0); // emptied whatever the statistic
        // Every label names the box beside it.
        QCOMPARE(form->Label1[0]->buddy(), form->List1);
        QCOMPARE(form->Label1[4]->buddy(), form->pList);
    }

    void lists_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QStringList>("partners");
        QTest::addColumn<QStringList>("courses");
        QTest::addColumn<QStringList>("weather");
        // Every list starts with an entry that means all; course names are padded to 20 characters
        // before the comma, as "Pine" plus 16 spaces and "Oak Hollow" plus 10.
        QTest::newRow("French") << true << QStringList{"Tous", "Ann, Adams", "Jean, Roy"}
                                << QStringList{"Tous les terrains", "Pine                , BLEU",
                                               "Oak Hollow          , BLANC"}
                                << QStringList{"Toutes", "Ensoleillé", "Ciel variable", "Pluie",
                                               "Vent"};
        QTest::newRow("English") << false << QStringList{"All", "Ann, Adams", "Jean, Roy"}
                                 << QStringList{"All courses", "Pine                , BLUE",
                                                "Oak Hollow          , WHITE"}
                                 << QStringList{"ALL", "Sunny", "Variable cloudiness", "Rainy",
                                                "Windy"};
    }
    void lists() {
        QFETCH(bool, french);
        QFETCH(QStringList, partners);
        QFETCH(QStringList, courses);
        QFETCH(QStringList, weather);
        three_rounds();
        DateRangeForm* form = open_selection(french, Statistic::Costs);
        QVERIFY(form);
        // Rounds in key order, the oldest chosen in both lists; "**" marks a
        // round without a count on hole 18.
        const QStringList rounds{"2024-03-15 08:30:00 |  - PINE**", "2024-04-20 10:00:00 |  - PINE",
                                 "2024-05-01 13:05:09 |  - OAK HOLLOW"};
        QCOMPARE(items(form->List1), rounds);
        QCOMPARE(items(form->List2), rounds);
        QCOMPARE(form->List1->currentRow(), 0);
        QCOMPARE(form->List2->currentRow(), 0);
        // Shows " 3", in step with the three stored rounds.
        QCOMPARE(form->Label1[6]->text(), QString(" 3"));
        QCOMPARE(items(form->pList), partners);
        // Item data holds the partner code, 0 for the all entry, then 22 and 913.
        QCOMPARE(form->pList->itemData(0).toInt(), 0);
        QCOMPARE(form->pList->itemData(1).toInt(), 22);
        QCOMPARE(form->pList->itemData(2).toInt(), 913);
        QCOMPARE(items(form->cmb_courses), courses);
        QCOMPARE(items(form->conditions), weather);
        QCOMPARE(form->pList->currentIndex(), 0);
        QCOMPARE(form->cmb_courses->currentRow(), 0);
        QCOMPARE(form->conditions->currentIndex(), 0);
    }

    // A hole-18 count that no count can hold keeps no one out: the window
    // opens with the round listed (not marked "**"), and a statistic over a
    // range that holds it names its round and hole.
    void count_beyond_32_bits() {
        three_rounds();
        // 2147483648 is one past 2147483647, the largest signed 32-bit value.
        db().execute("update games set hole_putt_count_18 = 2147483648 where date = "
                     "'20240315083000'");
        DateRangeForm* form = open_selection(false, Statistic::Rounds);
        QVERIFY2(form, qPrintable(ui::seam::shown().join("\n")));
        QCOMPARE(items(form->List1).first(), QString("2024-03-15 08:30:00 |  - PINE"));
        QCOMPARE(items(form->List2), items(form->List1));
        // Row 2 is the May round, so the range from March to May includes the changed round and
        // the Rounds launch on Command2 must read it.
        form->List2->setCurrentRow(2);
        form->Command2->click();
        QVERIFY2(ui::seam::last_shown().startsWith(
                     "The value \"2147483648\" stored for hole 18 of the round of 2024-03-15 "
                     "08:30:00 is no number Teebook_International can count with"),
                 qPrintable(ui::seam::last_shown()));
        QVERIFY(form->is_loaded());
    }

    // Whatever statistic ran before, both windows list the rounds in key
    // order (they were stored out of it).
    void round_lists_stay_in_key_order_data() {
        QTest::addColumn<Statistic>("which");
        QTest::newRow("clubs") << Statistic::Clubs;
        QTest::newRow("rounds") << Statistic::Rounds;
        QTest::newRow("costs") << Statistic::Costs;
        QTest::newRow("putts") << Statistic::Putts;
    }
    void round_lists_stay_in_key_order() {
        QFETCH(Statistic, which);
        three_rounds();
        DateRangeForm* form = open_selection(false, which);
        QVERIFY(form);
        // The range ends at the last round; whichever launch button is visible runs before the
        // window is cancelled.
        form->List2->setCurrentRow(2);
        for (QPushButton* b : {form->Command1, form->Command2, form->Command3, form->OKButton})
            if (b->isVisible())
                b->click();
        form->CancelButton->click();
        // The first 19 characters are the date and time, as in "2024-03-15 08:30:00", so the
        // course part is ignored.
        const auto dates = [](const QStringList& rounds) {
            QStringList out;
            for (const QString& r : rounds)
                out << r.left(19);
            return out;
        };
        const QStringList in_order{"2024-03-15 08:30:00", "2024-04-20 10:00:00",
                                   "2024-05-01 13:05:09"};
        form = open_selection(false, Statistic::Costs);
        QVERIFY(form);
        QCOMPARE(dates(items(form->List1)), in_order);
        form->CancelButton->click();
        // The clubs window lists rounds too and must show the same order after any statistic.
        Main_module::load_club_names();
        main_form().mnBat_Click();
        QVERIFY(current_sticks());
        QCOMPARE(dates(items(current_sticks()->List1)), in_order);
    }

    // Odd names: a course name longer than the list width stands unpadded; a
    // partner name with quotes is listed as it is; a missing name part is
    // empty.
    void odd_names() {
        // The 28-character name exceeds the 20-character width and is followed directly by ", OR".
        const QString code = add_course("The Very Long Name Golf Club", 3, "OR");
        add_partner("O'Neil", "\"Bud\"", 5);
        // A null first name is listed as an empty part before the comma.
        add_partner("Solo", QString(), 6);
        add_round({"20240101090000", code, "x", 0, "", true, {}});
        DateRangeForm* form = open_selection(true, Statistic::Costs);
        QVERIFY(form);
        QCOMPARE(items(form->cmb_courses).at(1), QString("The Very Long Name Golf Club, OR"));
        QCOMPARE(items(form->pList).mid(1), (QStringList{"\"Bud\", O'Neil", ", Solo"}));
    }

    // The launch reads the chosen items; a course is found again by its place
    // in qix_fields.
    void choices_reach_the_filter() {
        three_rounds();
        DateRangeForm* form = open_selection(true, Statistic::Costs);
        QVERIFY(form);
        // From is the May round and to the March one; the filter passes them reversed, as chosen.
        form->List1->setCurrentRow(2);
        form->List2->setCurrentRow(0);
        form->cmb_courses->setCurrentRow(2);
        // Index 2 is partner 913; condition index 4, "Vent", becomes condIdx " 3", one less
        // because index 0 is the all entry.
        form->pList->setCurrentIndex(2);
        form->conditions->setCurrentIndex(4);
        const auto f = f_date_range_func::read_filter(statistic_filter::Use::RoundsAndCosts);
        QCOMPARE(f.from, QString("20240501130509")); // later than to: passed as chosen
        QCOMPARE(f.to, QString("20240315083000"));
        QCOMPARE(f.courseCode, QString("OAK HOLLOW-0"));
        QCOMPARE(f.partnerId, QString(" 913"));
        QCOMPARE(f.condIdx, QString(" 3"));
        QCOMPARE(f.condTxt, QString("Vent"));
        // The course lookup leaves the qix_fields recordset closed.
        QVERIFY(!DataEnvironment1().rsqix_fields.is_open());
    }

    // Without a round the main window refuses; a window loaded anyway says so
    // and closes again.
    void no_round_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("own");
        QTest::newRow("French") << true << "Teebook n'a trouvé aucune ronde"
                                << "Il n'y a pas de ronde enregistrée";
        QTest::newRow("English") << false << "Teebook did not find any round"
                                 << "Teebook did not find any round";
    }
    void no_round() {
        QFETCH(bool, french);
        QFETCH(QString, refusal);
        QFETCH(QString, own);
        // With no round stored, open_selection returns null and the main window shows its refusal
        // with a Critical icon, leaving the menu enabled.
        QVERIFY(!open_selection(french, Statistic::Rounds));
        QCOMPARE(ui::seam::shown(), QStringList{refusal});
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Critical);
        QVERIFY(main_form().mnstat->menuAction()->isEnabled());

        ui::seam::clear();
        DateRangeForm& form = french ? f_date_range() : f_date_range_en();
        // Loading the window directly, past the main window's check, makes it give its own message
        // with an Information icon and stay unloaded.
        Main_module::cur_date_range = &form;
        form.load();
        QVERIFY(!form.is_loaded());
        QCOMPARE(ui::seam::shown(), QStringList{own});
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Information);
        QVERIFY(main_form().mnstat->menuAction()->isEnabled());
        QVERIFY(!DataEnvironment1().rsgames.is_open());
    }

    // 0 is the Cancel button, 1 Main_module::close_active_form, 2 the window's own close.
    void every_close_unlocks_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("closeForm") << 1;
        QTest::newRow("close box") << 2;
    }
    void every_close_unlocks() {
        QFETCH(int, way);
        three_rounds();
        DateRangeForm* form = open_selection(false, Statistic::Clubs);
        QVERIFY(form);
        // The scorecard action is disabled while the selection window is open and enabled again by
        // each way of closing.
        QVERIFY(!main_form().mCarte->isEnabled());
        if (way == 0)
            form->CancelButton->click();
        else if (way == 1)
            Main_module::close_active_form();
        else
            form->close();
        QVERIFY(!form->is_loaded());
        // The lines of every round go with the window.
        QCOMPARE(form->List1->count() + form->List2->count(), 0);
        QVERIFY(main_form().mCarte->isEnabled());
        QVERIFY(main_form().mnstat->menuAction()->isEnabled());
        // Reopening rebuilds the lists from the tables.
        add_partner("Zed", "Zoe", 77);
        form = open_selection(false, Statistic::Clubs);
        QVERIFY(form);
        QCOMPARE(form->pList->count(), 4);
        QCOMPARE(form->List1->count(), 3);
    }
};

QTEST_MAIN(TestStatSelection)
#include "test_stat_selection.moc"
