#pragma once
// Two programs on one TeeSync, each with the same stored round open in its
// round window on a connection of its own. This process is one program (in
// English); the other (in French) is the same test run again in a process
// of its own, told its part by an environment variable: it opens the round
// from its round list, does its part and leaves.
#include "test_round_list_fixture.h"

#include "desktop/rounds/f_games_func.h"
#include "desktop/rounds/veto_tab_bar.h"
#include "tests/support/wait_limit.h"

#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <functional>

namespace two_programs {

using namespace round_list_fixture;

// The other program's start: the data source TeeSync of the first program
// (its ODBC files are ours), the round among the program's rounds, French.
inline void start_other_program(const QString& key) {
    testsupport::use_test_seam();
    Main_module::reset_globals();
    reset_DataEnvironment1();
    DataEnvironment1().Connection1.open();
    Main_module::add_round_date(key);
    Main_module::lang_fr = true;
}

// Opens the first round of the round list in the language of the moment and
// runs part on its window while it is shown.
inline void open_first_round(const std::function<void(RoundEntryForm&)>& part) {
    show_round_list();
    RoundListForm& list = *current_round_list();
    list.List1->setCurrentRow(0);
    bool shown = false;
    ui::seam::set_next_modal([&](QWidget* window) {
        shown = true;
        part(*static_cast<RoundEntryForm*>(window));
    });
    list.Command1[0]->click();
    QVERIFY2(shown, qPrintable("The round window did not open; shown: " +
                               ui::seam::shown().join(" | ")));
}

// Runs the other program's part (action, in variable), in a process of its
// own, and waits for it.
inline void run_other_program(const char* variable, const QString& action) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variable, action);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"other_program"});
    QVERIFY(child.waitForFinished(testsupport::wait_limit_ms));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAll().constData());
}

// What a two-program suite's slots do, in this program's process and in
// the other program's: this program's TeeSync (on the test server that
// TEEBOOK_TEST_SERVER names, else a file) made afresh and seeded for each
// case; the other program's part (the action in variable) run only in its
// own process, on the first program's TeeSync.
class TwoPrograms {
public:
    TwoPrograms(const char* variable, std::function<void()> seed,
                std::function<void(const QString&)> part)
        : variable_(variable), seed_(std::move(seed)), part_(std::move(part)) {}

    // This process runs as the other program.
    bool other_side() const { return qEnvironmentVariableIsSet(variable_); }
    void init_test_case() {
        if (!other_side())
            teesync_session::session_server() = qEnvironmentVariable("TEEBOOK_TEST_SERVER");
    }
    void init() {
        if (other_side())
            return;
        db_.start();
        seed_();
    }
    void cleanup() {
        if (!other_side())
            db_.stop();
    }
    // The slot the other program runs.
    void other_program() {
        if (!other_side())
            QSKIP("The other program of the cases, run by them.");
        part_(qEnvironmentVariable(variable_));
    }
    // A case's part of the other program, run and waited for.
    void run_other_program(const QString& action) const {
        two_programs::run_other_program(variable_, action);
    }

private:
    const char* variable_;
    std::function<void()> seed_;
    std::function<void(const QString&)> part_;
    RoundDatabase db_;
};

} // namespace two_programs
