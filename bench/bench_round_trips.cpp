// TeeSync on a database server across a network: what the golfer waits for
// there is the number of round trips more than the server's work. On 1,000
// detailed rounds copied to the test PostgreSQL server, each action as the
// golfer makes it: start-up to the main window painted, Round Management to
// its list painted, a round opened from the list, that round's OK with
// nothing changed, and each of the four statistics from its menu (the whole
// range of rounds chosen) to its report painted. Each runs in a program of
// its own (a fresh start, as the golfer's), once straight to the server and
// once through a proxy of ours that holds everything the program sends for
// 10 ms (a server across town), the two taking turns, best of five; the same
// actions on the SQLite copy of the rounds are timed beside them. Each
// action's statements are counted from the server's own log (PostgreSQL's
// log_statement, MariaDB's general log; parse and bind are not counted), on
// PostgreSQL and on the MariaDB server too. Goals, on both servers: start-up
// at most 20 statements, the round list at most 10, the round's OK at most
// 8, each statistic at most 40 whatever the number of rounds.
#include "bench/support/delay_proxy.h"
#include "bench/support/round_database.h"
#include "bench/support/server_rounds.h"
#include "bench/support/statement_log.h"
#include "bench/support/timing.h"
#include "bench/support/window_bench.h"
#include "desktop/app/MainForm.h"
#include "desktop/app/start_up.h"
#include "desktop/rounds/f_games.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/shell/Main_module.h"
#include "desktop/statistics/f_date_range.h"
#include "platform/data/connection.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/dialogs.h"
#include "tests/support/server_database.h"
#include "tests/support/temp_odbc.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

const char* const k_child = "--actions";
constexpr int k_delay_ms = 10;

struct Action {
    const char* name;
    int goal; // statements at most; 0: no goal
};

const Action actions[] = {
    {"start-up", 20},           {"round list", 10},       {"round opened", 0},
    {"round OK, unchanged", 8}, {"round statistics", 40}, {"putt statistics", 40},
    {"club statistics", 40},    {"cost statistics", 40},
};

// ---- the child: the program's actions, one after the other ----------------

// What the child measures of one action.
struct Measure {
    std::optional<bench_support::StatementLog> log;
    bench_support::DelayProxy* proxy = nullptr;
    QElapsedTimer timer;
    long long exchanges = 0;
    bool show = qEnvironmentVariableIsSet("BENCH_SHOW_STATEMENTS");

    void start() {
        if (log)
            log->mark();
        exchanges = proxy ? proxy->exchanges() : 0;
        timer.start();
    }
    void stop(const char* action) {
        const double ms = timer.nsecsElapsed() / 1e6;
        const QStringList statements = log ? log->since_mark() : QStringList();
        std::printf("RESULT\t%s\t%lld\t%.3f\t%lld\n", action,
                    log ? (long long)statements.size() : -1LL, ms,
                    proxy ? proxy->exchanges() - exchanges : -1LL);
        std::fflush(stdout);
        if (show)
            for (const QString& s : statements)
                std::fprintf(stderr, "  [%s] %s\n", action, qPrintable(s.left(2000)));
    }
};

void click_when_done(QPushButton* button) {
    button->click();
    QCoreApplication::processEvents();
}

// A statistic: its menu, the whole range chosen in the selection window, its
// launch button, to its report painted. The report and the window are closed
// after.
void run_statistic(Measure& m, const char* name, void (MainForm::*menu)(),
                   QPushButton* DateRangeForm::*launch) {
    bool painted = false;
    ui::seam::set_next_modal([&](QWidget*) {
        DateRangeForm* form = current_date_range();
        form->List2->setCurrentRow(form->List2->count() - 1);
        ui::seam::set_next_modal([&](QWidget* report) {
            bench::wait_until_painted(report);
            m.stop(name);
            painted = true;
        });
        click_when_done(form->*launch);
        for (report::ReportViewer* viewer : {form->cr1, form->cr2, form->cr3})
            viewer->close_report();
        click_when_done(form->CancelButton);
    });
    m.start();
    (main_form().*menu)();
    QCoreApplication::processEvents();
    if (!painted)
        std::fprintf(stderr, "%s: no report was shown: %s\n", name,
                     qPrintable(ui::seam::shown().join(" | ")));
}

