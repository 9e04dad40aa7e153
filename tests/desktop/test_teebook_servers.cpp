// Teebook_International with TeeSync on the PostgreSQL test server (on the
// MariaDB one when TEEBOOK_TEST_SERVER says "mariadb"), through
// its windows as the golfer uses them: start-up (its failures are
// test_startup_servers'), courses,
// partners, clubs, a round recorded hole by hole and shot by shot, its costs,
// reopened and removed, the four statistics and the scorecard up to their
// reports; and what another computer on the same database does meanwhile.
#include "desktop/app/MainForm.h"
#include "desktop/app/f_lang.h"
#include "desktop/app/start_up.h"
#include "desktop/reference/f_partners.h"
#include "desktop/rounds/f_games_func.h"
#include "desktop/rounds/f_get_date.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/rounds/new_round.h"
#include "desktop/rounds/veto_tab_bar.h"
#include "platform/ui/bound_grid.h"
#include "server_windows.h"
#include "stat_fixture.h"
#include "stored_round_fixture.h"
#include "test_round_list_fixture.h"
#include "tests/desktop/core/round_stat_fixture.h"
#include "tests/support/server_statements.h"

#include <QAction>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

using teesync_session::count;
using teesync_session::rows;

namespace {

const QString round_key = "20240615083000";

int par_of(int hole) {
    return hole == 3 || hole == 12 ? 3 : hole == 5 || hole == 14 ? 5 : 4;
}

// Course "Pine", tee 1: par_of each hole, yards 300 + h, handicap h, typed
// into the course editor.
void create_pine() {
    CourseEditorForm& e = course_fixture::start_new_course(false);
    course_fixture::fill_header(e, "Pine", 1, "72.0", "113");
    for (int i = 0; i < 18; ++i) {
        e.txt_verge[i]->setText(QString::number(301 + i));
        e.txt_hnd[i]->setText(QString::number(i + 1));
        e.txt_normal[i]->setText(QString::number(par_of(i + 1)));
    }
    course_fixture::ok_and_save(e);
}

void add_partner_row(const QString& last, const QString& first, int code) {
    teesync_session::connection().execute(
        "insert into partners (NAME, SURNAME, code) values (?, ?, ?)", {last, first, code});
}

// New Round on the first course, teeing off on 2024-06-15 at 8:30; inside
// runs with the round-entry window.
void run_new_round(const std::function<void(RoundEntryForm&)>& inside) {
    Main_module::lang_fr = false;
    testsupport::queue_tee_off("8", "30");
    ui::seam::set_next_modal([inside](QWidget* w) { inside(*static_cast<RoundEntryForm*>(w)); });
    teeBook_tools::new_round();
}

// Holes 2 to 18 by counts (par, two putts, the partner Tremblay), then hole 1
// shot by shot: drive to 150 yards, approach to 10, two putts from 30 feet.
void record_the_round(RoundEntryForm& w) {
    w.pList->item(1)->setSelected(true); // Tremblay, 913 (Roy sorts first)
    w.conditions->setCurrentIndex(2);
    for (int h = 2; h <= 18; ++h) {
        QVERIFY(w.TabStrip1->select_tab(h));
        w.text_qix[0]->setText(QString::number(par_of(h) - 2));
        w.text_qix[1]->setText("0");
        w.text_qix[2]->setText("2");
    }
    QVERIFY(w.TabStrip1->select_tab(1));
    QVERIFY(w.TabStrip2->select_tab(2));
    QCOMPARE(w.details->bound_model()->rowCount(), 1);
    testsupport::record_shot(w, 1, 1, "150");
    w.ma[1]->trigger();
    w.CommandSuiv->click();
    testsupport::record_shot(w, 9, 2, "10");
    w.CommandSuiv->click();
    testsupport::record_shot(w, 14, 0, "4");
    QCOMPARE(w.details->bound_model()->rowCount(), 4);
    testsupport::type_distance(w, "0");
    QVERIFY(w.TabStrip2->select_tab(1));
    QCOMPARE(w.text_qix[0]->text() + w.text_qix[1]->text() + w.text_qix[2]->text(), QString("112"));
}

// What the server ran for the program's connection since counting started,
// when it ran more than most statements: the count and (PostgreSQL) the
// statements.
QString more_than(testsupport::ServerStatements& statements, int most) {
    data::Connection& c = teesync_session::connection();
    const int ran = statements.since_start(c);
    if (ran <= most)
        return {};
    return QString("%1 statements:\n%2").arg(ran).arg(statements.texts_since_start(c).join("\n"));
}

QStringList list_keys(const RoundListForm& list) {
    QStringList keys;
    for (int i = 0; i < list.List1->count(); ++i)
        keys << list.List1->item(i)->data(round_key_role).toString();
    return keys;
}

} // namespace

