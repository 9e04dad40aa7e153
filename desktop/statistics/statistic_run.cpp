#include "desktop/statistics/statistic_run.h"

#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "desktop/shell/run_guarded.h"
#include "desktop/statistics/f_date_range.h"
#include "platform/report/report_viewer.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <algorithm>

namespace statistic_run {

bool run(const std::function<void()>& statistic, std::initializer_list<data::Recordset*> used) {
    return run_guarded([&] {
        try {
            statistic();
        } catch (...) {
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
            throw;
        }
    });
}

void show_progress() {
    if (DateRangeForm* form = current_date_range())
        form->Status->setVisible(true);
}

void set_progress(int value) {
    if (DateRangeForm* form = current_date_range())
        form->Status->setValue(std::clamp(value, form->Status->minimum(), form->Status->maximum()));
}

void hide_progress() {
    if (DateRangeForm* form = current_date_range())
        form->Status->setVisible(false);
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
