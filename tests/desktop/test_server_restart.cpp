// TeeSync on a database server that stops and starts again while the
// program runs: a round window keeps what the golfer typed and its next OK
// stores the round once, whole; a statistic cut off by the stop is told as a
// lost connection and runs at the next try; while the server is down the
// golfer is told so and can leave a round with nothing stored. The server
// is one of its own (tools/test-servers start, stop-server, start-server in
// a folder of this suite), PostgreSQL, or MariaDB when TEEBOOK_TEST_SERVER
// says "mariadb": the test servers of ./test are never stopped.
#include "desktop/rounds/new_round.h"
#include "hole_typing.h"
#include "server_windows.h"
#include "stored_round_fixture.h"
#include "tests/desktop/core/round_stat_fixture.h"
#include "tests/support/wait_limit.h"

#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <utility>

using hole_typing::shown_counts;
using hole_typing::type_hole;
using teesync_session::count;
using teesync_session::rows;

namespace {

const QString round_key = "20240615083000";

// The statistics selection holds nothing typed: it says nothing of it.
const QString lost_read = "The connection to the database server was lost: the statistic could "
                          "not be read. Try again: the program connects to the server again as "
                          "soon as it answers.";
const QString no_answer = "The connection to the database server was lost and the server still "
                          "does not answer: nothing was stored. What you typed is still in the "
                          "window.";

// The server of this suite, in a folder of its own.
class OwnServer {
public:
    // Empty when the server runs.
    QString skip_reason;

    void start(const QString& server) {
        if (qEnvironmentVariableIsEmpty("TEST_SERVERS_ODBC_DIR")) {
            skip_reason = "No test servers: ./test starts them (tools/test-servers start FOLDER, "
                          "then TEST_SERVERS_ODBC_DIR=FOLDER, does it by hand); this suite then "
                          "starts a server of its own.";
            return;
        }
        name_ = server == "mariadb" ? "mariadb-teesync" : server;
        // Under /tmp: the servers' users must reach it and socket paths stay short.
        QByteArray folder = "/tmp/teebook-restart.XXXXXX";
        if (!mkdtemp(folder.data()))
            QFAIL("no folder for the test server");
        folder_ = QString::fromLocal8Bit(folder);
        run({"start", folder_, name_});
        // The suite's sessions find their server there.
        qputenv("TEST_SERVERS_ODBC_DIR", folder);
    }
    void stop_all() {
        if (!folder_.isEmpty())
            run({"stop", folder_});
    }
    // Stops the server as its administrator does (PostgreSQL: a fast
    // shutdown), keeping its data.
    void stop_server() {
        run({"stop-server", folder_, name_});
        stopped_ = true;
    }
    void start_server() {
        run({"start-server", folder_, name_});
        stopped_ = false;
    }
    // After each test: a test that failed with its server stopped leaves
    // the next one a running server.
    void keep_running() {
        if (stopped_)
            start_server();
    }

private:
    QString folder_;
    QString name_;
    bool stopped_ = false;

    static void run(const QStringList& arguments) {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(TEST_SOURCE_DIR "/tools/test-servers", arguments);
        QVERIFY2(tool.waitForFinished(testsupport::wait_limit_ms), qPrintable(arguments.join(' ')));
        QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
                 tool.readAll().constData());
    }
};

OwnServer& own_server() {
    static OwnServer server;
    return server;
}

// The long, approach and putt counts stored for a hole of the round.
QString stored_counts(int hole) {
    const auto r = rows(QString("select hole_long_count_%1, hole_approach_count_%1, "
                                "hole_putt_count_%1 from games where date = ?")
                            .arg(hole),
                        {round_key});
    if (r.size() != 1)
        return QString("%1 rows").arg(r.size());
    QStringList texts;
    for (const QVariant& v : r.first())
        texts << QString::number(v.toInt());
    return texts.join(',');
}