class TestTeebookServers : public QObject {
    Q_OBJECT
    server_windows::ServerWindows windows;
    // The statements the server runs for each session from the first test.
    std::unique_ptr<testsupport::ServerStatements> statements;

private slots:
    void initTestCase() {
        server_windows::ServerWindows::choose_server();
        statements = std::make_unique<testsupport::ServerStatements>(
            teesync_session::server_tee_sync().database());
    }
    void init() { windows.start(); }
    void cleanup() { windows.stop(); }

    // Start-up on a new database asks the language and stores the answer;
    // the checks made at start-up pass on the server; the next start asks
    // nothing, and the main window changes the stored language.
    void start_up() {
        reset_DataEnvironment1();
        ui::seam::set_next_modal([](QWidget* w) {
            auto* chooser = qobject_cast<LanguageForm*>(w);
            QVERIFY(chooser);
            chooser->Command1[0]->click(); // English
        });
        QVERIFY(Main_module::Main());
        QCOMPARE(ui::seam::shown(), QStringList());
        QCOMPARE(Main_module::exit_status(), 0);
        QVERIFY(!Main_module::lang_fr);
        QCOMPARE(rows("select language from encryp").value(0).value(0).toInt(), 2);
        QCOMPARE(Main_module::club_names.value(13), QString("Putter"));
        QVERIFY(MainForm::current() && MainForm::current()->isVisible());
        MainForm::current()->hide();
        reset_DataEnvironment1();
        Main_module::reset_globals();
        QVERIFY(Main_module::Main());
        QCOMPARE(ui::seam::shown(), QStringList());
        QVERIFY(!Main_module::lang_fr);
        // The main window's language menu stores the choice.
        main_form().mfr_Click();
        QCOMPARE(ui::seam::shown(), QStringList());
        QVERIFY(Main_module::lang_fr);
        QCOMPARE(rows("select language from encryp").value(0).value(0).toInt(), 1);
    }

