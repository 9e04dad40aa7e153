#include "test_round_list_fixture.h"

#include "desktop/rounds/f_games_func.h"
#include "desktop/shell/MainForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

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
    // whose hole 18 has no long shot, approach or putt.
    void lines() {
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
                              }));
        QCOMPARE(keys(list), (QStringList{"20030704070000", "20040501083000", "20040501131500",
                                          "20040502090000", "20040503090000"}));
        QCOMPARE(list.List1->currentRow(), 0);
        QCOMPARE(f_games_func::selected_key(), "20030704070000");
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
        QVERIFY(m.mOpen->isEnabled());
        QVERIFY(!DataEnvironment1().rsgames.is_open());
        QVERIFY(!DataEnvironment1().rsfield_info.is_open());
        // The main window's Close after the list has closed does nothing.
        m.mClose->trigger();
        QVERIFY(ui::seam::shown().isEmpty());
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
        list.Command1[0]->click();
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
