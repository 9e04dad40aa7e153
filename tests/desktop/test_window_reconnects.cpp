// TeeSync on a database server whose connection is lost under an open
// window (the server ended this program's session, as a restart does): every
// command of every window that reads or writes connects to the server again
// and reads or stores once, without a word and without closing the window.
// On the PostgreSQL test server, or MariaDB's when TEEBOOK_TEST_SERVER says
// "mariadb".
#include "desktop/rounds/new_round.h"
#include "hole_typing.h"
#include "server_windows.h"
#include "stored_round_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <functional>

using hole_typing::type_hole;
using stat_fixture::db;
using teesync_session::count;
using teesync_session::rows;

namespace {

// The key of the round that init stores and adds to the program's dates; open_round opens it and
// stored_hole_1 reads it.
const QString round_key = "20240301080000";

// Ends this program's session on the server, as a restart of the server
// does: the next statement on Connection1 finds its connection lost.
void lose_connection() {
    // The session id is read on Connection1 itself, so the session ended is Connection1's.
    data::Connection& c = db();
    const bool postgresql = c.server().is_postgresql();
    // The first column of the first row holds the server's id for this session.
    const QString session =
        c.query(postgresql ? "select pg_backend_pid()" : "select connection_id()")
            .value(0)
            .value(0)
            .toString();
    // The ending statement runs on the TeeSync fixture's own database connection, not on
    // Connection1: pg_terminate_backend on PostgreSQL, KILL on MariaDB.
    teesync_session::server_tee_sync().database().run_sql(
        {postgresql ? "select pg_terminate_backend(" + session + ")" : "KILL " + session});
}

// Nothing was said: no message, no question.
void nothing_said() {
    // On failure, the message lists everything that was shown, joined by " | ".
    QVERIFY2(ui::seam::shown().isEmpty(), qPrintable(ui::seam::shown().join(" | ")));
}

QVariant stored(const QString& sql) {
    // The first column of the first row; QList::value gives an invalid QVariant when the query
    // returns no row.
    return rows(sql).value(0).value(0);
}

// The long, approach and putt counts stored for hole 1 of the round.
QString stored_hole_1() {
    const QVariantList r = rows("select hole_long_count_1, hole_approach_count_1, "
                                "hole_putt_count_1 from games where date = ?",
                                {round_key})
                               .value(0);
    // Written as "long,approach,putt", the form type_hole is given, such as "4,1,2".
    return QString("%1,%2,%3")
        .arg(r.value(0).toInt())
        .arg(r.value(1).toInt())
        .arg(r.value(2).toInt());
}

// Row 0 of the list is Pine, whose editor shows "Pine" in text[1] in the Open case.
CourseEditorForm& open_pine_in_editor() {
    CourseListForm& list = course_fixture::open_list(false);
    list.List1->setCurrentRow(0);
    list.Command1_Click(0);
    return *current_course_editor();
}

RoundEntryForm& open_round() {
    RoundEntryForm& w = testsupport::open_stored_round(round_key);
    w.show();
    return w;
}

SticksForm& open_clubs() {
    // English is chosen and the club names loaded before the menu command opens the clubs window.
    Main_module::lang_fr = false;
    Main_module::load_club_names();
    main_form().mnBat_Click();
    return *current_sticks();
}

// A new round from the main window's tee-off dialog, never stored.
RoundEntryForm* open_new_round() {
    Main_module::lang_fr = false;
    // The modal seam runs this callback in place of waiting on the dialog: it fills in the date
    // and both text fields, answers Yes to the question that OK asks, then clicks OK.
    ui::seam::set_next_modal([](QWidget* dialog) {
        auto* d = static_cast<TeeOffDateForm*>(dialog);
        d->round_date->setSelectedDate(QDate(2024, 6, 15));
        d->Text1->setText("9");
        d->Text2->setText("10");
        ui::seam::set_next_answer(ui::Answer::Yes);
        d->OKbut->click();
    });
    teeBook_tools::new_round();
    // Clears what the seam recorded while the round opened, so that later counts of shown messages
    // see only the case's own.
    ui::seam::clear();
    return current_round_form();
}

// The round list from the main window, its first round chosen.
RoundListForm& open_round_list() {
    Main_module::lang_fr = false;
    main_form().mnOPenr_Click();
    RoundListForm& list = *current_round_list();
    list.List1->setCurrentRow(0);
    return list;
}

PartnersForm& open_partners() {
    Main_module::lang_fr = false;
    main_form().mpartners_Click();
    return *current_partners_form();
}

// One command of a window, as the golfer gives it once the connection was
// lost, and what it must have read or stored.
struct Command {
    // The row name that Qt Test reports for the case.
    const char* name;
    // Gives the case's command and makes all its checks; a failing QVERIFY or QCOMPARE returns
    // from this lambda and ends the case.
    std::function<void()> run;
};

const std::vector<Command>& window_commands() {
    // Static, so the data slot and the test slot index one list built once.
    static const std::vector<Command> commands = {
        {"main window: Golf Course Management",
         [] {
             Main_module::lang_fr = false;
             // The connection is lost before the menu command, so loading the course list must
             // connect again; the list then holds the two courses seeded by init.
             lose_connection();
             main_form().mManagF_Click();
             nothing_said();
             QVERIFY(current_course_list() && current_course_list()->is_loaded());
             QCOMPARE(current_course_list()->List1->count(), 2);
         }},
        {"course list: Open",
         [] {
             CourseListForm& list = course_fixture::open_list(false);
             list.List1->setCurrentRow(0);
             lose_connection();
             list.Command1[0]->click();
             nothing_said();
             QVERIFY(current_course_editor() && current_course_editor()->is_loaded());
             QCOMPARE(current_course_editor()->text[1]->text(), QString("Pine"));
         }},
        {"course list: Add",
         [] {
             CourseListForm& list = course_fixture::open_list(false);
             lose_connection();
             list.Command1[1]->click();
             nothing_said();
             QVERIFY(current_course_editor() && current_course_editor()->is_loaded());
             QVERIFY(current_course_editor()->isNew);
         }},
        {"course list: Delete",
         [] {
             CourseListForm& list = course_fixture::open_list(false);
             // Row 1 is Oak, whose stored CODE the check below expects to be OAK-2.
             list.List1->setCurrentRow(1);
             lose_connection();
             // The next answer is set before the click, so the confirmation question gets Yes; a
             // message is expected here, so nothing_said is not checked.
             ui::seam::set_next_answer(ui::Answer::Yes);
             list.Command1[3]->click();
             QCOMPARE(ui::seam::last_shown(), QString("Golf course removed."));
             QCOMPARE(stored("select count(*) from qix_fields where CODE = 'OAK-2'").toInt(), 0);
             QVERIFY(list.is_loaded());
         }},
        {"course editor: OK, Yes",
         [] {
             CourseEditorForm& editor = open_pine_in_editor();
             editor.text[2]->setText("71.5");
             lose_connection();
             ui::seam::set_next_answer(ui::Answer::Yes);
             editor.smdsave->click();
             QCOMPARE(ui::seam::last_shown(), QString("Changes have been saved"));
             // After saving, the editor window closes.
             QVERIFY(!editor.is_loaded());
             QCOMPARE(stored("select rating from qix_fields where CODE = 'PINE-1'").toString(),
                      QString("71.5"));
         }},
        {"course editor: Cancel, Yes",
         [] {
             CourseEditorForm& editor = open_pine_in_editor();
             editor.text[2]->setText("69.5");
             lose_connection();
             ui::seam::set_next_answer(ui::Answer::Yes);
             // Cancel asks whether to save, and Yes stores the change as OK would.
             editor.cmdAn->click();
             QCOMPARE(ui::seam::last_shown(), QString("Changes have been saved"));
             QCOMPARE(stored("select rating from qix_fields where CODE = 'PINE-1'").toString(),
                      QString("69.5"));
         }},
        {"partners: Add",
         [] {
             PartnersForm& w = open_partners();
             lose_connection();
             w.add->click();
             nothing_said();
             // Durand was seeded by init, so one added partner makes 2.
             QCOMPARE(count("partners"), 2);
         }},
        {"partners: OK",
         [] {
             PartnersForm& w = open_partners();
             // The change goes through the partners recordset and its update before the connection
             // is lost; OK must then store it on a new connection.
             data::Recordset& partners = DataEnvironment1().rspartners;
             partners.move_first();
             partners.set_field(1, QString("Anna"));
             partners.update();
             lose_connection();
             w.cmdSave->click();
             nothing_said();
             QVERIFY(!w.is_loaded());
             QCOMPARE(stored("select SURNAME from partners").toString(), QString("Anna"));
         }},
        {"clubs: Update",
         [] {
             SticksForm& form = open_clubs();
             // Command1 is clicked before the connection is lost, and Update after it.
             form.Command1->click();
             lose_connection();
             form.Actualiser->click();
             nothing_said();
             QCOMPARE(form.Text1[0]->text(), QString("220"));
         }},
        {"clubs: OK, Yes",
         [] {
             SticksForm& form = open_clubs();
             form.sn[0]->setText("Big");
             lose_connection();
             ui::seam::set_next_answer(ui::Answer::Yes);
             form.enr->click();
             QVERIFY(!form.is_loaded());
             QCOMPARE(stored("select club_name_1 from sticknames").toString(), QString("Big"));
         }},
        {"costs: OK",
         [] {
             RoundEntryForm& w = open_round();
             // Command2 of the round window opens its cost form.
             w.Command2->click();
             CostForm* form = current_cost_form();
             QVERIFY(form && form->is_loaded());
             form->cost[0]->setText("42");
             lose_connection();
             form->OKButton->click();
             nothing_said();
             QVERIFY(!form->is_loaded());
             // The first cost field is stored in the fg column.
             QCOMPARE(stored("select fg from cost").toInt(), 42);
         }},
        {"round list: Open",
         [] {
             RoundListForm& list = open_round_list();
             lose_connection();
             list.Command1[0]->click();
             nothing_said();
             RoundEntryForm* w = current_round_form();
             QVERIFY(w && w->is_loaded());
             QCOMPARE(w->date_value, round_key);
         }},
        {"round list: Remove",
         [] {
             RoundListForm& list = open_round_list();
             lose_connection();
             ui::seam::set_next_answer(ui::Answer::Yes);
             list.Command1[3]->click();
             QCOMPARE(ui::seam::last_shown(), QString("Round removed"));
             QCOMPARE(count("games"), 0);
         }},
        {"statistics selection: Rounds",
         [] {
             // The selection form stays open after the report, and exactly one report is opened.
             DateRangeForm* form = stat_fixture::open_selection(false, MainForm::Statistic::Rounds);
             QVERIFY(form);
             lose_connection();
             form->Command2->click();
             nothing_said();
             QCOMPARE(report::seam::opened().size(), 1);
             QVERIFY(form->is_loaded());
         }},
        {"score card: OK",
         [] {
             Main_module::lang_fr = false;
             main_form().mCarte_Click();
             ScorecardForm* form = current_scorecard();
             QVERIFY(form && form->is_loaded());
             form->List1->setCurrentRow(0);
             lose_connection();
             form->Command1[0]->click();
             nothing_said();
             QCOMPARE(report::seam::opened().size(), 1);
         }},
        {"round window: OK",
         [] {
             RoundEntryForm& w = open_round();
             // Types 4 long shots, 1 approach and 2 putts on hole 1.
             type_hole(w, 1, "4,1,2");
             lose_connection();
             // Command1[4] is the round window's OK, which stores the hole and closes the window.
             w.Command1[4]->click();
             nothing_said();
             QVERIFY(!w.is_loaded());
             QCOMPARE(stored_hole_1(), QString("4,1,2"));
         }},
        {"round window: hole change",
         [] {
             RoundEntryForm& w = open_round();
             type_hole(w, 1, "5,0,2");
             lose_connection();
             // Moving to hole 2 must succeed and store hole 1 on the way.
             QVERIFY(w.TabStrip1->select_tab(2));
             nothing_said();
             QCOMPARE(w.TabStrip1->selected_tab(), 2);
             QCOMPARE(stored_hole_1(), QString("5,0,2"));
         }},
        {"round window: Cancel, Yes",
         [] {
             RoundEntryForm& w = open_round();
             type_hole(w, 1, "3,2,1");
             lose_connection();
             ui::seam::set_next_answer(ui::Answer::Yes);
             w.Command1[2]->click();
             QVERIFY(!w.is_loaded());
             QCOMPARE(stored_hole_1(), QString("3,2,1"));
         }},
        {"round window: Cancel, No, on a round never stored",
         [] {
             // A round never stored: its costs are stored through the cost form, and Cancel with
             // No must then remove them.
             RoundEntryForm* round = open_new_round();
             QVERIFY(round && round->is_loaded());
             RoundEntryForm& w = *round;
             w.Command2->click();
             CostForm* form = current_cost_form();
             QVERIFY(form && form->is_loaded());
             form->cost[0]->setText("42");
             form->OKButton->click();
             QVERIFY(!form->is_loaded());
             // Counts the cost rows stored under the new round's date.
             const QString costs = "select count(*) from cost where date = '" + w.date_value + "'";
             QCOMPARE(stored(costs).toInt(), 1);
             lose_connection();
             // Cleared so that the count below sees only the Cancel question.
             ui::seam::clear();
             ui::seam::set_next_answer(ui::Answer::No);
             w.Command1[2]->click();
             QCOMPARE(ui::seam::shown().size(), 1); // the question, answered No
             QVERIFY(!w.is_loaded());
             QCOMPARE(stored(costs).toInt(), 0);
         }},
        {"round window: closed, putt data left",
         [] {
             RoundEntryForm& w = open_round();
             // As the summary of a hole's shots leaves its putt data.
             data::Recordset& games2 = DataEnvironment1().rsgames2;
             // Set on rsgames2 without an update, so the change is still pending when the window
             // closes.
             games2.set_field("conditionM", 3);
             QVERIFY(games2.has_pending_changes());
             lose_connection();
             w.reject(); // the window's close button
             nothing_said();
             QVERIFY(!w.is_loaded());
             // Closing must have stored the pending change after connecting again.
             QCOMPARE(stored("select conditionM from games2").toInt(), 3);
         }},
        {"round window: another course",
         [] {
             RoundEntryForm& w = open_round();
             lose_connection();
             // Choosing the other seeded course must read from the server without a message.
             w.cmb_courses->setCurrentRow(1);
             nothing_said();
             QCOMPARE(w.cmb_courses->currentRow(), 1);
         }},
        {"round window: detailed entry",
         [] {
             RoundEntryForm& w = open_round();
             lose_connection();
             QVERIFY(w.TabStrip2->select_tab(2));
             nothing_said();
             // The detailed entry shows one row, the single shot seeded by init.
             QCOMPARE(w.details->bound_model()->rowCount(), 1);
         }},
        {"tee-off dialog: OK",
         [] {
             Main_module::lang_fr = false;
             bool asked = false;
             ui::seam::set_next_modal([&](QWidget* dialog) {
                 asked = true;
                 auto* d = static_cast<TeeOffDateForm*>(dialog);
                 d->round_date->setSelectedDate(QDate(2024, 6, 15));
                 d->Text1->setText("9");
                 d->Text2->setText("10");
                 // The connection is lost inside the dialog, after it opened and before OK, so the
                 // steps after OK must connect again.
                 lose_connection();
                 ui::seam::set_next_answer(ui::Answer::Yes);
                 d->OKbut->click();
             });
             teeBook_tools::new_round();
             QVERIFY(asked);
             QCOMPARE(ui::seam::shown().size(), 1); // the question of the date, answered Yes
             RoundEntryForm* w = current_round_form();
             QVERIFY(w && w->is_loaded());
             // The new round window has put text in text[2].
             QVERIFY(!w->text[2]->text().isEmpty());
         }},
    };
    return commands;
}

} // namespace

