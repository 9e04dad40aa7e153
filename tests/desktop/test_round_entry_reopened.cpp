#include "tests/desktop/new_round_fixture.h"

// A stored round opened again: what it shows and what a save stores.
class TestReopenedRound : public QObject, public NewRoundFixture {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // Opening a stored round and pressing OK drops nothing of it: a partner
    // removed from the partners table since stays in its partner list, in
    // its place; a partner newly chosen follows.
    void a_removed_partner_stays_in_a_reopened_round() {
        seed("INSERT INTO games (date, course_name, CODEF) VALUES "
             "('20240203070500', 'Le Mirage', 'LE MIRAGE-2');"
             "INSERT INTO games2 (date, conditionM, PARTNERS, temperature, FC) VALUES "
             "('20240203070500', 0, ' 77- 245--3-', 18, 'LE MIRAGE-2');");
        RoundEntryForm& w = testsupport::open_stored_round("20240203070500");
        w.show();
        QVERIFY(w.pList->item(0)->isSelected()); // Roy, 245
        w.pList->item(1)->setSelected(true);     // Tremblay, 913
        w.Command1[4]->click();
        QVERIFY(!w.is_loaded());
        QCOMPARE(rows("SELECT PARTNERS FROM games2").value(0).value(0).toString(),
                 QString(" 77- 245--3- 913-"));
    }

    // A reopened round saved unchanged stores the same partner list, in its
    // stored order, whatever the order of the partners table.
    void a_round_saved_unchanged_keeps_its_partner_order_data() {
        QTest::addColumn<QString>("partners");
        QTest::newRow("against the table's order") << " 913- 245-";
        QTest::newRow("in the table's order") << " 245- 913-";
    }
    void a_round_saved_unchanged_keeps_its_partner_order() {
        QFETCH(QString, partners);
        seed("INSERT INTO games (date, course_name, CODEF) VALUES "
             "('20240203070500', 'Le Mirage', 'LE MIRAGE-2');"
             "INSERT INTO games2 (date, conditionM, PARTNERS, temperature, FC) VALUES "
             "('20240203070500', 0, '" +
             partners + "', 18, 'LE MIRAGE-2');");
        RoundEntryForm& w = testsupport::open_stored_round("20240203070500");
        w.show();
        w.Command1[4]->click();
        QVERIFY(!w.is_loaded());
        QCOMPARE(rows("SELECT PARTNERS FROM games2").value(0).value(0).toString(), partners);
    }