    // A database made without the round key's unique index gets it at
    // start-up. A key held twice keeps its first copy stored (by row_key);
    // the other is set aside, and start-up says which and where.
    void round_key_made_unique_at_start() {
        auto& c = teesync_session::connection();
        c.execute("update encryp set language = 2");
        const bool maria = teesync_session::session_server() == "mariadb";
        for (const char* table : {"games", "cost"})
            c.execute(QString("drop index %1_round_key").arg(table) +
                      (maria ? QString(" on ") + table : QString()));
        for (const char* course : {"first", "second"})
            c.execute("insert into games (date, course_name) values ('20260601080000', ?)",
                      {QString(course)});
        c.execute("insert into games (date) values ('20260602090000')");
        c.execute("insert into cost (date) values ('20260602090000')");
        // Each copy's shot 1 of hole 1: the later one goes aside with its round.
        for (const char* stick : {"first", "second"})
            c.execute("insert into Stat_rounds (date, hole, shot, stick) values "
                      "('20260601080000', 1, 1, ?)",
                      {QString(stick)});
        reset_DataEnvironment1();
        QVERIFY(Main_module::Main());
        const QStringList shown = ui::seam::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0], QString("These rounds were stored more than once under one date and "
                                   "time: 2026-06-01 08:00:00.\nTeebook_International keeps one "
                                   "copy of each; the other copies were set aside, unchanged, in "
                                   "the tables games_set_aside and Stat_rounds_set_aside of the "
                                   "database (nothing was deleted)."));
        QStringList indexes;
        for (const QVariantList& row :
             rows(maria ? "select distinct index_name from information_schema.statistics where "
                          "table_schema = database() and index_name like '%round_key' order by "
                          "index_name"
                        : "select indexname from pg_indexes where indexname like '%round_key' "
                          "order by indexname"))
            indexes << row.value(0).toString();
        QCOMPARE(indexes, (QStringList{"cost_round_key", "games2_round_key", "games_round_key"}));
        const auto kept = rows("select course_name from games where date = '20260601080000'");
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].value(0).toString(), QString("first"));
        const auto aside = rows("select course_name from games_set_aside");
        QCOMPARE(aside.size(), 1);
        QCOMPARE(aside[0].value(0).toString(), QString("second"));
        for (const char* table : {"Stat_rounds", "Stat_rounds_set_aside"}) {
            const auto shots =
                rows(QString("select stick from %1 where date = '20260601080000'").arg(table));
            QCOMPARE(shots.size(), 1);
            QCOMPARE(shots[0].value(0).toString(),
                     QString(table == QString("Stat_rounds") ? "first" : "second"));
        }
    }

    // Courses made in the editor are listed; one is removed from the list
    // with its holes, the other opens again and is changed.
    void courses() {
        create_pine();
        course_fixture::create_course(false, "Birch", 2);
        QCOMPARE(rows("select CODE, rating, slope from qix_fields order by CODE"),
                 (QList<QVariantList>{{"BIRCH-2", "72.5", "113"}, {"PINE-1", "72.0", "113"}}));
        QCOMPARE(rows("select hole_par_3, hole_yards_18, hole_handicap_7 from field_info where "
                      "FIELD_CODE = 'PINE-1'"),
                 (QList<QVariantList>{{3, 318, 7}}));
        CourseListForm& list = course_fixture::open_list(false);
        QCOMPARE(course_fixture::list_items(list).size(), 2);
        list.List1->setCurrentRow(course_fixture::list_items(list).indexOf(
            course_fixture::list_items(list).filter("Birch").value(0)));
        ui::seam::set_next_answer(ui::Answer::Yes);
        list.Command1_Click(3);
        QCOMPARE(ui::seam::shown().last(), QString("Golf course removed."));
        QCOMPARE(rows("select CODE from qix_fields"), (QList<QVariantList>{{"PINE-1"}}));
        QCOMPARE(count("field_info"), 1);
        list.List1->setCurrentRow(0);
        list.Command1_Click(0);
        CourseEditorForm& pine = *current_course_editor();
        QCOMPARE(pine.text[1]->text(), QString("Pine"));
        pine.text[2]->setText("71.5");
        pine.txt_normal[2]->setText("4");
        course_fixture::ok_and_save(pine);
        QVERIFY(!pine.is_loaded());
        QCOMPARE(rows("select q.rating, f.hole_par_3 from qix_fields q, field_info f where "
                      "q.CODE = f.FIELD_CODE"),
                 (QList<QVariantList>{{"71.5", 4}}));
    }

    // A partner added in the window whose names give a taken code gets the
    // next free one; a partner removed goes at OK.
    void partners() {
        add_partner_row("DURAND", "ANNE", 756);
        add_partner_row("Martin", "Paul", 2);
        Main_module::lang_fr = false;
        PartnersForm& w = f_partners_en();
        Main_module::cur_partners = &w;
        w.load();
        w.show();
        w.add->click();
        const int added = w.pgrid->current_row();
        auto edit = [&](const QString& field, const QString& text) {
            const int column = w.pgrid->column_of_field(field);
            QAbstractItemModel* m = w.pgrid->model();
            w.pgrid->setCurrentIndex(m->index(added, column));
            return m->setData(m->index(added, column), text);
        };
        QVERIFY(edit("NAME", "DURAND"));
        QVERIFY(edit("SURNAME", "ANNE"));
        QCOMPARE(w.pgrid->bound_model()->cell_text(added, w.pgrid->column_of_field("code")),
                 QString("757"));
        // Martin removed: gone at the batch update that OK makes.
        const int name_column = w.pgrid->column_of_field("NAME");
        for (int row = 0; row < w.pgrid->model()->rowCount(); ++row)
            if (w.pgrid->bound_model()->cell_text(row, name_column) == "Martin")
                w.pgrid->setCurrentIndex(w.pgrid->model()->index(row, name_column));
        ui::seam::set_next_answer(ui::Answer::Yes);
        w.Del->click();
        w.cmdSave->click();
        QVERIFY(!w.is_loaded());
        QCOMPARE(rows("select NAME, SURNAME, code from partners order by code"),
                 (QList<QVariantList>{{"DURAND", "ANNE", 756}, {"DURAND", "ANNE", 757}}));
    }

    // A round recorded hole by hole with one hole shot by shot, its costs
    // typed, reopened from the round list, then removed there.
    void a_round_recorded_reopened_and_removed() {
        create_pine();
        add_partner_row("Tremblay", "Luc", 913);
        add_partner_row("Roy", "", 245);
        QString costs_window;
        run_new_round([&](RoundEntryForm& w) {
            QCOMPARE(w.date_value, round_key);
            record_the_round(w);
            ui::seam::set_next_modal([&](QWidget* shown) {
                auto* cost = static_cast<CostForm*>(shown);
                costs_window = cost->objectName();
                cost->cost[0]->setText("45");
                cost->cost[4]->setText("7");
                cost->OKButton->click();
            });
            w.Command2->click();
            QCOMPARE(w.text[7]->text().trimmed(), QString("52"));
            w.Command1[4]->click(); // OK saves
            QVERIFY(!w.is_loaded());
        });
        QCOMPARE(costs_window, QString("f_cost_en"));
        QCOMPARE(ui::seam::unanswered(), QStringList());
        QCOMPARE(rows("select hole_long_count_1, hole_approach_count_1, hole_putt_count_1, "
                      "hole_long_count_5, hole_putt_count_18 from games"),
                 (QList<QVariantList>{{1, 1, 2, 3, 2}}));
        QCOMPARE(rows("select PARTNERS, conditionM, hole_first_putt_distance_1, "
                      "hole_putt_after_distance_1_1, hole_putt_after_distance_1_2 from games2"),
                 (QList<QVariantList>{{" 913-", 2, 30, 4, 0}}));
        QCOMPARE(
            rows("select shot, stickval, shot_type_value, after from Stat_rounds where "
                 "date = ? order by shot",
                 {round_key}),
            (QList<QVariantList>{{1, 1, 1, 150}, {2, 9, 2, 30}, {3, 14, 3, 4}, {4, 14, 3, 0}}));
        QCOMPARE(round_list_fixture::stored_costs(round_key),
                 (QVariantList{45, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}));

        Main_module::lang_fr = false;
        show_round_list();
        RoundListForm& list = *current_round_list();
        QCOMPARE(list_keys(list), QStringList{round_key});
        list.List1->setCurrentRow(0);
        bool reopened = false;
        ui::seam::set_next_modal([&](QWidget* shown) {
            auto& w = *static_cast<RoundEntryForm*>(shown);
            reopened = true;
            QCOMPARE(w.text[1]->text(), QString("Pine"));
            QCOMPARE(w.text[7]->text().trimmed(), QString("52"));
            QCOMPARE(w.text_qix[0]->text() + w.text_qix[1]->text() + w.text_qix[2]->text(),
                     QString("112"));
            // Hole 1's shots, in detailed entry.
            QVERIFY(w.TabStrip2->select_tab(2));
            QCOMPARE(w.details->bound_model()->rowCount(), 4);
            QCOMPARE(w.details->bound_model()->cell_text(1, 3), QString("30"));
            QVERIFY(w.TabStrip2->select_tab(1));
            QVERIFY(w.TabStrip1->select_tab(2));
            w.text_qix[2]->setText("1");
            w.Command1[4]->click();
            QVERIFY(!w.is_loaded());
        });
        list.Command1[0]->click();
        QVERIFY(reopened);
        QCOMPARE(rows("select hole_putt_count_2 from games").value(0).value(0).toInt(), 1);

        show_round_list();
        RoundListForm& again = *current_round_list();
        again.List1->setCurrentRow(0);
        ui::seam::set_next_answer(ui::Answer::Yes);
        again.Command1[3]->click();
        QCOMPARE(ui::seam::shown().last(), QString("Round removed"));
        for (const char* table : {"games", "games2", "Stat_rounds", "cost"})
            QCOMPARE(round_list_fixture::count_of_key(table, round_key), 0);
        QCOMPARE(list_keys(again), QStringList());
    }

    // On a server across a network every statement waits for the link:
    // start-up to the main window, the round list, and a round's OK with
    // nothing changed each run a handful, as the server counts them.
    void actions_run_few_statements() {
        create_pine();
        add_partner_row("Tremblay", "Luc", 913);
        add_partner_row("Roy", "", 245);
        run_new_round([&](RoundEntryForm& w) {
            record_the_round(w);
            w.Command1[4]->click();
            QVERIFY(!w.is_loaded());
        });
        const auto stored = rows("select * from games2");
        teesync_session::connection().execute("update encryp set language = 2");
        reset_DataEnvironment1();
        Main_module::reset_globals();
        ui::seam::clear(); // what the round's entry showed

        statements->start(); // the session start-up opens
        QVERIFY(Main_module::Main());
        QCOMPARE(ui::seam::shown(), QStringList());
        const QString start_up = more_than(*statements, 20);
        QVERIFY2(start_up.isEmpty(), qPrintable(start_up));

        statements->start(&teesync_session::connection());
        show_round_list();
        const QString round_list = more_than(*statements, 10);
        QVERIFY2(round_list.isEmpty(), qPrintable(round_list));

        RoundListForm& list = *current_round_list();
        list.List1->setCurrentRow(0);
        QString ok;
        ui::seam::set_next_modal([&](QWidget* shown) {
            auto& w = *static_cast<RoundEntryForm*>(shown);
            statements->start(&teesync_session::connection());
            w.Command1[4]->click();
            ok = w.is_loaded() ? "the window stayed open" : more_than(*statements, 8);
        });
        list.Command1[0]->click();
        QCOMPARE(ui::seam::shown(), QStringList());
        QVERIFY2(ok.isEmpty(), qPrintable(ok));
        QCOMPARE(rows("select * from games2"), stored);
    }

    // The round's key stored meanwhile from another computer: the save is
    // refused, the window stays open with what was typed.
    void a_key_stored_meanwhile_from_another_computer_is_refused() {
        create_pine();
        run_new_round([&](RoundEntryForm& w) {
            w.text_qix[0]->setText("2");
            teesync_session::server_tee_sync().database().run_sql(
                {"insert into games (date, CODEF) values ('" + round_key + "', 'X')",
                 "insert into games2 (date) values ('" + round_key + "')",
                 "insert into cost (date) values ('" + round_key + "')"});
            w.Command1[4]->click();
            QVERIFY(w.is_loaded());
            QCOMPARE(ui::seam::last_shown(),
                     QString("A round with the selected date and time already exists."));
            QCOMPARE(w.text_qix[0]->text(), QString("2"));
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
            QVERIFY(!w.is_loaded());
        });
        for (const char* table : {"games", "games2", "cost"})
            QCOMPARE(round_list_fixture::count_of_key(table, round_key), 1);
        QCOMPARE(rows("select CODEF from games").value(0).value(0).toString(), QString("X"));
    }

    // A save the server refuses part-way stores nothing: the window stays
    // open, and the next save stores the round once.
    void a_refused_save_stores_nothing_and_the_next_stores_the_round_once() {
        create_pine();
        const auto& server = teesync_session::server_tee_sync().database();
        const bool maria = server.is_mariadb();
        if (maria)
            server.run_sql({"create trigger refuse_cost before insert on cost for each row "
                            "signal sqlstate '45000' set message_text = 'refused by the test'"});
        else
            server.run_sql({"create function refuse() returns trigger as $$ begin raise "
                            "exception 'refused by the test'; end $$ language plpgsql",
                            "create trigger refuse_cost before insert on cost for each row "
                            "execute function refuse()"});
        bool stayed = false;
        run_new_round([&](RoundEntryForm& w) {
            w.text_qix[0]->setText("2");
            w.Command1[4]->click();
            stayed = w.is_loaded();
            QVERIFY2(ui::seam::last_shown().contains("refused by the test"),
                     qPrintable(ui::seam::last_shown()));
            for (const char* table : {"games", "games2", "cost"})
                QCOMPARE(round_list_fixture::count_of_key(table, round_key), 0);
            server.run_sql(
                {maria ? "drop trigger refuse_cost" : "drop trigger refuse_cost on cost"});
            ui::seam::clear();
            w.Command1[4]->click();
            QVERIFY2(!w.is_loaded(), qPrintable(ui::seam::shown().join(" / ")));
        });
        QVERIFY(stayed);
        for (const char* table : {"games", "games2", "cost"})
            QCOMPARE(round_list_fixture::count_of_key(table, round_key), 1);
        QCOMPARE(rows("select hole_long_count_1 from games").value(0).value(0).toInt(), 2);
    }

    // A stored round changed on two computers at once, on different holes:
    // each change is kept.
    void a_round_changed_on_two_computers_keeps_both_changes() {
        create_pine();
        auto& c = teesync_session::connection();
        c.execute("insert into games (date, course_name, CODEF, hole_long_count_1) values (?, "
                  "'Pine', 'PINE-1', 2)",
                  {round_key});
        c.execute("insert into games2 (date, FC) values (?, 'PINE-1')", {round_key});
        c.execute("insert into cost (date) values (?)", {round_key});
        Main_module::add_round_date(round_key);
        RoundEntryForm& w = testsupport::open_stored_round(round_key);
        w.show();
        teesync_session::server_tee_sync().database().run_sql(
            {"update games set hole_long_count_3 = 4"});
        w.text_qix[2]->setText("1");
        ui::seam::set_next_answer(ui::Answer::Yes);
        QVERIFY(w.TabStrip1->select_tab(2));
        QCOMPARE(ui::seam::shown().value(1), QString("Changes have been saved"));
        w.Command1[4]->click();
        QVERIFY(!w.is_loaded());
        QCOMPARE(ui::seam::unanswered(), QStringList());
        QCOMPARE(rows("select hole_long_count_1, hole_putt_count_1, hole_long_count_3 from games"),
                 (QList<QVariantList>{{2, 1, 4}}));
    }

    // The club averages from the shots and a club's new name, stored from
    // the clubs window.
    void clubs() {
        const QString pine = stat_fixture::add_course("Pine", 1);
        stat_fixture::add_round({"20240301080000", pine});
        stat_fixture::add_shot("20240301080000", 1, 1, 1, 250, 30);
        Main_module::lang_fr = false;
        Main_module::load_club_names();
        main_form().mnBat_Click();
        SticksForm& form = *current_sticks();
        form.Command1->click();
        form.Actualiser->click();
        QCOMPARE(ui::seam::shown(), QStringList());
        QCOMPARE(form.Text1[0]->text(), QString("220"));
        form.sn[0]->setText("Big Dog");
        ui::seam::set_next_answer(ui::Answer::Yes);
        form.enr->click();
        QVERIFY(!form.is_loaded());
        QCOMPARE(rows("select club_average_1, club_shot_count_1 from sticks"),
                 (QList<QVariantList>{{220.0, 1}}));
        QCOMPARE(rows("select club_name_1, club_name_14 from sticknames"),
                 (QList<QVariantList>{{"Big Dog", "Putter"}}));
    }

    // Each statistic from its selection window up to its report, in English
    // on every round, in French on those of one course, partner and weather,
    // in a few statements (its work tables are not written row by row).
    void statistics_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        const struct {
            const char* name;
            MainForm::Statistic which;
            const char* file;
            const char* english;
            const char* french;
        } statistics[] = {
            {"rounds", MainForm::Statistic::Rounds, "/Stat_rounds", "Greens in regulation",
             "Verts atteints en coups réglementaires"},
            {"putts", MainForm::Statistic::Putts, "/statPuts", "Rated average: 1.50",
             "Moyenne pondérée : 1.50"},
            {"clubs", MainForm::Statistic::Clubs, "/r_statSticks", ">220.0<", ">220.0<"},
            {"costs", MainForm::Statistic::Costs, "/r_cost3", "Green Fees", "Frais de jeu"},
        };
        for (const auto& s : statistics) {
            QTest::addRow("%s, English, every round", s.name)
                << int(s.which) << false << QString(s.file) + "_en.rpt" << s.english;
            QTest::addRow("%s, French, one course, partner and weather", s.name)
                << int(s.which) << true << QString(s.file) + ".rpt" << QString::fromUtf8(s.french);
        }
    }
    void statistics() {
        QFETCH(int, which);
        QFETCH(bool, french);
        QFETCH(QString, file);
        QFETCH(QString, text);
        const bool filtered = french;
        // Five rounds on Pine with Tremblay in weather 0 (enough for a
        // handicap index), one on Birch with Roy in weather 2.
        const QString pine = stat_fixture::add_course("Pine", 1);
        const QString birch = stat_fixture::add_course("Birch", 1);
        stat_fixture::add_partner("Tremblay", "Luc", 913);
        stat_fixture::add_partner("Roy", "Jean", 245);
        const QStringList holes = round_stat_fixture::same_holes(18, "2 1 2");
        const QString keys[] = {"20240101080000", "20240201080000", "20240301080000",
                                "20240401080000", "20240501080000"};
        for (const QString& key : keys)
            round_stat_fixture::add_round(stat_fixture::db(), key, pine, holes, 0, " 913-");
        round_stat_fixture::add_round(stat_fixture::db(), "20240115080000", birch, holes, 2,
                                      " 245-");
        for (const QVariantList& key : rows("select date from games"))
            round_list_fixture::add_cost_row(key.value(0).toString(),
                                             {40, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0});
        for (const QString& key : {keys[0], keys[2]})
            stat_fixture::db().execute("update games2 set hole_first_putt_distance_1 = 30, "
                                       "hole_putt_after_distance_1_1 = 3 where date = ?",
                                       {key});
        stat_fixture::add_shot(keys[2], 1, 1, 1, 250, 30);
        stat_fixture::add_shot(keys[2], 1, 14, 3, 9, 0);
        const auto statistic = MainForm::Statistic(which);
        statements->start(&teesync_session::connection());
        DateRangeForm* form = stat_fixture::open_selection(french, statistic);
        QVERIFY(form);
        form->List2->setCurrentRow(form->List2->count() - 1);
        if (filtered) {
            const auto courses = form->cmb_courses->findItems("Pine", Qt::MatchStartsWith);
            QCOMPARE(courses.size(), 1);
            form->cmb_courses->setCurrentItem(courses[0]);
            form->pList->setCurrentIndex(form->pList->findData(913));
            QVERIFY(form->pList->currentIndex() > 0);
            form->conditions->setCurrentIndex(1); // weather 0
        }
        switch (statistic) {
        case MainForm::Statistic::Rounds:
            form->Command2->click();
            break;
        case MainForm::Statistic::Putts:
            form->OKButton->click();
            break;
        case MainForm::Statistic::Clubs:
            form->Command1->click();
            break;
        case MainForm::Statistic::Costs:
            form->Command3->click();
            break;
        }
        QCOMPARE(ui::seam::shown(), QStringList());
        QCOMPARE(report::seam::opened().size(), 1);
        const auto r = report::seam::opened().at(0);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QVERIFY2(r.report_file_name.endsWith(file), qPrintable(r.report_file_name));
        QVERIFY2(r.html.contains(text), qPrintable(r.html));
        const QString menu_to_report = more_than(*statements, 40);
        QVERIFY2(menu_to_report.isEmpty(), qPrintable(menu_to_report));
        // The rounds the statistic went through.
        const int walked = filtered ? 5 : 6;
        switch (statistic) {
        case MainForm::Statistic::Rounds:
            QCOMPARE(count("HAND"), walked);
            QVERIFY2(!r.html.contains("Handicap index: N/A"), qPrintable(r.html));
            break;
        case MainForm::Statistic::Putts:
            QCOMPARE(rows("select c26 from s_put1 order by " +
                          teesync_session::connection().row_order("s_put1"))
                         .value(0)
                         .value(0)
                         .toInt(),
                     walked);
            break;
        case MainForm::Statistic::Costs:
            QCOMPARE(count("r_cost"), walked);
            break;
        case MainForm::Statistic::Clubs:
            break;
        }
    }

    // The hidden command that removes the shots of rounds no longer stored.
    void orphan_shots_purged() {
        auto& c = teesync_session::connection();
        c.execute("insert into games (date) values ('20260601080000')");
        for (const QString& shot : QStringList{"20260601080000/1", "20260501070000/2",
                                               "20260601080000/2", "20260501070000/1"})
            c.execute("insert into Stat_rounds (date, hole) values (?, ?)",
                      {shot.section('/', 0, 0), shot.section('/', 1).toInt()});
        main_form().mcoh->trigger();
        QCOMPARE(ui::seam::shown(), (QStringList{"20260501070000", "1", "Fin"}));
        QCOMPARE(rows("select date, hole from Stat_rounds order by date, hole"),
                 (QList<QVariantList>{{"20260601080000", 1}, {"20260601080000", 2}}));
    }

    // A work table missing on the server: the statistic says so, and not
    // that a file is damaged.
    void a_table_missing_on_the_server_is_named_so() {
        const QString pine = stat_fixture::add_course("Pine", 1);
        stat_fixture::add_round({"20240301080000", pine});
        stat_fixture::add_shot("20240301080000", 1, 1, 1, 250, 30);
        DateRangeForm* form = stat_fixture::open_selection(false, MainForm::Statistic::Clubs);
        QVERIFY(form);
        stat_fixture::db().execute("drop table stat_sticks");
        form->Command1->click();
        QVERIFY(report::seam::opened().isEmpty());
        const QString shown = ui::seam::last_shown();
        QVERIFY2(shown.startsWith("A table or column of Teebook_International is missing from "
                                  "the TeeSync database on the server."),
                 qPrintable(shown));
        QVERIFY2(shown.contains("stat_sticks"), qPrintable(shown));
    }

    // The program connected as a login that may read one table only, or
    // read every table but write none: a window's action that the server
    // refuses for lack of a right says so in the window's terms, with the
    // rights the login needs, never as a database to create; the window
    // stays.
    void a_login_without_rights_is_told_data() {
        QTest::addColumn<QString>("action"); // "open", "add", "change"
        QTest::addColumn<QString>("outcome");
        QTest::newRow("may read one table: Partner Management") << "open"
                                                                << "the window could not be opened";
        QTest::newRow("may only read: Add a partner")
            << "add"
            << "the changes to the partners were not stored";
        QTest::newRow("may only read: a partner changed, OK")
            << "change"
            << "the changes to the partners were not stored";
    }
    void a_login_without_rights_is_told() {
        QFETCH(QString, action);
        QFETCH(QString, outcome);
        add_partner_row("Durand", "Anne", 1);
        const bool maria = teesync_session::session_server() == "mariadb";
        QStringList grants;
        // A database made by createdb lets every login use its schema; the
        // schema the tests make afresh does not.
        if (!maria)
            grants << "GRANT USAGE ON SCHEMA public TO %1";
        if (action == "open")
            grants << (maria ? "GRANT SELECT ON %2.encryp TO %1" : "GRANT SELECT ON encryp TO %1");
        else
            grants << (maria ? "GRANT SELECT ON %2.* TO %1"
                             : "GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1");
        data::Connection& c = teesync_session::connection();
        c.close();
        c.open(teesync_session::server_tee_sync().database().add_login(grants));
        Main_module::lang_fr = false;
        main_form().mpartners_Click();
        if (action != "open") {
            PartnersForm* w = current_partners_form();
            QVERIFY(w && w->is_loaded());
            QVERIFY2(ui::seam::shown().isEmpty(), qPrintable(ui::seam::shown().join(" | ")));
            ui::seam::set_next_answer(ui::Answer::No); // keeps the changes
            if (action == "add") {
                w->add->click();
            } else {
                data::Recordset& partners = DataEnvironment1().rspartners;
                partners.move_first();
                partners.set_field(1, QString("Anna"));
                partners.update();
                w->cmdSave->click();
            }
            QVERIFY(w->is_loaded());
        }
        QCOMPARE(ui::seam::shown().size(), 1);
        const QString shown = ui::seam::last_shown();
        QVERIFY2(shown.contains("The database server refuses the user of TeeSync the right to "
                                "read or write the tables of Teebook_International: " +
                                outcome +
                                ". That user needs the rights SELECT, INSERT, UPDATE and DELETE "
                                "on every table"),
                 qPrintable(shown));
        QVERIFY2(!shown.contains("Create"), qPrintable(shown));
    }

    // The scorecard of a course up to its report.
    void scorecard() {
        stat_fixture::add_course("Alders", 1);
        Main_module::lang_fr = false;
        main_form().mCarte_Click();
        ScorecardForm* form = current_scorecard();
        QVERIFY(form && form->is_loaded());
        form->Command1[0]->click();
        QCOMPARE(report::seam::opened().size(), 1);
        const auto r = report::seam::opened().at(0);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QVERIFY2(r.report_file_name.endsWith("/r_card2_en.rpt"), qPrintable(r.report_file_name));
        const auto card = rows("select * from r_card order by " +
                               teesync_session::connection().row_order("r_card"));
        QVERIFY(!card.isEmpty());
        QVERIFY2(r.html.contains("Alders"), qPrintable(r.html));
    }
};

QTEST_MAIN(TestTeebookServers)
#include "test_teebook_servers.moc"