// New Round on the first course, teeing off on 2024-06-15 at 8:30 (in
// English); inside runs with the round window.
void run_new_round(const std::function<void(RoundEntryForm&)>& inside) {
    Main_module::lang_fr = false;
    testsupport::queue_tee_off("8", "30");
    bool shown = false;
    ui::seam::set_next_modal([&](QWidget* w) {
        shown = true;
        ui::seam::clear(); // the tee-off dialog's question
        inside(*static_cast<RoundEntryForm*>(w));
    });
    teeBook_tools::new_round();
    QVERIFY(shown);
}

// The first words of a server that does not answer, in the language, down
// to what the window could not read or did not store.
QString no_answer_lead(bool french, const QString& outcome) {
    return (french ? QString("La connexion au serveur de base de données a été perdue et le "
                             "serveur ne répond toujours pas : ")
                   : QString("The connection to the database server was lost and the server "
                             "still does not answer: ")) +
           outcome + ".";
}

QString typing_kept(bool french) {
    return french ? " Ce que vous avez saisi est toujours dans la fenêtre."
                  : " What you typed is still in the window.";
}

QString check_server(bool french) {
    return french ? " Vérifiez que le serveur fonctionne et que le réseau le joint, puis "
                    "réessayez."
                  : " Check that the server is running and can be reached, then try again.";
}

// A window, opened while the server answers; its command given while the
// server is stopped, told in the window's words (then the driver's text);
// then, the server started again, the same command done.
struct WindowCase {
    const char* name;
    bool french;
    std::function<void()> open;
    std::function<void()> command;
    QString told; // what the golfer reads first
    std::function<void()> after_restart;
};

CourseListForm& course_list() {
    return *current_course_list();
}