int run_child(int argc, char** argv) {
    bench::prepare_windows();
    QApplication app(argc, argv);
    app.setApplicationName("Teebook_International");
    Measure m;
    const QString log_file = qEnvironmentVariable("BENCH_LOG_FILE");
    if (!log_file.isEmpty())
        m.log.emplace(qEnvironmentVariable("BENCH_LOG_SERVER") == "mariadb"
                          ? bench_support::StatementLog::Server::MariaDB
                          : bench_support::StatementLog::Server::PostgreSQL,
                      log_file);
    std::optional<bench_support::DelayProxy> proxy;
    if (qEnvironmentVariableIsSet("BENCH_PROXY_LISTEN")) {
        proxy.emplace(qEnvironmentVariable("BENCH_PROXY_LISTEN"),
                      qEnvironmentVariable("BENCH_PROXY_SERVER"), k_delay_ms);
        m.proxy = &*proxy;
    }
    const QString key = qEnvironmentVariable("BENCH_ROUND_KEY");

    m.start();
    if (!Main_module::Main()) {
        std::fprintf(stderr, "start-up failed: %s\n", qPrintable(ui::seam::shown().join(" | ")));
        return 1;
    }
    bench::wait_until_painted(&main_form());
    m.stop("start-up");

    ui::seam::set_next_modal([&](QWidget* list) {
        bench::wait_until_painted(list);
        m.stop("round list");
    });
    m.start();
    main_form().mnOPenr_Click();
    if (RoundListForm* list = current_round_list())
        click_when_done(list->Command1[2]);

    ui::seam::set_next_modal([&](QWidget*) {
        RoundListForm* list = current_round_list();
        for (int i = 0; i < list->List1->count(); ++i)
            if (list->List1->item(i)->data(round_key_role).toString() == key)
                list->List1->setCurrentRow(i);
        ui::seam::set_next_modal([&](QWidget* round) {
            bench::wait_until_painted(round);
            m.stop("round opened");
            m.start();
            click_when_done(f_new_round_en().Command1[4]);
            m.stop("round OK, unchanged");
        });
        m.start();
        click_when_done(list->Command1[0]);
    });
    main_form().mnOPenr_Click();
    if (f_new_round_en().is_loaded())
        std::fprintf(stderr, "the round window stayed open: %s\n",
                     qPrintable(ui::seam::shown().join(" | ")));

    run_statistic(m, "round statistics", &MainForm::mnstatr_Click, &DateRangeForm::Command2);
    run_statistic(m, "putt statistics", &MainForm::mnStatcr_Click, &DateRangeForm::OKButton);
    run_statistic(m, "club statistics", &MainForm::mnStabat_Click, &DateRangeForm::Command1);
    run_statistic(m, "cost statistics", &MainForm::mncouts_Click, &DateRangeForm::Command3);
    return 0;
}

// ---- the parent: the databases, the runs and the figures -------------------

// One run's figures of each action.
struct RunFigures {
    QMap<QString, long long> statements, exchanges;
    QMap<QString, double> ms;
};

// A folder of ODBC files whose TeeSync is the given data source section body.
struct Mode {
    QString name;
    std::unique_ptr<testsupport::OdbcFolder> odbc;
    QProcessEnvironment env;
};

Mode make_mode(const QString& name, const QString& tee_sync_keys) {
    Mode mode{name, std::make_unique<testsupport::OdbcFolder>(), {}};
    testsupport::append_file(mode.odbc->path("user-odbc.ini"),
                             "[TeeSync]\n" + tee_sync_keys + "\n");
    mode.env = QProcessEnvironment::systemEnvironment();
    mode.env.insert("QT_QPA_PLATFORM", "offscreen");
    mode.env.insert("ODBCSYSINI", mode.odbc->folder());
    mode.env.insert("ODBCINI", mode.odbc->path("user-odbc.ini"));
    return mode;
}

