// The peak resident memory of Teebook_International on 1,000 and on 10,000
// detailed rounds, through what a golfer does with them: start-up, the round
// list shown and closed, then each statistic over every round with its report
// shown (every page painted as the window shows it) and saved as PDF. TeeSync
// is an entry made by hand, without the SQLite driver's StepAPI line. Each
// size runs in a new process (this program, started again as the "child"),
// whose peak is read after each step, once as it is and once with the
// accessibility bridge of a desktop on (every accessibility event's object
// made, as a screen reader asks for it); beside it, the peak of a process
// that only reads every row of the four round tables with a bound-column
// fetch. Goals: the program's peak at most 200 MB at both sizes; the memory
// the round list and the round statistics take given back when they close:
// resident memory after each within 25 MB of before it opened.
#include "bench/support/raw_fetch.h"
#include "bench/support/rounds_source.h"
#include "bench/support/timing.h"
#include "desktop/app/MainForm.h"
#include "desktop/app/start_up.h"
#include "desktop/rounds/f_games.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/f_date_range.h"
#include "platform/report/report_pages.h"
#include "platform/report/report_viewer.h"
#include "platform/report/report_window.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const char* const k_child = "--child";
const char* const k_fetch_child = "--fetch-child";
const char* const k_accessible = "--accessible";

// The resident memory now, in KB.
long resident_kb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

void print_resident(const char* step) {
    std::printf("resident|%s|%ld\n", step, resident_kb());
    std::fflush(stdout);
}

// What a desktop's accessibility bridge does with each event: it asks for
// the object the event is about.
void bridge_update(QAccessibleEvent* event) {
    (void)event->accessibleInterface();
}

void print_peak(const char* step) {
    std::printf("%s|%ld\n", step, bench::peak_kb());
    std::fflush(stdout);
}

void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The golfer reads the report and keeps it: every page painted as the window
// shows it, then the report saved as PDF. Returns the number of pages.
int read_and_save(const report::ReportWindow& window) {
    const report::ReportPages& pages = window.pages();
    QImage page(pages.area().toSize(), QImage::Format_RGB32);
    for (int i = 0; i < pages.page_count(); ++i) {
        page.fill(Qt::white);
        QPainter painter(&page);
        pages.paint_page(painter, i);
    }
    QTemporaryDir folder;
    if (!window.write_pdf(folder.filePath("report.pdf")))
        qFatal("the report was not saved as PDF");
    return pages.page_count();
}

// The report windows open now.
QList<report::ReportWindow*> open_reports() {
    QList<report::ReportWindow*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<report::ReportWindow*>(w); window && window->isVisible())
            windows << window;
    return windows;
}

// One statistic over every round, its report shown, read and saved, then
// everything closed.
void run_statistic(MainForm::Statistic which) {
    MainForm& main = main_form();
    QPushButton* DateRangeForm::*launch = nullptr;
    switch (which) {
    case MainForm::Statistic::Clubs:
        main.mnStabat_Click();
        launch = &DateRangeForm::Command1;
        break;
    case MainForm::Statistic::Rounds:
        main.mnstatr_Click();
        launch = &DateRangeForm::Command2;
        break;
    case MainForm::Statistic::Costs:
        main.mncouts_Click();
        launch = &DateRangeForm::Command3;
        break;
    case MainForm::Statistic::Putts:
        main.mnStatcr_Click();
        launch = &DateRangeForm::OKButton;
        break;
    }
    DateRangeForm* form = current_date_range();
    if (!form || !form->is_loaded())
        qFatal("the statistics window did not open");
    form->List1->setCurrentRow(0);
    form->List2->setCurrentRow(form->List2->count() - 1);
    (form->*launch)->click();
    settle();
    const QList<report::ReportWindow*> reports = open_reports();
    if (reports.size() != 1)
        qFatal("the statistic opened %d reports instead of one", int(reports.size()));
    std::fprintf(stderr, "report of %d pages\n", read_and_save(*reports.first()));
    for (report::ReportViewer* viewer : {form->cr1, form->cr2, form->cr3})
        viewer->close_report();
    form->closeForm();
    settle();
}

