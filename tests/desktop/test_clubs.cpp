#include "stat_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace stat_fixture;

// The clubs window: what it shows, the averages its Update brings from the
// club statistics, and what OK (Yes or No) and Cancel keep.
class TestClubs : public QObject {
    Q_OBJECT
    StatDatabase database;

    // Bag averages 100 for every slot, 30 for the putter; two rounds: the
    // oldest with a driver shot of 220 and a missed 7 iron, the next with a
    // driver shot of 300.
    static void bag_and_rounds() {
        db().execute("update sticks set club_average_1 = 100, club_average_2 = 100, "
                     "club_average_8 = 100, club_average_14 = 30");
        const QString pine = add_course("Pine", 1);
        add_round({"20240301080000", pine, "Pine", 0, "", false, {}});
        add_round({"20240302080000", pine});
        add_shot("20240301080000", 1, 1, 1, 250, 30);
        add_shot("20240301080000", 1, 7, 2, 150, 20);
        db().execute("update Stat_rounds set missed = 1 where stickval = 7");
        add_shot("20240302080000", 1, 1, 1, 300, 0);
    }

    static SticksForm& open(bool french) {
        Main_module::lang_fr = french;
        Main_module::load_club_names();
        main_form().mnBat_Click();
        return *current_sticks();
    }

    static QVariantList bag(const QString& columns) {
        return rows("select " + columns + " from sticks").at(0);
    }

private slots:
    void init() { database.start(); }
    void cleanup() { database.stop(); }

