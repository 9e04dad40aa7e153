// The peak resident memory of Teebook_International on 1,000 and on 10,000
// detailed rounds, through what a golfer does with them: start-up, the round
// list shown and closed, then each statistic over every round with its report
// shown (every page painted as the window shows it) and saved as PDF. Each
// size runs in a new process (this program, started again as the
// "child"), whose peak is read after each step; beside it, the peak of a
// process that only reads every row of the four round tables with a
// bound-column fetch. Goal: the program's peak at most 200 MB at both sizes.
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
    ui::seam::set_test_mode(true);
    if (!Main_module::Main())
        return 1;
    settle();
    print_peak("start-up");
    Main_module::lang_fr = false;
    main_form().mnOPenr_Click();
    settle();
    if (RoundListForm* list = current_round_list())
        list->closeForm();
    print_peak("round list");
    const std::pair<const char*, MainForm::Statistic> statistics[] = {
        {"clubs and its report", MainForm::Statistic::Clubs},
        {"putts and its report", MainForm::Statistic::Putts},
        {"rounds and its report", MainForm::Statistic::Rounds},
        {"costs and its report", MainForm::Statistic::Costs}};
    for (const auto& [step, which] : statistics) {
        run_statistic(which);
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

// The steps of one child and their peaks in KB.
QList<std::pair<QString, long>> run(const testsupport::TempOdbc& odbc, const char* which) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ODBCSYSINI", odbc.folder());
    env.insert("ODBCINI", odbc.path("user-odbc.ini"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {which});
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        qFatal("the child failed: %s", child.readAllStandardError().constData());
    std::fputs(child.readAllStandardError().constData(), stderr);
    QList<std::pair<QString, long>> steps;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split('|');
        if (parts.size() == 2)
            steps.append({QString::fromUtf8(parts[0]), parts[1].toLong()});
    }
    return steps;
}

void measure(int round_count) {
    const bench::RoundsDatabase source(round_count);
    const auto& made = source.rounds;
    testsupport::TempOdbc::run_sql(source.db.database(), "update encryp set language = 2");
    std::printf("peak resident memory, %d rounds (%lld shots), after each step:\n", round_count,
                made.shots);
    for (const auto& [step, kb] : run(source.db, k_fetch_child))
        std::printf("  %-22s: %8.1f MB\n", qPrintable(step), kb / 1024.0);
    long peak = 0;
    for (const auto& [step, kb] : run(source.db, k_child)) {
        std::printf("  %-22s: %8.1f MB\n", qPrintable(step), kb / 1024.0);
        peak = std::max(peak, kb);
    }
    bench::print_goal("program's peak", peak / 1024.0, 200, " MB");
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