// The child: the program on TeeSync, step by step.
int run_child(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Teebook_International");
    if (argc > 2 && qstrcmp(argv[2], k_accessible) == 0) {
        QAccessible::installUpdateHandler(bridge_update);
        QAccessible::setActive(true);
    }
    ui::seam::set_test_mode(true);
    if (!Main_module::Main())
        return 1;
    settle();
    print_peak("start-up");
    Main_module::lang_fr = false;
    print_resident("before the round list");
    main_form().mnOPenr_Click();
    settle();
    if (RoundListForm* list = current_round_list())
        list->Command1[2]->click();
    settle();
    print_resident("after the round list");
    print_peak("round list");
    const std::pair<const char*, MainForm::Statistic> statistics[] = {
        {"clubs and its report", MainForm::Statistic::Clubs},
        {"putts and its report", MainForm::Statistic::Putts},
        {"rounds and its report", MainForm::Statistic::Rounds},
        {"costs and its report", MainForm::Statistic::Costs}};
    for (const auto& [step, which] : statistics) {
        if (which == MainForm::Statistic::Rounds)
            print_resident("before the round statistics");
        run_statistic(which);
        if (which == MainForm::Statistic::Rounds)
            print_resident("after the round statistics");
        print_peak(step);
    }
    for (const QString& message : ui::seam::shown())
        std::fprintf(stderr, "shown: %s\n", qPrintable(message));
    return 0;
}

// The plain way: every row of the round tables read with a bound fetch.
int run_fetch_child(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    data::Connection conn("DSN=TeeSync;");
    conn.open();
    for (const char* table : {"games", "games2", "cost", "Stat_rounds"})
        bench::raw_fetch(conn, QByteArray("select * from ") + table);
    print_peak("bound fetch");
    return 0;
}

struct ChildFigures {
    QList<std::pair<QString, long>> peaks;    // each step's peak in KB
    QList<std::pair<QString, long>> resident; // resident memory at points between steps
};

// TeeSync as a golfer or another tool may write it by hand: no StepAPI line.
QString hand_written_entry(const testsupport::TeeSyncDatabase& odbc) {
    const QString path = odbc.path("hand-written-odbc.ini");
    QFile::remove(path);
    testsupport::append_file(
        path, QString("[TeeSync]\nDriver=SQLite3\nDatabase=%1\n").arg(odbc.database()));
    return path;
}

// The steps of one child and their figures.
ChildFigures run(const testsupport::TeeSyncDatabase& odbc, QStringList arguments) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ODBCSYSINI", odbc.folder());
    env.insert("ODBCINI", hand_written_entry(odbc));
    if (arguments.contains(k_accessible))
        env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        qFatal("the child failed: %s", child.readAllStandardError().constData());
    std::fputs(child.readAllStandardError().constData(), stderr);
    ChildFigures figures;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split('|');
        if (parts.size() == 2)
            figures.peaks.append({QString::fromUtf8(parts[0]), parts[1].toLong()});
        else if (parts.size() == 3 && parts[0] == "resident")
            figures.resident.append({QString::fromUtf8(parts[1]), parts[2].toLong()});
    }
    return figures;
}

// The program's peak, and at 10,000 rounds the memory given back after the
// round list and the round statistics.
void report_program(const ChildFigures& figures, int round_count) {
    long peak = 0;
    for (const auto& [step, kb] : figures.peaks) {
        std::printf("  %-28s: %8.1f MB\n", qPrintable(step), kb / 1024.0);
        peak = std::max(peak, kb);
    }
    bench::print_goal("program's peak", peak / 1024.0, 200, " MB");
    const auto& at = figures.resident;
    for (qsizetype i = 0; i + 1 < at.size(); i += 2) {
        std::printf("  resident %-19s: %8.1f MB, %s: %.1f MB\n", qPrintable(at[i].first),
                    at[i].second / 1024.0, qPrintable(at[i + 1].first), at[i + 1].second / 1024.0);
        const double kept = (at[i + 1].second - at[i].second) / 1024.0;
        if (round_count == bench_support::round_counts[1])
            bench::print_goal("kept after it closed", kept, 25, " MB");
        else
            std::printf("  %-22s: %.1f MB\n", "kept after it closed", kept);
    }
}

void measure(int round_count) {
    const bench::RoundsDatabase source(round_count);
    const auto& made = source.rounds;
    testsupport::TempOdbc::run_sql(source.db.database(), "update encryp set language = 2");
    std::printf("peak resident memory, %d rounds (%lld shots), after each step:\n", round_count,
                made.shots);
    for (const auto& [step, kb] : run(source.db, {k_fetch_child}).peaks)
        std::printf("  %-28s: %8.1f MB\n", qPrintable(step), kb / 1024.0);
    std::printf(" the program:\n");
    report_program(run(source.db, {k_child}), round_count);
    std::printf(" the program with the accessibility bridge on:\n");
    report_program(run(source.db, {k_child, k_accessible}), round_count);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], k_child) == 0)
        return run_child(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], k_fetch_child) == 0)
        return run_fetch_child(argc, argv);
    QCoreApplication app(argc, argv);
    for (int rounds : bench_support::round_counts)
        measure(rounds);
    return 0;
}
