/*
 * Exercises the costs window opened on one rscost row. It covers captions in both languages, the
 * amounts and total the window loads, and how its twelve boxes filter typed keys and pasted text.
 * It also checks what OK, the close box and a failing store leave in the cost table and in the
 * round-entry total. Each test seeds cost rows and positions rscost on key with open_costs, or on
 * a pending new row. It then drives the widgets and reads results back through stored_costs and
 * round_total_text. init sets the round-entry total to "-", so a close that hands no total back
 * leaves that mark in place.
 */
#include "test_round_list_fixture.h"

#include "desktop/rounds/core/round_costs.h"
#include "tests/support/wait_limit.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace round_list_fixture;

// The costs window on the current rscost row: what it shows, what it takes
// from the keyboard and from pasting, what OK stores and what every close
// hands back to the round-entry window.
class TestCostWindow : public QObject {
    Q_OBJECT
    RoundDatabase db;

    // Date key of the row every test opens; rows with other keys show that they are left
    // untouched.
    const QString key = "20040501083000";

    // rscost open on the round's row, the costs window of the language shown.
    CostForm& open_costs(bool french) {
        Main_module::lang_fr = french;
        data::Recordset& rs = DataEnvironment1().rscost;
        // The row must already exist: the recordset is opened, moved to its first row and then to
        // the key, so the window opens on that row's amounts.
        rs.open();
        rs.move_first();
        rs.find("date = '" + key + "'");
        show_cost_window();
        return *current_cost_form();
    }

    static QStringList boxes(const CostForm& form) {
        // Texts of the twelve boxes in column order, fg first.
        QStringList texts;
        for (QLineEdit* box : form.cost)
            texts << box->text();
        return texts;
    }

private slots:
    void init() {
        db.start();
        use_round_total()->setText("-");
    }
    void cleanup() { db.stop(); }

