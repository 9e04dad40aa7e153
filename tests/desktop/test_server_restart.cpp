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
#include "stat_fixture.h"
#include "stored_round_fixture.h"
#include "test_round_list_fixture.h"
#include "tests/desktop/core/round_stat_fixture.h"
#include "tests/support/own_servers.h"

#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <utility>

using hole_typing::shown_counts;
using hole_typing::type_hole;
using teesync_session::count;
using teesync_session::rows;

namespace {

const QString round_key = "20240615083000";

const QString lost_read = "The connection to the database server was lost: the list or "
                          "statistic could not be read. What you typed is still in the window.";
const QString no_answer = "The connection to the database server was lost and the server still "
                          "does not answer: nothing was stored. What you typed is still in the "
                          "window.";

// The server of this suite, in a folder of its own.
class OwnServer {
public:
    testsupport::OwnServers servers;

    void start(const QString& server) {
        name_ = server == "mariadb" ? "mariadb-teesync" : server;
        servers.start({name_});
    }
    // Stops the server as its administrator does (PostgreSQL: a fast
    // shutdown), keeping its data.
    void stop_server() {
        servers.stop_server(name_);
        stopped_ = true;
    }
    void start_server() {
        servers.start_server(name_);
        stopped_ = false;
    }
    // After each test: a test that failed with its server stopped leaves
    // the next one a running server.
    void keep_running() {
        if (stopped_)
            start_server();
    }

private:
    QString name_;
    bool stopped_ = false;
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

} // namespace

class TestServerRestart : public QObject {
    Q_OBJECT
    stat_fixture::StatDatabase stats;
    round_list_fixture::RoundDatabase round_windows;

private slots:
    void initTestCase() {
        const QString server = qEnvironmentVariable("TEEBOOK_TEST_SERVER", "postgresql");
        own_server().start(server);
        teesync_session::session_server() = server;
    }
    void cleanupTestCase() { own_server().servers.stop_all(); }
    void init() {
        if (!own_server().servers.skip_reason.isEmpty())
            QSKIP(qPrintable(own_server().servers.skip_reason));
        stats.start();
        stat_fixture::add_course("Pine", 1);
    }
    void cleanup() {
        if (!own_server().servers.skip_reason.isEmpty())
            return;
        own_server().keep_running();
        DataEnvironment1().connect_again_if_lost(data::Access::Read);
        round_windows.stop();
        stats.stop();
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
