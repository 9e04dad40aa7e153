#pragma once
// Shared by the statistics tests: a fresh TeeSync database with Connection1
// open, the dialog seam in test mode, reports recorded instead of shown, and
// helpers that store courses, partners and rounds.
#include "desktop/app/MainForm.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/f_carte.h"
#include "desktop/statistics/f_date_range.h"
#include "desktop/statistics/f_sticks.h"
#include "platform/report/page_view.h"
#include "platform/report/report_viewer.h"
#include "platform/report/report_window.h"
#include "teesync_session.h"
#include "tests/platform/report_bridge.h"
#include "tests/support/wait_limit.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <array>

namespace stat_fixture {

using teesync_session::count;
using teesync_session::rows;

// The shared database, reports recorded, the statistics windows unloaded at
// the end of each test.
class StatDatabase {
public:
    void start() {
        report::seam::set_recording(true);
        report::seam::clear();
        session_.start();
    }
    void stop() {
        for (DateRangeForm* f : {&f_date_range(), &f_date_range_en()})
            if (f->is_loaded())
                f->unload();
        for (SticksForm* f : {&f_sticks(), &f_sticks_en()})
            if (f->is_loaded())
                f->unload();
        for (ScorecardForm* f : {&f_carte(), &f_carte_en()})
            if (f->is_loaded())
                f->unload();
        session_.stop();
        report::seam::clear();
    }
    QString database() const { return session_.database(); }

private:
    teesync_session::TeeSyncSession session_;
};

inline data::Connection& db() {
    return teesync_session::connection();
}

// A course and tee: qix_fields and field_info rows, yards 100 + h, handicap
// h, par 3 + h % 3.
inline QString add_course(const QString& name, int tee, const QString& colour = "BLEU",
                          const QString& rating = "70.5", const QString& slope = "125") {
    const QString code = name.trimmed().toUpper() + "-" + QString::number(tee);
    db().execute("insert into qix_fields (CODE, course_name, name_tee_key, rating, slope, "
                 "tee_colour) values (?, ?, ?, ?, ?, ?)",
                 {code, name, name.trimmed() + "-" + QString::number(tee), rating, slope, colour});
    // field_info by position: code, yards 1-18, handicaps 19-36, 37 unused,
    // pars 38-55.
    QVariantList values{code};
    for (int h = 1; h <= 18; ++h)
        values << 100 + h;
    for (int h = 1; h <= 18; ++h)
        values << h;
    values << QVariant();
    for (int h = 1; h <= 18; ++h)
        values << 3 + h % 3;
    // MariaDB takes a value for every column: its key, numbered by the server.
    if (db().server().is_mariadb())
        values << QVariant();
    db().execute("insert into field_info values (" + QString("?,").repeated(values.size() - 1) +
                     "?)",
                 values);
    return code;
}

inline void add_partner(const QString& last, const QString& first, int code) {
    db().execute("insert into partners (NAME, SURNAME, code) values (?, ?, ?)",
                 {last, first, code});
}

struct Round {
    QString key{};
    QString course_code{};
    QString course_name = "Pine";
    int weather = 0;
    QString partners{};
    bool completed = true;
    std::array<int, 12> costs{};
};

inline void add_round(const Round& r) {
    db().execute("insert into games (date, course_name, CODEF, hole_long_count_18) "
                 "values (?, ?, ?, ?)",
                 {r.key, r.course_name, r.course_code, r.completed ? 4 : 0});
    db().execute("insert into games2 (date, conditionM, PARTNERS, FC) values (?, ?, ?, ?)",
                 {r.key, r.weather, r.partners, r.course_code});
    QVariantList values{r.key};
    for (int c : r.costs)
        values << c;
    db().execute("insert into cost (date,fg,cm,vt,ft,ba,tee,tex,nrt,lg,bs,ln,au) "
                 "values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                 values);
}

// A detailed shot of a stored round: club slot, type (1 long, 2 approach,
// 3 putt), distances before and after, fairway value.
inline void add_shot(const QString& key, int hole, int slot, int type, int before, int after,
                     int fairway = 1) {
    // "before" is a word of the server's own on some servers.
    db().execute("insert into Stat_rounds (date, hole, " +
                     db().server().quote_identifier("before") +
                     ", after, unit, stickval, fairval, shot_type_value) values (?, ?, ?, ?, "
                     "'Verges', ?, ?, ?)",
                 {key, hole, before, after, slot, fairway, type});
}

// The main window's statistics command, as the golfer chooses it.
inline DateRangeForm* open_selection(bool french, MainForm::Statistic which) {
    Main_module::lang_fr = french;
    switch (which) {
    case MainForm::Statistic::Clubs:
        main_form().mnStabat_Click();
        break;
    case MainForm::Statistic::Rounds:
        main_form().mnstatr_Click();
        break;
    case MainForm::Statistic::Costs:
        main_form().mncouts_Click();
        break;
    case MainForm::Statistic::Putts:
        main_form().mnStatcr_Click();
        break;
    }
    DateRangeForm* form = current_date_range();
    return form && form->is_loaded() ? form : nullptr;
}

inline QStringList items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

inline QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The text of a recorded report saved as PDF, as pdftotext reads it back
// (with KEEP_REPORT_PDF set, the PDF is also copied to that path + name).
inline QString pdf_text(const report::seam::OpenedReport& r, const QString& name) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    report::ReportWindow window(r.window_title, r.html,
                                !report::ReportViewer::english_layout(r.report_file_name), 0);
    if (!window.write_pdf(pdf))
        return {};
    if (qEnvironmentVariableIsSet("KEEP_REPORT_PDF")) {
        const QString kept = qEnvironmentVariable("KEEP_REPORT_PDF") + name + ".pdf";
        QFile::remove(kept);
        QFile::copy(pdf, kept);
    }
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished(testsupport::wait_limit_ms);
    return QString::fromUtf8(text.readAllStandardOutput());
}

// The first table of columns columns on the page a report's view shows, as
// a screen reader finds it on the bus (nullptr: none).
inline QAccessibleTableInterface* report_table(QWidget* view, int columns) {
    QList<QAccessibleInterface*> nodes{QAccessible::queryAccessibleInterface(view)};
    while (!nodes.isEmpty()) {
        QAccessibleInterface* node = nodes.takeFirst();
        if (node->tableInterface() && node->tableInterface()->columnCount() == columns)
            return node->tableInterface();
        for (int i = 0; i < node->childCount(); ++i)
            nodes << node->child(i);
    }
    return nullptr;
}

// A report window's tables as screen readers get them through Qt's bridge,
// every page shown in turn: the faults found (report_bridge::header_faults)
// and, over the tables whose first column names their rows, the rows and
// how many of them the bridge gives a header.
struct BridgeWalk {
    QStringList faults;
    int named_rows = 0;
    int headed_rows = 0;
};

inline BridgeWalk walk_report_tables(report::ReportWindow& window) {
    BridgeWalk walk;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, testsupport::wait_limit_ms)) {
        walk.faults << "the window is not shown";
        return walk;
    }
    const bool walked =
        report_bridge::each_table(window.view, [&](QAccessibleInterface* node, int page) {
            QAccessibleTableInterface* table = node->tableInterface();
            const QString where =
                QString("page %1, table of %2 columns: ").arg(page + 1).arg(table->columnCount());
            for (const QString& fault : report_bridge::header_faults(table))
                walk.faults << where + fault;
            if (!report_bridge::names_rows(table))
                return;
            for (int r = 0; r < table->rowCount(); ++r) {
                ++walk.named_rows;
                walk.headed_rows += report_bridge::row_header(table, r) ? 1 : 0;
            }
        });
    if (!walked)
        walk.faults << "a page does not come under the middle of the view";
    return walk;
}

// The same for the window of a report the viewer opened.
inline BridgeWalk walk_report_tables(const report::seam::OpenedReport& r) {
    report::ReportWindow window(r.window_title, r.html,
                                !report::ReportViewer::english_layout(r.report_file_name),
                                r.page_zoom);
    return walk_report_tables(window);
}

} // namespace stat_fixture
