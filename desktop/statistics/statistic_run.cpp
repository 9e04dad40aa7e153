#include "desktop/statistics/statistic_run.h"

#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "desktop/shell/run_guarded.h"
#include "desktop/statistics/f_date_range.h"
#include "platform/data/data_access.h"
#include "platform/report/report_viewer.h"
#include "platform/system/clock.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <algorithm>

namespace statistic_run {

bool run(const std::function<void()>& statistic, std::initializer_list<data::Recordset*> used) {
    const auto undo = [&] {
        for (data::Recordset* rs : used) {
            teeBook_tools::close_quietly(*rs);
            const QString designed = DataEnvironment::designed_text(rs->name());
            if (!designed.isEmpty())
                rs->set_command_text(designed);
        }
        hide_progress();
        if (DateRangeForm* form = current_date_range())
            for (report::ReportViewer* viewer : {form->cr1, form->cr2, form->cr3})
                viewer->close_report();
    };
    return run_guarded(statistics_terms(), [&] {
        try {
            DataEnvironment1().connect_again_if_lost(data::Access::Read);
            statistic();
        } catch (const data::DataError& e) {
            undo();
            // The golfer asked to read a statistic, even where the failure
            // came while its work table was written.
            data::rethrow_as(e, data::Access::Read);
        } catch (...) {
            undo();
            throw;
        }
    });
}

namespace {

// The bar is painted when shown (empty), at its first value and then at most
// a few times a second: a value set in between only waits for the next paint
// (a synchronous repaint per value would cost more than the work it shows).
constexpr qint64 paint_interval_ms = 250;
qint64 last_paint_ms = 0;
bool first_value_due = false;

QProgressBar* status_bar() {
    DateRangeForm* form = current_date_range();
    return form ? form->Status : nullptr;
}

void paint_now(QProgressBar* bar) {
    bar->setUpdatesEnabled(true);
    bar->repaint();
    bar->setUpdatesEnabled(false);
    last_paint_ms = clock_seam::steady_ms();
}

} // namespace

void show_progress() {
    if (QProgressBar* bar = status_bar()) {
        bar->reset();
        bar->setVisible(true);
        paint_now(bar);
        first_value_due = true;
    }
}

void set_progress(int value) {
    QProgressBar* bar = status_bar();
    if (!bar)
        return;
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
    const qint64 now = clock_seam::steady_ms();
    if (first_value_due || now - last_paint_ms >= paint_interval_ms || now < last_paint_ms) {
        paint_now(bar);
        first_value_due = false;
    }
}

void hide_progress() {
    if (QProgressBar* bar = status_bar()) {
        bar->setUpdatesEnabled(true);
        bar->setVisible(false);
    }
}

QString report_file_name(const QString& layout, bool french) {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/") + layout +
           (french ? QStringLiteral(".rpt") : QStringLiteral("_en.rpt"));
}

void show_report(report::ReportViewer& viewer, const QString& layout, int page_zoom) {
    report::ReportViewer::set_connection(&DataEnvironment1().Connection1);
    if (page_zoom > 0)
        viewer.setPageZoom(page_zoom);
    else
        viewer.setWindowState(2);
    viewer.setWindowTitle(QStringLiteral("Teebook International Inc."));
    viewer.setReportFileName(report_file_name(layout, Main_module::lang_fr));
    viewer.setAction(1);
}

} // namespace statistic_run
