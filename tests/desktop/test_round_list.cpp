#include "test_round_list_fixture.h"

#include "desktop/app/MainForm.h"
#include "desktop/rounds/f_games_func.h"
#include "desktop/rounds/f_get_date.h"
#include "desktop/rounds/f_new_round.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace round_list_fixture;

// The round list: its lines, its place among the main window's commands,
// OK, and Remove (every table, one transaction, the key bound).
class TestRoundList : public QObject {
    Q_OBJECT
    RoundDatabase db;

    static RoundListForm& open_list(bool french) {
        Main_module::lang_fr = french;
        show_round_list();
        return *current_round_list();
    }

    static QStringList items(const RoundListForm& list) {
        QStringList texts;
        for (int i = 0; i < list.List1->count(); ++i)
            texts << list.List1->item(i)->text();
        return texts;
    }

    static QStringList keys(const RoundListForm& list) {
        QStringList k;
        for (int i = 0; i < list.List1->count(); ++i)
            k << list.List1->item(i)->data(round_key_role).toString();
        return k;
    }

    // Rows of each round table for the key, in the order games, games2,
    // Stat_rounds, cost.
    static QList<int> rows_of(const QString& key) {
        QList<int> counts;
        for (const char* table : {"games", "games2", "Stat_rounds", "cost"})
            counts << count_of_key(table, key);
        return counts;
    }

    // The round-entry window that Open or Add shows runs inside; the list
    // command is clicked. True when the window was shown.
    static bool with_round_window(RoundListForm& list, int command,
                                  const std::function<void(RoundEntryForm&)>& inside) {
        bool shown = false;
        ui::seam::set_next_modal([&](QWidget* w) {
            shown = true;
            inside(*static_cast<RoundEntryForm*>(w));
        });
        list.Command1[command]->click();
        return shown;
    }

    // Leaves the round-entry window without saving.
    static void leave_unsaved(RoundEntryForm& w) {
        ui::seam::set_next_answer(ui::Answer::No);
        w.Command1[2]->click();
        QVERIFY(!w.is_loaded());
    }

    static void all_closed() {
        auto& de = DataEnvironment1();
        for (data::Recordset* rs : {&de.rsgames, &de.rsgames2, &de.rscost, &de.rsqix_fields,
                                    &de.rsfield_info, &de.rsStat_rounds})
            QVERIFY2(!rs->is_open(), qPrintable(rs->name()));
    }

private slots:
    void init() { db.start(); }
    void cleanup() { db.stop(); }