class TestWindowReconnects : public QObject {
    Q_OBJECT
    server_windows::ServerWindows windows;

private slots:
    // The server is chosen once for the whole run.
    void initTestCase() { server_windows::ServerWindows::choose_server(); }
    void init() {
        // Before each case: the TeeSync is started, two courses, one partner and the stored round
        // with one shot on hole 1 are seeded, and the round's date is added to the program's dates
        // so the round list shows it.
        windows.start();
        const QString pine = stat_fixture::add_course("Pine", 1);
        stat_fixture::add_course("Oak", 2);
        stat_fixture::add_partner("Durand", "Anne", 100);
        stat_fixture::add_round({round_key, pine});
        stat_fixture::add_shot(round_key, 1, 1, 1, 250, 30);
        Main_module::add_round_date(round_key);
    }
    // The TeeSync started by init is stopped after every case.
    void cleanup() { windows.stop(); }

    void every_command_connects_again_data() {
        QTest::addColumn<int>("command");
        // One row for each command, named by it, holding its index in window_commands.
        for (size_t i = 0; i < window_commands().size(); ++i)
            QTest::newRow(window_commands()[i].name) << int(i);
    }
    void every_command_connects_again() {
        QFETCH(int, command);
        // Runs the command at the row's index; its lambda makes all the checks.
        window_commands()[size_t(command)].run();
    }
};

QTEST_MAIN(TestWindowReconnects)
#include "test_window_reconnects.moc"
