#pragma once
#include <QString>
#include <functional>
#include <initializer_list>

namespace data {
class Recordset;
}
namespace report {
class ReportViewer;
}

// What every statistic started from the selection window shares: the
// progress bar, the report settings, and what happens when it fails.
namespace statistic_run {

// Runs a statistic. When it raises, the error is shown (at the launch), the
// progress bar is hidden, the recordsets it used are closed with their
// designed command texts back, the reports of the selection window are
// closed, and the selection window stays open. False when it failed.
bool run(const std::function<void()>& statistic, std::initializer_list<data::Recordset*> used);

// The progress bar Status of the selection window in use (nothing happens
// without one). The value never passes the bar's maximum. The bar takes every
// value at once but is painted only when shown (empty), at its first value
// and then a few times a second.
void show_progress();
void set_progress(int value);
void hide_progress();

// The program's folder, "/", the layout and ".rpt" (French) or "_en.rpt".
QString report_file_name(const QString& layout, bool french);

// Sets the report viewer's title "Teebook International Inc.", its file name
// for the layout in the interface language, the window state 2 (maximised)
// or, when page_zoom is given, that zoom; then Action 1 opens the report.
void show_report(report::ReportViewer& viewer, const QString& layout, int page_zoom = 0);

} // namespace statistic_run