const std::vector<WindowCase>& window_cases() {
    static const std::vector<WindowCase> cases = {
        {"main window, Golf Course Management", false, [] {}, [] { main_form().mManagF_Click(); },
         no_answer_lead(false, "the window could not be opened") + check_server(false),
         [] {
             main_form().mManagF_Click();
             QVERIFY(current_course_list() && current_course_list()->is_loaded());
         }},
        {"course list, Open", false, [] { course_fixture::open_list(false); },
         [] { course_list().Command1[0]->click(); },
         no_answer_lead(false, "the list of golf courses could not be read") + check_server(false) +
             " OK closes the list.",
         [] {
             QVERIFY(course_list().is_loaded());
             course_list().Command1[0]->click();
             QVERIFY(current_course_editor() && current_course_editor()->is_loaded());
         }},
        {"course editor, OK", true,
         [] {
             course_fixture::open_list(true).Command1[0]->click();
             current_course_editor()->text[2]->setText("71.5");
         },
         [] {
             ui::seam::set_next_answer(ui::Answer::Yes);
             current_course_editor()->smdsave->click();
             QCOMPARE(ui::seam::shown().size(), 2); // the question, then what was told
         },
         no_answer_lead(true, "le terrain n'a pas été enregistré") + typing_kept(true) +
             check_server(true) +
             " Pour quitter la fenêtre sans rien enregistrer, choisissez Annuler, puis Non.",
         [] {
             CourseEditorForm& editor = *current_course_editor();
             QVERIFY(editor.is_loaded());
             QCOMPARE(editor.text[2]->text(), QString("71.5"));
             ui::seam::set_next_answer(ui::Answer::Yes);
             editor.smdsave->click();
             QVERIFY(!editor.is_loaded());
             QCOMPARE(rows("select rating from qix_fields").value(0).value(0).toString(),
                      QString("71.5"));
         }},
        {"partners, OK", false,
         [] {
             Main_module::lang_fr = false;
             main_form().mpartners_Click();
             data::Recordset& partners = DataEnvironment1().rspartners;
             partners.move_first();
             partners.set_field(1, QString("Anna"));
             partners.update();
         },
         [] {
             ui::seam::set_next_answer(ui::Answer::No); // keep the changes
             current_partners_form()->cmdSave->click();
         },
         "The changes to the partners could not be stored:\n" +
             no_answer_lead(false, "the changes to the partners were not stored") +
             typing_kept(false) + check_server(false) + "\n\n(",
         [] {
             PartnersForm& w = *current_partners_form();
             QVERIFY(w.is_loaded());
             w.cmdSave->click();
             QVERIFY(!w.is_loaded());
             QCOMPARE(rows("select SURNAME from partners").value(0).value(0).toString(),
                      QString("Anna"));
         }},
        {"clubs, OK", true,
         [] {
             Main_module::lang_fr = true;
             Main_module::load_club_names();
             main_form().mnBat_Click();
             current_sticks()->sn[0]->setText("Gros");
         },
         [] {
             ui::seam::set_next_answer(ui::Answer::Yes);
             current_sticks()->enr->click();
         },
         no_answer_lead(true, "les bâtons et leurs moyennes n'ont pas été enregistrés") +
             typing_kept(true) + check_server(true) +
             " Pour quitter la fenêtre sans rien enregistrer, choisissez Annuler.",
         [] {
             SticksForm& form = *current_sticks();
             QVERIFY(form.is_loaded());
             QCOMPARE(form.sn[0]->text(), QString("Gros"));
             ui::seam::set_next_answer(ui::Answer::Yes);
             form.enr->click();
             QVERIFY(!form.is_loaded());
             QCOMPARE(rows("select club_name_1 from sticknames").value(0).value(0).toString(),
                      QString("Gros"));
         }},
        {"costs, OK", false,
         [] {
             RoundEntryForm& w = testsupport::open_stored_round(round_key);
             w.Command2->click();
             current_cost_form()->cost[0]->setText("42");
         },
         [] { current_cost_form()->OKButton->click(); },
         no_answer_lead(false, "the costs were not stored") + typing_kept(false) +
             check_server(false) +
             " To leave the window without storing them, close it with its close box.",
         [] {
             CostForm& form = *current_cost_form();
             QVERIFY(form.is_loaded());
             QCOMPARE(form.cost[0]->text(), QString("42"));
             form.OKButton->click();
             QVERIFY(!form.is_loaded());
             QCOMPARE(rows("select fg from cost").value(0).value(0).toInt(), 42);
         }},
        {"round list, Open", true,
         [] {
             Main_module::lang_fr = true;
             main_form().mnOPenr_Click();
             current_round_list()->List1->setCurrentRow(0);
         },
         [] { current_round_list()->Command1[0]->click(); },
         no_answer_lead(true, "la ronde n'a pas pu être ouverte") + check_server(true) +
             " OK ferme la liste.",
         [] {
             QVERIFY(current_round_list()->is_loaded());
             current_round_list()->Command1[0]->click();
             QVERIFY(current_round_form() && current_round_form()->is_loaded());
         }},
        {"statistics selection, Rounds", false,
         [] { stat_fixture::open_selection(false, MainForm::Statistic::Rounds); },
         [] { current_date_range()->Command2->click(); },
         no_answer_lead(false, "the statistic could not be read") + check_server(false) +
             " Cancel closes the window.",
         [] {
             QVERIFY(current_date_range()->is_loaded());
             current_date_range()->Command2->click();
             QCOMPARE(report::seam::opened().size(), 1);
         }},
        {"score card, OK", true,
         [] {
             Main_module::lang_fr = true;
             main_form().mCarte_Click();
             current_scorecard()->List1->setCurrentRow(0);
         },
         [] { current_scorecard()->Command1[0]->click(); },
         no_answer_lead(true, "la carte de pointage n'a pas pu être lue") + check_server(true) +
             " Annuler ferme la fenêtre.",
         [] {
             QVERIFY(current_scorecard()->is_loaded());
             current_scorecard()->Command1[0]->click();
             QCOMPARE(report::seam::opened().size(), 1);
         }},
        {"round window, OK", false,
         [] { type_hole(testsupport::open_stored_round(round_key), 1, "4,1,2"); },
         [] { current_round_form()->Command1[4]->click(); },
         no_answer_lead(false, "nothing was stored") + typing_kept(false) + check_server(false) +
             " To leave a round without storing anything, choose Cancel, then No.",
         [] {
             RoundEntryForm& w = *current_round_form();
             QCOMPARE(shown_counts(w), QString("4,1,2"));
             w.Command1[4]->click();
             QVERIFY(!w.is_loaded());
             QCOMPARE(stored_counts(1), QString("4,1,2"));
         }},
    };
    return cases;
}

} // namespace

