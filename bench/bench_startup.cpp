// Start-up of Teebook_International: the wall time from the start of a
// fresh process to its main window shown, on an empty database and on one of
// 1,000 and of 10,000 rounds (games, games2, cost rows and detailed shots),
// the runs on each taking turns. Each run is a new process (this program,
// started again as the "child"), which creates the application, runs Main and
// waits for the main window to be shown. Beside it, the plain SQL work
// start-up needs (SQLite's quick check of the file, then the language, the
// club names, the round keys and the rounds whose holes hold a shot number
// twice), timed in this process. Goal: what the rounds add to start-up (with
// the rounds less empty) at most 1.5 times that plain work, so start-up grows
// only as the reads it cannot avoid.
#include "bench/support/round_database.h"
#include "bench/support/timing.h"
#include "desktop/app/MainForm.h"
#include "desktop/app/start_up.h"
#include "desktop/shell/Main_module.h"
#include "platform/data/connection.h"
#include "tests/support/temp_odbc.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QWindow>
#include <chrono>
#include <cstdio>

namespace {

const char* const k_child = "--start-up";
const char* const k_start_variable = "BENCH_STARTUP_T0_NS";

long long now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The child: the program's own start-up; prints the nanoseconds from the
// moment the parent started it to the main window shown.
int run_child(int argc, char** argv) {
    const long long start = qEnvironmentVariableIntValue(k_start_variable) == 0
                                ? now_ns()
                                : qgetenv(k_start_variable).toLongLong();
    QApplication app(argc, argv);
    app.setApplicationName("Teebook_International");
    if (!Main_module::Main())
        return 1;
    MainForm& window = main_form();
    while (!window.isVisible() || !window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents(); // the first paint
    std::printf("%lld\n", now_ns() - start);
    std::fflush(stdout);
    return 0;
}

// A user ODBC file naming TeeSync for the database.
QString data_source_file(const testsupport::TempOdbc& odbc, const QString& name,
                         const QString& database) {
    const QString path = odbc.path(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(QString("[TeeSync]\nDriver=SQLite3\nDatabase=%1\nTimeout=2000\nNoCreat=1\n"
                    "StepAPI=1\n")
                .arg(database)
                .toUtf8());
    return path;
}

// One start of the program on the data source file; milliseconds.
double start_up_ms(const testsupport::TempOdbc& odbc, const QString& ini) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ODBCSYSINI", odbc.folder());
    env.insert("ODBCINI", ini);
    const long long start = now_ns();
    env.insert(k_start_variable, QString::number(start));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {k_child});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        qFatal("start-up failed: %s", child.readAllStandardError().constData());
    return child.readAllStandardOutput().trimmed().toLongLong() / 1e6;
}

// The work start-up makes on the database, as plain SQL on one connection;
// milliseconds. The database is named in the connection text: the driver
// manager keeps what it first read of a user ODBC file, so a second file of
// the same data source name would not be read.
double plain_reads_ms(const QString& database) {
    const long long start = now_ns();
    data::Connection connection;
    connection.open(
        QString("Driver=SQLite3;Database=%1;Timeout=2000;NoCreat=1;StepAPI=1;").arg(database));
    connection.query("pragma quick_check(5)");
    connection.query("select * from encryp");
    connection.query("select * from sticknames");
    const auto keys = connection.query("select date from games order by date");
    const auto repeated = connection.query(
        "select distinct date from (select date from Stat_rounds where date is not null and "
        "shot > 0 group by date, hole, shot having count(*) > 1) repeated order by date");
    connection.close();
    return (now_ns() - start) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], k_child) == 0)
        return run_child(argc, argv);
    QCoreApplication app(argc, argv);
    testsupport::TempOdbc odbc;
    qputenv("ODBCSYSINI", odbc.folder().toUtf8());
    const QString empty = odbc.make_database("empty.db");
    testsupport::TempOdbc::run_sql(empty, "update encryp set language = 2");
    const QString empty_ini = data_source_file(odbc, "empty.ini", empty);
    start_up_ms(odbc, empty_ini); // loads the libraries and the file into the caches
    for (int round_count : bench_support::round_counts) {
        const QString name = QString("rounds-%1").arg(round_count);
        const QString rounds = odbc.make_database(name + ".db");
        bench_support::RoundDatabaseOptions options;
        options.rounds = round_count;
        const auto filled = bench_support::fill_round_database(rounds, options);
        testsupport::TempOdbc::run_sql(rounds, "update encryp set language = 2");
        const QString rounds_ini = data_source_file(odbc, name + ".ini", rounds);
        start_up_ms(odbc, rounds_ini);
        bench::Times empty_runs, rounds_runs, plain_runs;
        for (int run = 0; run < bench::runs; ++run) {
            empty_runs.ms.push_back(start_up_ms(odbc, empty_ini));
            rounds_runs.ms.push_back(start_up_ms(odbc, rounds_ini));
            plain_runs.ms.push_back(plain_reads_ms(rounds));
        }
        std::printf("start-up to the main window shown (a new process each time; wall time), "
                    "%d rounds (%lld shots):\n",
                    int(filled.keys.size()), filled.shots);
        bench::print_side("empty database", empty_runs, 0, "");
        bench::print_side("database of rounds", rounds_runs, 0, "");
        bench::print_side("plain SQL, same work", plain_runs, 0, "");
        std::printf("  (the plain work: quick check, language, club names, round keys, rounds "
                    "with a shot number twice on a hole)\n");
        std::printf("  ratio to the empty database: %.2fx\n", rounds_runs.min() / empty_runs.min());
        bench::print_goal("added by the rounds / plain work",
                          (rounds_runs.min() - empty_runs.min()) / plain_runs.min(), 1.5, "x");
    }
    return 0;
}