// The keys of a connection text ("Driver=...;Servername=...;") as lines of
// an ini section, with some replaced.
QString ini_keys(const QString& connection, const QMap<QString, QString>& replaced = {}) {
    QString out;
    for (const QString& part : connection.split(';', Qt::SkipEmptyParts)) {
        const QString key = part.section('=', 0, 0);
        out += key + '=' + replaced.value(key, part.section('=', 1)) + '\n';
    }
    return out;
}

RunFigures run_actions(const Mode& mode) {
    QProcess child;
    child.setProcessEnvironment(mode.env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {k_child});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        qFatal("the actions failed on %s (exit status %d, code %d)", qPrintable(mode.name),
               int(child.exitStatus()), child.exitCode());
    RunFigures f;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 5 || parts[0] != "RESULT")
            continue;
        const QString action = QString::fromUtf8(parts[1]);
        f.statements[action] = parts[2].toLongLong();
        f.ms[action] = parts[3].toDouble();
        f.exchanges[action] = parts[4].toLongLong();
    }
    return f;
}

// The admin login of a test server: its superuser, trusted on the socket.
QString admin_connection(const testsupport::ServerDatabase& db) {
    QString text = db.connection_string();
    text.replace(QRegularExpression("(Username|User)=[^;]*"),
                 "\\1=" + QString(db.is_mariadb() ? "root" : "postgres"));
    text.replace(QRegularExpression("Password=[^;]*;"), QString());
    return text;
}

void run_admin(const testsupport::ServerDatabase& db, const QStringList& statements) {
    data::Connection admin(admin_connection(db));
    admin.open();
    for (const QString& s : statements)
        admin.execute(s);
}

void print_statements(const char* server, long long count, int goal) {
    const QString what = QString("statements on %1").arg(server);
    if (goal > 0)
        bench::print_goal(qPrintable(what), double(count), goal);
    else
        std::printf("  %-22s: %lld\n", qPrintable(what), count);
}