    void load_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("update");
        QTest::newRow("French") << true << "Mes  bâtons"
                                << "Les moyennes des bâtons affichés ci dessous seront utilisées "
                                   "pour les suggestions donner par votre ordinateur de poche et "
                                   "votre carte de pointage Teebook"
                                << "Actualiser les moyennes >>";
        QTest::newRow("English") << false << "My Golf Clubs"
                                 << "The club averages shown below will be used by your Palm "
                                    "when making suggestions on your handheld computer and on "
                                    "your Teebook score card"
                                 << "Update Averages";
    }
    void load() {
        QFETCH(bool, french);
        QFETCH(QString, title);
        QFETCH(QString, head);
        QFETCH(QString, update);
        bag_and_rounds();
        SticksForm& form = open(french);
        QVERIFY(form.is_loaded());
        QCOMPARE(Main_module::active_form.data(), &form);
        QCOMPARE(form.windowTitle(), title);
        QCOMPARE(form.head->text(), head);
        QCOMPARE(form.Command1->text(), update);
        QCOMPARE(form.sn[0]->text(), QString("Driver"));
        QCOMPARE(form.sn[13]->text(), QString("Putter"));
        QCOMPARE(form.Text1[0]->text(), QString("100"));
        QCOMPARE(form.Text1[13]->text(), QString("30"));
        QCOMPARE(form.Text1[4]->text(), QString("0"));
        QVERIFY(!form.Frame1->isVisible());
        QVERIFY(!form.Label2->isVisible());
        // Rounds without the "**" mark, oldest first and chosen.
        QCOMPARE(items(form.List1),
                 (QStringList{"2024-03-01 08:00:00 |  - PINE", "2024-03-02 08:00:00 |  - PINE"}));
        QCOMPARE(form.List2->currentRow(), 0);
        form.Command1->click();
        QVERIFY(form.Frame1->isVisible());
        // The note shows only while a name box has the focus.
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(form.sn[3], &in);
        QVERIFY(form.Label2->isVisible());
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(form.sn[3], &out);
        QVERIFY(!form.Label2->isVisible());
    }

    // Update with the default criteria uses the oldest round only; a club
    // not used gets 0 and the putter keeps its average. OK and Yes store the
    // averages and the shot counts together.
    void update_then_keep() {
        bag_and_rounds();
        SticksForm& form = open(false);
        form.Command1->click();
        form.Actualiser->click();
        QVERIFY(ui::seam::shown().isEmpty());
        QCOMPARE(form.Text1[0]->text(), QString("220"));
        QCOMPARE(form.Text1[6]->text(), QString("")); // only a missed shot: no average
        QCOMPARE(form.Text1[1]->text(), QString("0"));
        QCOMPARE(form.Text1[13]->text(), QString("30"));
        QCOMPARE(bag("club_average_1, club_shot_count_1"), (QVariantList{100.0, 0}));
        ui::seam::set_next_answer(ui::Answer::Yes);
        form.enr->click();
        QCOMPARE(ui::seam::shown_titles().last(), QString("TEEBOOK"));
        QVERIFY(!form.is_loaded());
        QCOMPARE(bag("club_average_1, club_average_2, club_average_7, club_average_14, "
                     "club_shot_count_1, club_shot_count_7, club_shot_count_14"),
                 (QVariantList{220.0, 0.0, 0.0, 30.0, 1, 0, 0}));
    }

    // The boxes take the averages as the statistic stored them, trailing
    // zeros included.
    void update_shows_the_stored_text_data() {
        QTest::addColumn<QList<int>>("distances");
        QTest::addColumn<QString>("shown");
        QList<int> ten_then_one(10, 181);
        ten_then_one << 182;
        QList<int> mixed(24, 27);
        mixed << QList<int>(10, 26);
        QTest::newRow("zero after the point") << ten_then_one << "181.0";
        QTest::newRow("zero in the second decimal") << mixed << "26.70";
    }
    void update_shows_the_stored_text() {
        QFETCH(QList<int>, distances);
        QFETCH(QString, shown);
        const QString pine = add_course("Pine", 1);
        add_round({"20240301080000", pine});
        for (int i = 0; i < distances.size(); ++i)
            add_shot("20240301080000", 1 + i % 18, 1, 1, distances.at(i), 0);
        SticksForm& form = open(true);
        form.Command1->click();
        form.Actualiser->click();
        QCOMPARE(rows("select c3 from stat_sticks order by rowid").at(0).at(0).toString(), shown);
        QCOMPARE(form.Text1[0]->text(), shown);
    }

    void update_then_cancel_or_no_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("Cancel") << true;
        QTest::newRow("OK, No") << false;
    }
    void update_then_cancel_or_no() {
        QFETCH(bool, cancel);
        bag_and_rounds();
        SticksForm& form = open(true);
        form.Command1->click();
        form.List2->setCurrentRow(1);
        form.Actualiser->click();
        QCOMPARE(form.Text1[0]->text(), QString("260"));
        form.sn[0]->setText("Big Dog");
        if (cancel) {
            form.Fer->click();
        } else {
            ui::seam::set_next_answer(ui::Answer::No);
            form.enr->click();
            QCOMPARE(ui::seam::last_shown(), QString("Désirez vous conservés ces moyennes ?"));
        }
        QVERIFY(!form.is_loaded());
        QCOMPARE(bag("club_average_1, club_shot_count_1"), (QVariantList{100.0, 0}));
        QCOMPARE(rows("select club_name_1 from sticknames").at(0).at(0).toString(),
                 QString("Driver"));
        QCOMPARE(Main_module::club_names.at(0), QString("Driver"));
    }

    // Save reads the number at the start of each box; names go to the table
    // and to the names in use.
    void save_reads_numbers() {
        bag_and_rounds();
        SticksForm& form = open(true);
        form.Text1[0]->setText("152.7 verges");
        form.Text1[1]->setText("abc");
        form.Text1[2]->setText("");
        form.sn[0]->setText("Big Dog");
        ui::seam::set_next_answer(ui::Answer::Yes);
        form.save();
        QVERIFY(form.is_loaded()); // the window stays open after save
        QCOMPARE(bag("club_average_1, club_average_2, club_average_3"),
                 (QVariantList{152.7, 0.0, 0.0}));
        QCOMPARE(rows("select club_name_1 from sticknames").at(0).at(0).toString(),
                 QString("Big Dog"));
        QCOMPARE(Main_module::club_names.at(0), QString("Big Dog"));
    }

    // A write that fails is reported; nothing is kept and the window stays.
    void failed_save_keeps_the_window() {
        bag_and_rounds();
        SticksForm& form = open(true);
        form.Text1[0]->setText("150");
        form.sn[0]->setText("Big Dog");
        db().execute("ALTER TABLE sticknames RENAME TO sticknames_gone");
        ui::seam::set_next_answer(ui::Answer::Yes);
        form.enr->click();
        QVERIFY(form.is_loaded());
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Critical);
        QCOMPARE(Main_module::club_names.at(0), QString("Driver"));
        db().execute("ALTER TABLE sticknames_gone RENAME TO sticknames");
        QCOMPARE(bag("club_average_1"), QVariantList{100.0});
    }

    // No detailed shot in the range: the statistic's message, averages 0.
    void no_shot() {
        bag_and_rounds();
        db().execute("delete from Stat_rounds");
        SticksForm& form = open(false);
        form.Command1->click();
        form.Actualiser->click();
        QCOMPARE(ui::seam::shown(),
                 QStringList{"Teebook could not find any rounds with the chosen parameters. "
                             "Teebook will display summary statistics only."});
        QCOMPARE(form.Text1[0]->text(), QString("0"));
        QCOMPARE(form.Text1[13]->text(), QString("30"));
        QVERIFY(form.is_loaded());
    }
};

QTEST_MAIN(TestClubs)
#include "test_clubs.moc"