    void captions_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("note");
        QTest::newRow("French") << true << "Gestion des rondes"
                                << "Date / Heure / Terrain"
                                << QStringList{"Ouvrir", "Ajouter", "OK", "Supprimer"}
                                << QString::fromUtf8(
                                       "** Attention : Ces rondes ne sont pas complétées");
        QTest::newRow("English") << false << "Round Management "
                                 << "Date / Time / Course"
                                 << QStringList{"Open", "Add", "OK", "Remove"}
                                 << "**Attention : these rounds have not been completed.";
    }
    void captions() {
        QFETCH(bool, french);
        QFETCH(QString, title);
        QFETCH(QString, frame);
        QFETCH(QStringList, buttons);
        QFETCH(QString, note);
        add_round("20040501083000", "Pine Valley", "PINE VALLEY-0");
        RoundListForm& list = open_list(french);
        QCOMPARE(Main_module::cur_games.data(), &list);
        QCOMPARE(Main_module::active_form.data(), &list);
        QCOMPARE(list.objectName(), french ? "f_games" : "f_games_en");
        QCOMPARE(list.windowTitle(), title);
        QCOMPARE(list.Frame1->title(), frame);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(list.Command1[i]->text(), buttons[i]);
        QCOMPARE(list.Label1[7]->text(), note);
        // OK sits outside the frame, the three others inside.
        QCOMPARE(list.Command1[2]->parentWidget(), &list);
        QCOMPARE(list.Command1[3]->parentWidget(), list.Frame1);
        QVERIFY(DataEnvironment1().rsgames.is_open());
        QVERIFY(DataEnvironment1().rsfield_info.is_open());
    }

    // Lines oldest first, each keeping the stored key; "**" marks a round
    // whose hole 18 has no long shot, approach or putt. A course name longer
    // than its column's declared size is shown whole.
    void lines() {
        const QString long_name = "Clos " + QString(700, QChar(0xe9)); // é
        add_round("20040504090000", long_name, "CLOS-0");
        add_round("20040501083000", "Pine Valley", "PINE VALLEY-0", {0, 0, 0});
        add_round("20040501131500", "Pine Valley", "PINE VALLEY-0", {0, 0, 1});
        add_round("20030704070000", "Oak Hill", "OAK HILL-2", {QVariant(), QVariant(), QVariant()});
        add_round("20040502090000", "", "X-0", {0, 0, 0});
        add_round("20040503090000", "elm", "ELM-0", {5, QVariant(), QVariant()});
        // Only penalties on hole 18: still not completed.
        connection().execute("update games set hole_rules_penalties_18 = 2, "
                             "hole_missed_shots_18 = 1 where date = '20040502090000'");
        RoundListForm& list = open_list(true);
        QCOMPARE(items(list), (QStringList{
                                  "2003-07-04 07:00:00 |  - OAK HILL**",
                                  "2004-05-01 08:30:00 |  - PINE VALLEY**",
                                  "2004-05-01 13:15:00 |  - PINE VALLEY",
                                  "2004-05-02 09:00:00 |  - **",
                                  "2004-05-03 09:00:00 |  - ELM",
                                  "2004-05-04 09:00:00 |  - CLOS " + QString(700, QChar(0xc9)),
                              }));
        QCOMPARE(keys(list), (QStringList{"20030704070000", "20040501083000", "20040501131500",
                                          "20040502090000", "20040503090000", "20040504090000"}));
        QCOMPARE(list.List1->currentRow(), 0);
        QCOMPARE(f_games_func::selected_key(), "20030704070000");
    }

    // Open (the button or a double click) hands the selected round to the
    // round-entry window of the language, which closes the list; its date
    // cannot be changed.
    void open_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<bool>("double_click");
        QTest::newRow("French, Open") << true << false;
        QTest::newRow("English, double click") << false << true;
    }
    void open() {
        QFETCH(bool, french);
        QFETCH(bool, double_click);
        add_course("Le Mirage", "LE MIRAGE-2");
        add_round("20040501083000", "Le Mirage", "LE MIRAGE-2");
        add_round("20040501131500", "Le Mirage", "LE MIRAGE-2");
        connection().execute("update cost set fg = 40 where date = '20040501131500'");
        RoundListForm& list = open_list(french);
        list.List1->setCurrentRow(1);
        bool checked = false;
        ui::seam::set_next_modal([&](QWidget* shown) {
            auto& w = *static_cast<RoundEntryForm*>(shown);
            QCOMPARE(&w, french ? &f_new_round() : &f_new_round_en());
            QCOMPARE(Round_functions::cur_round.data(), &w);
            QVERIFY(!list.is_loaded());
            QCOMPARE(w.date_value, "20040501131500");
            QVERIFY(!w.b_getdat->isEnabled());
            QCOMPARE(w.text[2]->text(), "2004-05-01");
            QCOMPARE(w.text[3]->text(), "13:15:00");
            QCOMPARE(w.text[7]->text(), "95");
            auto& de = DataEnvironment1();
            QCOMPARE(de.rsgames.field(0).toString(), "20040501131500");
            QCOMPARE(de.rsgames2.field(0).toString(), "20040501131500");
            QCOMPARE(de.rscost.field(0).toString(), "20040501131500");
            QCOMPARE(de.rsqix_fields.field(0).toString(), "LE MIRAGE-2");
            QCOMPARE(de.rsStat_rounds.command_text(),
                     "Select * from Stat_rounds where ( date= '20040501131500' ) and hole = 1 "
                     "order by shot");
            QCOMPARE(de.rsStat_rounds.record_count(), 1);
            // Only the round's own rows are read.
            QCOMPARE(de.rsgames2.record_count(), 1);
            QCOMPARE(de.rscost.record_count(), 1);
            leave_unsaved(w);
            checked = true;
        });
        if (double_click)
            list.List1_DblClick();
        else
            list.Command1[0]->click();
        QVERIFY(checked);
        QVERIFY(ui::seam::unanswered().isEmpty());
        all_closed();
        QCOMPARE(list.List1->count(), 0); // its lines went with the round window
        // Later users open them on every round again.
        for (const char* command : {"games", "games2", "cost"})
            QCOMPARE(DataEnvironment1().by_command(command)->command_text(),
                     DataEnvironment::designed_text(command));
        // Leaving without saving keeps a stored round as it was.
        QCOMPARE(rows_of("20040501131500"), (QList<int>{1, 1, 2, 1}));
        QCOMPARE(stored_costs("20040501131500").at(0).toInt(), 40);
    }

    // A round whose cost or games2 row is missing opens; the missing row is
    // made again (the cost row at once, games2 by the save).
    void open_a_round_with_missing_rows_data() {
        QTest::addColumn<bool>("games2");
        QTest::addColumn<bool>("cost");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no cost row") << true << false << QStringList{};
        QTest::newRow("no games2 row")
            << false << true << QStringList{"Error : games2 record not found"};
        QTest::newRow("neither") << false << false
                                 << QStringList{"Error : games2 record not found"};
    }
    void open_a_round_with_missing_rows() {
        QFETCH(bool, games2);
        QFETCH(bool, cost);
        QFETCH(QStringList, messages);
        add_course("Le Mirage", "LE MIRAGE-2");
        add_round("20040501083000", "Le Mirage", "LE MIRAGE-2", {4, 1, 2}, {games2, cost, true});
        RoundListForm& list = open_list(false);
        QVERIFY(with_round_window(list, 0, [&](RoundEntryForm& w) {
            QCOMPARE(ui::seam::shown(), messages);
            QCOMPARE(w.text[7]->text(), cost ? "60" : "0");
            QCOMPARE(count_of_key("cost", "20040501083000"), 1);
            w.Command1[4]->click(); // OK saves
            QVERIFY(!w.is_loaded());
        }));
        all_closed();
        QCOMPARE(rows_of("20040501083000"), (QList<int>{1, 1, 2, 1}));
        QCOMPARE(stored_costs("20040501083000"), QVariantList(12, cost ? 5 : 0));
        QCOMPARE(rows("select FC from games2 where date = '20040501083000'").at(0).at(0),
                 "LE MIRAGE-2");
    }

    // Add starts a new round. Costs stored through its costs window stay
    // with the round once it is saved (one cost row), and go with it when
    // it is left without ever being saved.
    void add_with_costs_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("saved") << true << QList<int>{1, 1, 0, 1};
        QTest::newRow("left without saving") << false << QList<int>{0, 0, 0, 0};
    }
    void add_with_costs() {
        QFETCH(bool, save);
        QFETCH(QList<int>, rows);
        add_course("Le Mirage", "LE MIRAGE-2");
        add_round("20040501083000", "Le Mirage", "LE MIRAGE-2");
        RoundListForm& list = open_list(false);
        ui::seam::set_next_modal([](QWidget* w) {
            auto* d = static_cast<TeeOffDateForm*>(w);
            d->round_date->setSelectedDate(QDate(2024, 6, 15));
            d->Text1->setText("9");
            d->Text2->setText("0");
            ui::seam::set_next_answer(ui::Answer::Yes);
            d->OKbut->click();
        });
        const QString key = "20240615090000";
        QVERIFY(with_round_window(list, 1, [&](RoundEntryForm& w) {
            QVERIFY(!list.is_loaded());
            QCOMPARE(w.date_value, key);
            ui::seam::set_next_modal([](QWidget* costs) {
                auto* c = static_cast<CostForm*>(costs);
                c->cost[0]->setText("40");
                c->OKButton->click();
            });
            w.Command2->click();
            QCOMPARE(w.text[7]->text(), " 40");
            QCOMPARE(stored_costs(key).value(0).toInt(), 40);
            if (save) {
                w.Command1[4]->click();
                QVERIFY(!w.is_loaded());
            } else
                leave_unsaved(w);
        }));
        QVERIFY(ui::seam::unanswered().isEmpty());
        all_closed();
        QCOMPARE(rows_of(key), rows);
        if (save)
            QCOMPARE(stored_costs(key).value(0).toInt(), 40);
        QCOMPARE(rows_of("20040501083000"), (QList<int>{1, 1, 2, 1}));
    }

    // The main window refuses without a round (its own test); with rounds it
    // opens the twin of the language, locking its menus until OK.
    void main_window_command_data() {
        QTest::addColumn<bool>("french");
        QTest::newRow("French") << true;
        QTest::newRow("English") << false;
    }
    void main_window_command() {
        QFETCH(bool, french);
        add_round("20040501083000", "Pine Valley", "PINE VALLEY-0");
        Main_module::lang_fr = french;
        MainForm& m = main_form();
        m.mnOPenr->trigger();
        RoundListForm* list = current_round_list();
        QVERIFY(list && list->is_loaded());
        QCOMPARE(list, french ? &f_games() : &f_games_en());
        QVERIFY(!m.mOpen->isEnabled());
        QVERIFY(!m.mnOPenr->isEnabled());
        list->Command1[2]->click();
        QVERIFY(!list->is_loaded());
        QCOMPARE(list->List1->count(), 0); // its lines go with the window
        QVERIFY(m.mOpen->isEnabled());
        QVERIFY(!DataEnvironment1().rsgames.is_open());
        QVERIFY(!DataEnvironment1().rsfield_info.is_open());
        // Later users open rsgames on every round again.
        QCOMPARE(DataEnvironment1().rsgames.command_text(),
                 DataEnvironment::designed_text("games"));
        // The main window's Close after the list has closed does nothing.
        m.mClose->trigger();
        QVERIFY(ui::seam::shown().isEmpty());
    }

    // A hole-18 count that no count can hold (a damaged or hand-edited row,
    // a REAL or a text SQLite keeps in the column) keeps no one out: the list opens, the round is listed among the others
    // (not marked "**": hole 18 holds something), it opens, and it can be
    // removed.
    void count_beyond_32_bits_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("2^31 putts") << "2147483648";
        QTest::newRow("below 32 bits") << "-3000000000";
        QTest::newRow("2^63, kept as a REAL") << "9223372036854775808";
        QTest::newRow("a text") << "'12abc'";
        QTest::newRow("a fraction") << "0.4";
    }
    void count_beyond_32_bits() {
        QFETCH(QString, value);
        add_course("Pine Valley", "PINE VALLEY-0");
        add_round("20040501083000", "Pine Valley", "PINE VALLEY-0", {0, 0, 0});
        add_round("20040502090000", "Pine Valley", "PINE VALLEY-0", {0, 0, 0});
        connection().execute("update games set hole_putt_count_18 = " + value +
                             " where date = '20040501083000'");
        Main_module::lang_fr = false;
        main_form().mnOPenr->trigger();
        RoundListForm& list = f_games_en();
        QVERIFY2(list.is_loaded(), qPrintable(ui::seam::shown().join("\n")));
        QCOMPARE(items(list), (QStringList{"2004-05-01 08:30:00 |  - PINE VALLEY",
                                           "2004-05-02 09:00:00 |  - PINE VALLEY**"}));
        QCOMPARE(list.List1->currentRow(), 0);
        QVERIFY(with_round_window(list, 0, [](RoundEntryForm& w) {
            QCOMPARE(w.date_value, "20040501083000");
            leave_unsaved(w);
        }));
        all_closed();
        RoundListForm& again = open_list(false);
        QVERIFY(again.is_loaded());
        again.List1->setCurrentRow(0);
        ui::seam::set_next_answer(ui::Answer::Yes);
        again.Command1[3]->click();
        QCOMPARE(ui::seam::last_shown(), "Round removed");
        QCOMPARE(rows_of("20040501083000"), (QList<int>{0, 0, 0, 0}));
        QCOMPARE(keys(again), QStringList{"20040502090000"});
    }

    // Rounds removed between the main window's check and the load: the
    // message, nothing shown, nothing left open.
    void no_round_when_the_list_loads() {
        RoundListForm& list = open_list(false);
        QVERIFY(!list.is_loaded());
        QCOMPARE(ui::seam::shown(), QStringList{"There is no round registered"});
        QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::Information);
        QVERIFY(!DataEnvironment1().rsgames.is_open());
        QVERIFY(!DataEnvironment1().rsfield_info.is_open());
        // The list can be loaded again once a round exists.
        add_round("20040501083000", "Pine Valley", "PINE VALLEY-0");
        QVERIFY(open_list(false).is_loaded());
    }

    // Removing the middle one of three rounds (two of them on the same day)
    // leaves no row of its key in any table, keeps every row of the others
    // and selects the oldest round. A key with a quote in it stays one value.
    void remove_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("done");
        QTest::newRow("French") << true << "20040501131500"
                                << QString::fromUtf8(
                                       "Attention : Toutes les données de cette ronde incluant "
                                       "les statistiques des bâtons et coups roulés seront "
                                       "supprimées. Voulez-vous continuer ?")
                                << QString::fromUtf8("Ronde supprimée");
        QTest::newRow("English, quote in the key")
            << false << "2004050113'500"
            << "Attention: All data relative to this round will be removed, included associated "
               "statistics on clubs and putts. Do you wish to continue?"
            << "Round removed";
    }
    void remove() {
        QFETCH(bool, french);
        QFETCH(QString, removed);
        QFETCH(QString, question);
        QFETCH(QString, done);
        const QStringList kept = {"20040501083000", "20040502090000"};
        add_round(kept[0], "Pine Valley", "PINE VALLEY-0");
        add_round(removed, "Pine Valley", "PINE VALLEY-0");
        add_round(kept[1], "Elm", "ELM-0");
        RoundListForm& list = open_list(french);
        list.List1->setCurrentRow(1);
        QCOMPARE(f_games_func::selected_key(), removed);
        ui::seam::set_next_answer(ui::Answer::Yes);
        list.Command1[3]->click();
        QCOMPARE(ui::seam::shown(), (QStringList{question, done}));
        QCOMPARE(ui::seam::shown_icons(), (QList<ui::Icon>{ui::Icon::None, ui::Icon::Information}));
        QCOMPARE(rows_of(removed), (QList<int>{0, 0, 0, 0}));
        for (const QString& k : kept)
            QCOMPARE(rows_of(k), (QList<int>{1, 1, 2, 1}));
        QCOMPARE(keys(list), kept);
        QCOMPARE(list.List1->currentRow(), 0);
        QVERIFY(!DataEnvironment1().rsStat_rounds.is_open());
        QVERIFY(!DataEnvironment1().rscost.is_open());
        QCOMPARE(DataEnvironment1().rscost.command_text(), "select * from cost order by date");
    }

    // No, nothing selected, an empty list: nothing is removed.
    void remove_does_nothing_data() {
        QTest::addColumn<QString>("situation");
        QTest::newRow("answer No") << "no";
        QTest::newRow("nothing selected") << "unselected";
        QTest::newRow("empty list") << "empty";
    }
    void remove_does_nothing() {
        QFETCH(QString, situation);
        add_round("20040501083000", "Pine Valley", "PINE VALLEY-0");
        RoundListForm& list = open_list(true);
        if (situation == "no")
            ui::seam::set_next_answer(ui::Answer::No);
        else if (situation == "unselected")
            list.List1->setCurrentRow(-1);
        else {
            ui::seam::set_next_answer(ui::Answer::Yes);
            list.Command1[3]->click(); // the only round
            QCOMPARE(list.List1->count(), 0);
            QCOMPARE(list.List1->currentRow(), -1);
            ui::seam::clear();
        }
        const QList<int> before = rows_of("20040501083000");
        list.Command1[3]->click();
        if (situation != "no")
            list.Command1[0]->click(); // Open has no round to open either
        QCOMPARE(rows_of("20040501083000"), before);
        QVERIFY(ui::seam::unanswered().isEmpty());
        QCOMPARE(ui::seam::shown().size(), situation == "no" ? 1 : 0);
        QCOMPARE(list.List1->count(), situation == "empty" ? 0 : 1);
        QVERIFY(list.is_loaded());
    }

    // A round whose rows are partly missing is removed without fault.
    void remove_a_round_with_missing_rows() {
        add_round("20040501083000", "Pine Valley", "PINE VALLEY-0", {0, 0, 0},
                  {false, false, false});
        RoundListForm& list = open_list(false);
        ui::seam::set_next_answer(ui::Answer::Yes);
        list.Command1[3]->click();
        QCOMPARE(rows_of("20040501083000"), (QList<int>{0, 0, 0, 0}));
        QCOMPARE(ui::seam::last_shown(), "Round removed");
    }

    // A deletion that fails part-way removes nothing: the round keeps every
    // row, the error is shown and the list keeps its line.
    void failed_remove_removes_nothing() {
        add_round("20040501083000", "Pine Valley", "PINE VALLEY-0");
        connection().execute("create trigger keep_cost before delete on cost "
                             "begin select raise(abort, 'cost is locked'); end");
        RoundListForm& list = open_list(false);
        ui::seam::set_next_answer(ui::Answer::Yes);
        list.Command1[3]->click();
        QCOMPARE(rows_of("20040501083000"), (QList<int>{1, 1, 2, 1}));
        QVERIFY(ui::seam::last_shown().contains("cost is locked"));
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Critical);
        QCOMPARE(list.List1->count(), 1);
        QVERIFY(list.is_loaded());
    }

    // The list has no close box; Escape does not leave it with its
    // recordsets open.
    void escape_does_not_close() {
        add_round("20040501083000", "Pine Valley", "PINE VALLEY-0");
        RoundListForm& list = open_list(false);
        QTest::keyClick(&list, Qt::Key_Escape);
        QVERIFY(list.is_loaded());
        list.closeForm();
        QVERIFY(!list.is_loaded());
        QVERIFY(!DataEnvironment1().rsgames.is_open());
        list.closeForm(); // closed already: nothing
    }
};

QTEST_MAIN(TestRoundList)
#include "test_round_list.moc"