Mode mode_with_database(const QString& name, const testsupport::ServerDatabase& db,
                        const QMap<QString, QString>& replaced = {}) {
    return make_mode(name, ini_keys(db.connection_string(), replaced));
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], k_child) == 0)
        return run_child(argc, argv);
    QCoreApplication app(argc, argv);
    // The process's own ODBC files, before the first connection.
    testsupport::TempOdbc odbc;
    const QString servers = qEnvironmentVariable("TEST_SERVERS_ODBC_DIR");
    testsupport::ServerDatabase postgresql("postgresql");
    testsupport::ServerDatabase mariadb("mariadb-teesync");
    if (!postgresql.available() || !mariadb.available()) {
        std::printf("round trips to a server: skipped (%s)\n",
                    qPrintable(postgresql.skip_reason()));
        return 0;
    }
    const QString sqlite = odbc.make_database("rounds.db");
    const auto rounds = bench_support::fill_round_database(sqlite);
    testsupport::TempOdbc::run_sql(sqlite, "update encryp set language = 2");
    bench_support::copy_rounds_to_server(sqlite, postgresql.connection_string(),
                                         POSTGRESQL_SCHEMA_SQL);
    bench_support::copy_rounds_to_server(sqlite, mariadb.connection_string(), MARIADB_SCHEMA_SQL);

    // Statements logged for the database measured only.
    run_admin(postgresql,
              {"alter database " + postgresql.database() + " set log_statement = 'all'"});
    const QString maria_log = servers + "/maria-tee/general.log";
    run_admin(mariadb, {"set global general_log_file = '" + maria_log + "'",
                        "set global log_output = 'FILE'", "set global general_log = 1"});

    QTemporaryDir proxy_folder("/tmp/bench-proxy-XXXXXX");
    const QString key = rounds.keys.value(rounds.keys.size() / 2);
    Mode direct = mode_with_database("PostgreSQL", postgresql);
    Mode slow = mode_with_database("PostgreSQL via proxy", postgresql,
                                   {{"Servername", proxy_folder.path()}});
    Mode maria = mode_with_database("MariaDB", mariadb);
    Mode file = make_mode("SQLite", QString("Driver=SQLite3\nDatabase=%1\nTimeout=2000\n"
                                            "NoCreat=1\n")
                                        .arg(sqlite));
    const QString pg_socket = "/.s.PGSQL.5432";
    slow.env.insert("BENCH_PROXY_LISTEN", proxy_folder.path() + pg_socket);
    slow.env.insert("BENCH_PROXY_SERVER", servers + "/pg" + pg_socket);
    for (Mode* m : {&direct, &slow})
        m->env.insert("BENCH_LOG_SERVER", "postgresql"),
            m->env.insert("BENCH_LOG_FILE", servers + "/pg/server.log");
    maria.env.insert("BENCH_LOG_SERVER", "mariadb");
    maria.env.insert("BENCH_LOG_FILE", maria_log);
    for (Mode* m : {&direct, &slow, &maria, &file})
        m->env.insert("BENCH_ROUND_KEY", key);

    // Once each first: caches warm, and the figures of a run that counts.
    const RunFigures pg_counts = run_actions(direct);
    const RunFigures maria_counts = run_actions(maria);
    if (qEnvironmentVariableIsSet("BENCH_COUNTS_ONLY")) { // while working on the statements
        for (const Action& action : actions)
            std::printf("%-22s: PostgreSQL %lld, MariaDB %lld (goal %d)\n", action.name,
                        pg_counts.statements.value(action.name),
                        maria_counts.statements.value(action.name), action.goal);
        run_admin(mariadb, {"set global general_log = 0"});
        return 0;
    }
    run_actions(slow);
    run_actions(file);
    std::vector<RunFigures> direct_runs, slow_runs, file_runs;
    for (int run = 0; run < bench::runs; ++run) {
        direct_runs.push_back(run_actions(direct));
        slow_runs.push_back(run_actions(slow));
        file_runs.push_back(run_actions(file));
    }
    run_admin(mariadb, {"set global general_log = 0"});

    std::printf("TeeSync on a server, %d detailed rounds: each action's statements (from the "
                "server's log) and its wall time, in a program of its own each run; via the "
                "proxy every exchange waits %d ms:\n",
                int(rounds.keys.size()), k_delay_ms);
    int missed = 0;
    for (const Action& action : actions) {
        std::printf("%s:\n", action.name);
        const auto times = [&](const std::vector<RunFigures>& runs) {
            bench::Times t;
            for (const RunFigures& r : runs)
                t.ms.push_back(r.ms.value(action.name));
            return t;
        };
        print_statements("PostgreSQL", pg_counts.statements.value(action.name), action.goal);
        print_statements("MariaDB", maria_counts.statements.value(action.name), action.goal);
        missed += action.goal > 0 && (pg_counts.statements.value(action.name) > action.goal ||
                                      maria_counts.statements.value(action.name) > action.goal);
        // A later run may find its work tables written already, as the
        // first run left them.
        QList<long long> others;
        for (const RunFigures& r : direct_runs)
            if (r.statements.value(action.name) != pg_counts.statements.value(action.name) &&
                !others.contains(r.statements.value(action.name)))
                others << r.statements.value(action.name);
        for (long long other : others)
            std::printf("  (a later run on PostgreSQL: %lld statements)\n", other);
        bench::print_side("PostgreSQL direct", times(direct_runs), 0, " wall");
        bench::print_side("PostgreSQL via proxy", times(slow_runs), 0, " wall");
        std::printf("  %-22s: %lld\n", "exchanges via proxy",
                    slow_runs.front().exchanges.value(action.name));
        bench::print_side("SQLite", times(file_runs), 0, " wall");
    }
    std::printf("statement goals: %s\n", missed == 0 ? "all MET" : "some MISSED");
    return 0;
}