class TestServerRestart : public QObject {
    Q_OBJECT
    server_windows::ServerWindows windows;

private slots:
    void initTestCase() {
        const QString server = qEnvironmentVariable("TEEBOOK_TEST_SERVER", "postgresql");
        own_server().start(server);
        teesync_session::session_server() = server;
    }
    void cleanupTestCase() { own_server().stop_all(); }
    void init() {
        if (!own_server().skip_reason.isEmpty())
            QSKIP(qPrintable(own_server().skip_reason));
        windows.start();
        stat_fixture::add_course("Pine", 1);
    }
    void cleanup() {
        if (!own_server().skip_reason.isEmpty())
            return;
        own_server().keep_running();
        DataEnvironment1().connect_again_if_lost(data::Access::Read);
        windows.stop();
    }

    // While the server does not answer, each window says so in its own
    // words and language: what it could not read or did not store, whether
    // what was typed is still there, and the way out it really has. It stays
    // open, and once the server answers again the same command works.
    void each_window_in_its_own_words_data() {
        QTest::addColumn<int>("window");
        for (size_t i = 0; i < window_cases().size(); ++i)
            QTest::newRow(window_cases()[i].name) << int(i);
    }
    void each_window_in_its_own_words() {
        QFETCH(int, window);
        const WindowCase& c = window_cases()[size_t(window)];
        stat_fixture::add_round({round_key, "PINE-1"});
        stat_fixture::add_partner("Durand", "Anne", 100);
        Main_module::add_round_date(round_key);
        Main_module::lang_fr = c.french;
        c.open();
        QVERIFY2(ui::seam::shown().isEmpty(), qPrintable(ui::seam::shown().join('|')));
        own_server().stop_server();
        c.command();
        QVERIFY2(ui::seam::last_shown().startsWith(c.told),
                 qPrintable(ui::seam::last_shown() + "\n---- expected to start with:\n" + c.told));
        ui::seam::clear();
        own_server().start_server();
        c.after_restart();
    }

    // A new round typed, on one hole or on two (the hole change storing the
    // first); the server stops and starts again before OK, or is still
    // stopped at a first OK, which then says so and keeps the window: the
    // next OK stores the round once, every hole typed.
    void round_stored_once_data() {
        QTest::addColumn<bool>("saved_before"); // a hole change stored hole 1 first
        QTest::addColumn<bool>("ok_while_stopped");
        QTest::newRow("never saved, restarted") << false << false;
        QTest::newRow("never saved, OK while stopped") << false << true;
        QTest::newRow("saved once, restarted") << true << false;
        QTest::newRow("saved once, OK while stopped") << true << true;
    }
    void round_stored_once() {
        QFETCH(bool, saved_before);
        QFETCH(bool, ok_while_stopped);
        run_new_round([&](RoundEntryForm& w) {
            type_hole(w, 1, "4,1,2");
            if (saved_before) {
                QVERIFY(w.TabStrip1->select_tab(2));
                QCOMPARE(stored_counts(1), QString("4,1,2"));
                type_hole(w, 2, "3,0,1");
            } else {
                QCOMPARE(round_list_fixture::count_of_key("games", round_key), 0);
            }
            const int hole = saved_before ? 2 : 1;
            const QString typed = saved_before ? "3,0,1" : "4,1,2";
            own_server().stop_server();
            if (ok_while_stopped) {
                w.Command1[4]->click();
                QVERIFY(w.is_loaded());
                QVERIFY2(ui::seam::shown().size() == 1, qPrintable(ui::seam::shown().join('|')));
                QVERIFY2(ui::seam::last_shown().startsWith(no_answer),
                         qPrintable(ui::seam::last_shown()));
                QCOMPARE(w.TabStrip1->selected_tab(), hole);
                QCOMPARE(shown_counts(w), typed);
                ui::seam::clear();
            }
            own_server().start_server();
            w.Command1[4]->click();
            QVERIFY2(ui::seam::shown().isEmpty(), qPrintable(ui::seam::shown().join('|')));
            QVERIFY(!w.is_loaded());
        });
        for (const char* table : {"games", "games2", "cost"})
            QCOMPARE(round_list_fixture::count_of_key(table, round_key), 1);
        QCOMPARE(stored_counts(1), QString("4,1,2"));
        if (saved_before)
            QCOMPARE(stored_counts(2), QString("3,0,1"));
    }