    // A stored round: its header and hole 1 on screen, a missing cost row
    // made with twelve zeros, and a hole change that saves the hole left.
    void a_stored_round_is_shown_and_saved_by_hole() {
        seed("INSERT INTO games (date, course_name, CODEF, hole_long_count_1, "
             "hole_approach_count_1, hole_putt_count_1, hole_long_count_3) VALUES "
             "('20240203070500', 'Le Mirage', 'LE MIRAGE-2', 2, 1, 2, 1);"
             "INSERT INTO games2 (date, conditionM, PARTNERS, temperature, FC) VALUES "
             "('20240203070500', 3, ' 245-', -3, 'LE MIRAGE-2');");
        RoundEntryForm& w = testsupport::open_stored_round("20240203070500");
        w.show();
        QCOMPARE(w.text[2]->text(), QString("2024-02-03"));
        QCOMPARE(w.text[3]->text(), QString("07:05:00"));
        QCOMPARE(w.Text1->text(), QString("-3 C"));
        QCOMPARE(w.conditions->currentIndex(), 3);
        QCOMPARE(w.text[1]->text(), QString("Le Mirage"));
        QCOMPARE(w.text[40]->text(), QString("1"));
        QVERIFY(w.pList->item(0)->isSelected()); // Roy, 245
        QVERIFY(!w.pList->item(1)->isSelected());
        QCOMPARE(w.text_qix[0]->text() + w.text_qix[1]->text() + w.text_qix[2]->text() +
                     w.text_qix[3]->text(),
                 QString("2125"));
        QCOMPARE(w.text[39]->text(), QString("301"));
        QCOMPARE(w.text[38]->text(), QString("4"));
        QCOMPARE(w.text[20]->text(), QString(" ")); // 5 on a par 4: bogey
        QCOMPARE(w.text[35]->text(), QString("1"));
        const auto cost = rows("SELECT * FROM cost");
        QCOMPARE(cost.size(), 1);
        QCOMPARE(cost.first().at(0).toString(), QString("20240203070500"));
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(cost.first().at(i), QVariant(0));

        w.text_qix[2]->setText("1");
        w.text_p[5]->setText("2");
        QVERIFY(w.TabStrip1->select_tab(3));
        QCOMPARE(w.last_hole, 2);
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

    // A stored count that no count can hold (another program wrote it) is
    // shown as an empty box and told once, in the round window's words,
    // when its hole is shown: the hole tab loading the hole twice and a
    // cancelled close tell nothing more, and the totals count the boxes.
    // Saving the hole with that box left empty keeps the value, and so does
    // leaving without saving; typing a count in the box and saving replaces
    // it.
    void a_count_no_count_can_hold_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("stored"); // as SQL writes it
        QTest::addColumn<QString>("says");
        QTest::newRow("2^63, kept as a REAL")
            << false << "9223372036854775808"
            << "Hole 18 of this round holds a value that no count can hold, which another "
               "program wrote: \"9.22337203685478e+18\" for Putt. Its box is left empty: type a "
               "count in it and save the round to replace that value; leave the round without "
               "saving to keep it.";
        QTest::newRow("1.23e29, French")
            << true << "123456789012345678901234567890"
            << "Le trou 18 de cette ronde contient une valeur qu'aucun compte ne peut contenir, "
               "écrite par un autre programme : « 1.23456789012346e+29 » pour Putt. Sa case est "
               "laissée vide : tapez-y un nombre et enregistrez la ronde pour remplacer cette "
               "valeur ; quittez la ronde sans enregistrer pour la garder.";
        QTest::newRow("a text") << false << "'12abc'"
                                << "Hole 18 of this round holds a value that no count can hold, "
                                   "which another program wrote: \"12abc\" for Putt. Its box is "
                                   "left empty: type a count in it and save the round to replace "
                                   "that value; leave the round without saving to keep it.";
        QTest::newRow("2^31") << false << "2147483648"
                              << "Hole 18 of this round holds a value that no count can hold, "
                                 "which another program wrote: \"2147483648\" for Putt. Its box "
                                 "is left empty: type a count in it and save the round to "
                                 "replace that value; leave the round without saving to keep it.";
    }
    void a_count_no_count_can_hold() {
        QFETCH(bool, french);
        QFETCH(QString, stored);
        QFETCH(QString, says);
        seed("INSERT INTO games (date, course_name, CODEF, hole_long_count_18, "
             "hole_approach_count_18, hole_putt_count_18) VALUES ('20240203070500', 'Le Mirage', "
             "'LE MIRAGE-2', 3, 1, " +
             stored +
             ");"
             "INSERT INTO games2 (date, conditionM, temperature, FC) VALUES "
             "('20240203070500', 0, 18, 'LE MIRAGE-2');");
        const auto stored_putts = [this] {
            return rows("SELECT hole_putt_count_18, hole_approach_count_18 FROM games").value(0);
        };
        const QVariantList as_stored = stored_putts();
        const auto told = [&] { return ui::seam::shown().filter(says).size(); };
        {
            RoundEntryForm& w = testsupport::open_stored_round("20240203070500", french);
            w.show();
            QCOMPARE(told(), 0); // hole 1 holds nothing of it
            QVERIFY(w.TabStrip1->select_tab(18));
            QCOMPARE(ui::seam::shown(), QStringList{says});
            QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::Exclamation);
            QCOMPARE(w.text_qix[2]->text(), QString());
            QCOMPARE(w.text_qix[3]->text(), QString("4"));
            // A close cancelled comes back to the hole without telling again.
            ui::seam::set_next_answer(ui::Answer::Cancel);
            w.Command1[2]->click();
            QVERIFY(w.is_loaded());
            QCOMPARE(told(), 1);
            // The hole saved with the box left empty (another box typed):
            // the value stays.
            w.text_qix[1]->setText("2");
            QVERIFY(w.TabStrip1->select_tab(17));
            QCOMPARE(stored_putts(), (QVariantList{as_stored.value(0), 2}));
            // Shown again: told again.
            QVERIFY(w.TabStrip1->select_tab(18));
            QCOMPARE(told(), 2);
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
            QVERIFY(!w.is_loaded());
        }
        QCOMPARE(stored_putts(), (QVariantList{as_stored.value(0), 2}));
        ui::seam::clear();
        RoundEntryForm& w = testsupport::open_stored_round("20240203070500", french);
        w.show();
        QVERIFY(w.TabStrip1->select_tab(18));
        QCOMPARE(told(), 1);
        w.text_qix[2]->setText("2");
        w.Command1[4]->click();
        QVERIFY(!w.is_loaded());
        QCOMPARE(stored_putts(), (QVariantList{2, 2}));
    }
};

QTEST_MAIN(TestReopenedRound)
#include "test_round_entry_reopened.moc"
