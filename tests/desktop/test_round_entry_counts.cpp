#include "tests/desktop/new_round_fixture.h"
#include "tests/support/wait_limit.h"

// Typing a hole's counts into the quick-entry boxes: what each box takes,
// where the focus goes, what is stored and the totals that follow.
class TestCountEntry : public QObject, public NewRoundFixture {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // One digit per box: the focus moves on before the digit goes in.
    void boxes_take_one_digit_and_refuse_other_input() {
        run_new_round(false, [&](RoundEntryForm& w) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w, testsupport::wait_limit_ms));
            type(w.text_qix[0], "12");
            QCOMPARE(w.text_qix[0]->text(), QString("1"));
            QCOMPARE(w.text_qix[1]->text(), QString("2"));
            QVERIFY(w.text_qix[2]->hasFocus());
            type(w.text_qix[2], "x");
            QCOMPARE(w.text_qix[2]->text(), QString("0"));
            QVERIFY(w.text_qix[2]->hasFocus());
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
        const QString keys = "12212341012";
        QStringList texts;
        run_new_round(french, [&](RoundEntryForm& w) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w, testsupport::wait_limit_ms));
            if (hole != 1)
                QVERIFY(w.TabStrip1->select_tab(hole));
            QVERIFY(w.text_qix[0]->hasFocus());
            if (refilled)
                Round_functions::load_hole(hole);
            for (QChar c : keys)
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QVERIFY(w.Command1[4]->hasFocus());
            for (QLineEdit* box :
                 {w.text_qix[0], w.text_qix[1], w.text_qix[2], w.text_p[3], w.text_p[4],
                  w.text_p[5], w.text_p[6], w.text_s[8], w.text_s[9], w.text_s[10], w.text_s[11]})
                texts << box->text();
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
            QVERIFY(QTest::qWaitForWindowActive(&w, testsupport::wait_limit_ms));
            for (int i = 0; i < steps.size(); i += 2) {
                QVERIFY(w.TabStrip1->select_tab(steps[i].toInt()));
                for (QChar c : steps[i + 1])
                    QTest::keyClicks(QApplication::focusWidget(), QString(c));
                QVERIFY(w.Command1[4]->hasFocus());
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY(!w.is_loaded());
        };
        if (stored) {
            seed("INSERT INTO games (date, course_name, CODEF, hole_long_count_1, "
                 "hole_approach_count_1, hole_putt_count_1, hole_long_count_2, "
                 "hole_approach_count_2, hole_putt_count_2) VALUES "
                 "('20240203070500', 'Le Mirage', 'LE MIRAGE-2', 2, 1, 2, 2, 1, 2);"
                 "INSERT INTO games2 (date, conditionM, PARTNERS, temperature, FC) VALUES "
                 "('20240203070500', 0, '', 18, 'LE MIRAGE-2');");
            RoundEntryForm& w = testsupport::open_stored_round("20240203070500");
            w.show();
            enter(w);
        } else {
            run_new_round(false, enter);
        }
        for (int i = 0; i < expected.size(); i += 2) {
            QString counts;
            for (QChar c : expected[i + 1])
                counts += QString(c) + ' ';
            QCOMPARE(stored_counts(expected[i].toInt()), counts.trimmed());
        }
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
            w.text_s[10]->setText("2");
            QCOMPARE(w.l_brut[0]->text(), QString(" 7"));
            QCOMPARE(w.l_plus[30]->text(), QString("-65"));
            w.needSave = false;
            w.text_p[3]->setText("1");
            QVERIFY(w.needSave);
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
    }
};

QTEST_MAIN(TestCountEntry)
#include "test_round_entry_counts.moc"