    void captions_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("eleventh");
        QTest::newRow("French") << true << QString::fromUtf8("Coûts")
                                << QString::fromUtf8("Arrondir à l'unité près.")
                                << "Frais de jeu :" << QString::fromUtf8("Vêtements:");
        QTest::newRow("English") << false << "Costs"
                                 << "To be rounded without decimals."
                                 << "Green Fees :"
                                 << "Clothes :";
    }
    void captions() {
        QFETCH(bool, french);
        QFETCH(QString, title);
        QFETCH(QString, note);
        QFETCH(QString, first);
        QFETCH(QString, eleventh);
        add_cost_row(key, QList<int>(12, 0));
        CostForm& form = open_costs(french);
        QCOMPARE(Main_module::cur_cost.data(), &form);
        // The language picks the form: f_cost for French, f_cost_en for English.
        QCOMPARE(form.objectName(), french ? "f_cost" : "f_cost_en");
        QCOMPARE(form.windowTitle(), title);
        QCOMPARE(form.Label2->text(), note);
        QCOMPARE(form.Label1[0]->text(), first);
        QCOMPARE(form.Label1[10]->text(), eleventh);
        QCOMPARE(form.Label1[12]->text(), "Total :");
        QCOMPARE(form.OKButton->text(), "OK");
        // Each caption names its box for assistive tools.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(form.Label1[i]->buddy(), form.cost[i]);
        // The thirteenth caption names the total box Text1 instead of a cost box.
        QCOMPARE(form.Label1[12]->buddy(), form.Text1);
        // The window is not recorded as the active child window.
        QVERIFY(Main_module::active_form.data() != &form);
    }

    void load_shows_the_row_data() {
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("total");
        // 10 + 25 + 12 = 47, shown with a leading space as the total text.
        QTest::newRow("amounts")
            << "insert into cost values (?, 10, 0, 25, 0, 0, 0, 0, 12, 0, 0, 0, 0)"
            << QStringList{"10", "0", "25", "0", "0", "0", "0", "12", "0", "0", "0", "0"} << " 47";
        // A null amount shows as 0 and counts as 0, so the total is just the 7.
        QTest::newRow("empty amounts show 0")
            << "insert into cost (date, fg, cm) values (?, 7, null)"
            << QStringList{"7", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"} << " 7";
    }
    void load_shows_the_row() {
        QFETCH(QString, insert);
        QFETCH(QStringList, shown);
        QFETCH(QString, total);
        connection().execute(insert, {key});
        CostForm& form = open_costs(true);
        QCOMPARE(boxes(form), shown);
        QCOMPARE(form.Text1->text(), total);
        // The first amount has the focus, its digits selected for typing over.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), form.cost[0],
                                  testsupport::wait_limit_ms);
        // The selection equals the whole box, so the first key typed replaces the loaded digits.
        QCOMPARE(form.cost[0]->selectedText(), shown[0]);
    }

    // Keys typed into cost(1), which starts at the given text with the
    // caret at its end, or with its whole text selected.
    void typing_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("digits") << "0" << false << "12"
                                << "012";
        QTest::newRow("letters, comma, minus refused") << "3" << false << "a,-x."
                                                       << "3";
        // Four significant digits is the limit: 1234 refuses a fifth whether the caret is at the
        // end or the whole text is selected, so a refused key does not wipe the selection.
        QTest::newRow("fifth digit refused") << "1234" << false << "5"
                                             << "1234";
        QTest::newRow("fifth digit refused over a selection") << "1234" << true << "5"
                                                              << "1234";
        // Only significant digits count: 0001 holds one, so 23 fits and gives 000123.
        QTest::newRow("leading zeros do not count") << "0001" << false << "23"
                                                    << "000123";
    }
    void typing() {
        QFETCH(QString, start);
        QFETCH(bool, selected);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        add_cost_row(key, QList<int>(12, 0));
        CostForm& form = open_costs(false);
        QLineEdit* box = form.cost[1];
        box->setText(start);
        box->setFocus();
        box->end(false);
        if (selected)
            box->selectAll();
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), result);
        // The total follows each keystroke and matches round_costs' own parsing and formatting of
        // the box text.
        QCOMPARE(form.Text1->text(), round_costs::total_text(round_costs::amount_of_text(result)));
    }

    void backspace_and_delete_empty_a_box_to_zero_data() {
        QTest::addColumn<int>("pressed");
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
        QTest::newRow("Delete") << int(Qt::Key_Delete);
    }
    void backspace_and_delete_empty_a_box_to_zero() {
        QFETCH(int, pressed);
        add_cost_row(key, QList<int>(12, 0));
        // fg = 8 and ba = 33 give a total of 41; cost[4] is the ba box.
        connection().execute("update cost set fg = 8, ba = 33");
        CostForm& form = open_costs(true);
        QCOMPARE(form.Text1->text(), " 41");
        QLineEdit* box = form.cost[4];
        box->setFocus();
        if (pressed == Qt::Key_Backspace)
            box->end(false);
        else
            box->home(false);
        // Backspace from the end or Delete from the start removes one digit, so 33 becomes 3.
        QTest::keyClick(box, Qt::Key(pressed));
        QCOMPARE(box->text(), "3");
        QTest::keyClick(box, Qt::Key(pressed));
        // Emptying the box turns it into 0 rather than leaving it blank, and the total drops to 8.
        QCOMPARE(box->text(), "0");
        QCOMPARE(form.Text1->text(), " 8");
    }

    // Text put in by other means than typing (pasting) is cut back to what
    // the box can hold.
    void pasted_text_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        // Letters keep nothing and show 0, text after the digits is dropped, nine digits are cut
        // to the first four, and a minus sign gives 0.
        QTest::newRow("letters") << "abc"
                                 << "0";
        QTest::newRow("amount with currency") << "45 $"
                                              << "45";
        QTest::newRow("nine digits") << "123456789"
                                     << "1234";
        QTest::newRow("negative amount") << "-12"
                                         << "0";
    }
    void pasted_text() {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        add_cost_row(key, QList<int>(12, 0));
        CostForm& form = open_costs(false);
        QLineEdit* box = form.cost[0];
        box->selectAll();
        // insert goes around the key handling, so this checks the cut applied to text that did not
        // come from typing.
        box->insert(pasted);
        QCOMPARE(box->text(), kept);
        QCOMPARE(form.Text1->text(), " " + QString::number(kept.toInt()));
        form.OKButton->click();
        // OK stores the cut value, not the pasted text.
        QCOMPARE(stored_costs(key).at(0).toInt(), kept.toInt());
    }

    void ok_stores_every_amount() {
        add_cost_row(key, QList<int>(12, 0));
        // A second row with other amounts shows that OK writes only the current row.
        add_cost_row("20040502083000", QList<int>(12, 1));
        CostForm& form = open_costs(false);
        for (QLineEdit* box : form.cost)
            box->setText("9999");
        // 12 × 9999 = 119988; the total is not held to four digits like the boxes.
        QCOMPARE(form.Text1->text(), " 119988");
        form.OKButton->click();
        QVERIFY(!form.is_loaded());
        QCOMPARE(stored_costs(key), QVariantList(12, 9999));
        QCOMPARE(stored_costs("20040502083000"), QVariantList(12, 1));
        // After OK, the round-entry window receives the total on screen.
        QCOMPARE(round_total_text(), " 119988");
    }

    // The close box stores nothing but still hands the total on screen back.
    void close_box_stores_nothing() {
        add_cost_row(key, QList<int>(12, 2));
        CostForm& form = open_costs(true);
        // Eleven boxes at 2 plus 100 give 122, the total handed back even though the table keeps 2
        // in every column.
        form.cost[3]->setText("100");
        QVERIFY(form.close());
        QVERIFY(!form.is_loaded());
        QCOMPARE(stored_costs(key), QVariantList(12, 2));
        QCOMPARE(round_total_text(), " 122");
    }

    // A new round's pending row: OK inserts it with its key at once.
    void ok_inserts_a_pending_row() {
        Main_module::lang_fr = true;
        data::Recordset& rs = DataEnvironment1().rscost;
        rs.open();
        // A new row holding the key and twelve zero amounts is not yet in the table; the window
        // opens on it as the current row.
        rs.add_new();
        rs.set_field(0, key);
        for (int i = 1; i <= 12; ++i)
            rs.set_field(i, 0);
        show_cost_window();
        CostForm& form = *current_cost_form();
        form.cost[11]->setText("15");
        form.OKButton->click();
        // Only the twelfth amount, 15, was changed; the key came from the pending row.
        QCOMPARE(stored_costs(key), (QVariantList{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15}));
    }

    // A row that cannot be stored: the error is shown, the window stays open
    // with its amounts, and the round-entry total is left as it was.
    void failed_store_keeps_the_window() {
        add_cost_row(key, QList<int>(12, 0));
        // The trigger makes any update of cost fail with its own message.
        connection().execute("create trigger no_cost before update on cost "
                             "begin select raise(abort, 'cost is read-only'); end");
        CostForm& form = open_costs(false);
        form.cost[0]->setText("20");
        form.OKButton->click();
        QVERIFY(form.is_loaded());
        QVERIFY(ui::seam::last_shown().contains("cost is read-only"));
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Critical);
        QCOMPARE(form.cost[0]->text(), "20");
        QCOMPARE(stored_costs(key).at(0).toInt(), 0);
        // Still the "-" set in init: a failed store hands no total back.
        QCOMPARE(round_total_text(), "-");
    }
};

QTEST_MAIN(TestCostWindow)
#include "test_cost_window.moc"