    // While the server is stopped, Cancel then No leaves a round never
    // saved with nothing stored and no word of shots or costs.
    void cancel_no_while_stopped_data() {
        QTest::addColumn<bool>("ok_first");
        QTest::newRow("Cancel at once") << false;
        QTest::newRow("after an OK told the server does not answer") << true;
    }
    void cancel_no_while_stopped() {
        QFETCH(bool, ok_first);
        run_new_round([&](RoundEntryForm& w) {
            type_hole(w, 1, "4,1,2");
            own_server().stop_server();
            if (ok_first) {
                w.Command1[4]->click();
                QVERIFY2(ui::seam::last_shown().startsWith(no_answer),
                         qPrintable(ui::seam::last_shown()));
                ui::seam::clear();
            }
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
            QCOMPARE(ui::seam::shown(),
                     QStringList{"Do you want to save your changes prior to exit?"});
            QVERIFY(!w.is_loaded());
        });
        own_server().start_server();
        DataEnvironment1().connect_again_if_lost(data::Access::Read);
        for (const char* table : {"games", "games2", "cost", "Stat_rounds"})
            QCOMPARE(round_list_fixture::count_of_key(table, round_key), 0);
    }

    // The server restarted before the statistic opens, or stopped while it
    // runs (told as a lost connection, the selection window staying open),
    // then started again: the statistic runs to its report.
    void statistic_data() {
        QTest::addColumn<bool>("stopped_while_running");
        QTest::newRow("restarted before it opens") << false;
        QTest::newRow("stopped while it runs") << true;
    }
    void statistic() {
        QFETCH(bool, stopped_while_running);
        const QString pine = "PINE-1"; // the course of init()
        const QStringList holes = round_stat_fixture::same_holes(18, "2 1 2");
        for (const QString key : {"20240101080000", "20240201080000", "20240301080000"})
            round_stat_fixture::add_round(stat_fixture::db(), key, pine, holes, 0, " ");
        stat_fixture::add_shot("20240301080000", 1, 1, 1, 250, 30);
        if (!stopped_while_running) {
            own_server().stop_server();
            own_server().start_server();
        }
        DateRangeForm* form = stat_fixture::open_selection(false, MainForm::Statistic::Rounds);
        QVERIFY(form);
        QVERIFY2(ui::seam::shown().isEmpty(), qPrintable(ui::seam::shown().join('|')));
        form->List2->setCurrentRow(form->List2->count() - 1);
        if (stopped_while_running) {
            bool stopped = false;
            QObject watcher;
            QObject::connect(form->Status, &QProgressBar::valueChanged, &watcher, [&](int) {
                if (!std::exchange(stopped, true))
                    own_server().stop_server();
            });
            form->Command2->click();
            QVERIFY(stopped);
            QVERIFY(report::seam::opened().isEmpty());
            QVERIFY2(ui::seam::shown().size() == 1, qPrintable(ui::seam::shown().join('|')));
            QVERIFY2(ui::seam::last_shown().startsWith(lost_read),
                     qPrintable(ui::seam::last_shown()));
            QVERIFY(form->is_loaded());
            QVERIFY(!form->Status->isVisible());
            ui::seam::clear();
            own_server().start_server();
        }
        form->Command2->click();
        QVERIFY2(ui::seam::shown().isEmpty(), qPrintable(ui::seam::shown().join('|')));
        QCOMPARE(report::seam::opened().size(), 1);
        QVERIFY2(report::seam::opened().at(0).error.isEmpty(),
                 qPrintable(report::seam::opened().at(0).error));
        QCOMPARE(count("HAND"), 3);
    }
};

QTEST_MAIN(TestServerRestart)
#include "test_server_restart.moc"
