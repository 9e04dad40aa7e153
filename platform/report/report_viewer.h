#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace data {
class Connection;
}

namespace report {

class ReportWindow;

// The report viewer control that a window hosts (not visible itself). Its
// owner sets the window title, the layout file, the window state or the page
// zoom, then Action 1, which opens a report window on the layout rendered
// from the work tables (platform/report/report_layout.h). The layout's
// language is its file name's: "..._en.rpt" is English, any other French.
//
//   viewer.setWindowTitle("Teebook International Inc.");
//   viewer.setReportFileName(folder + "/r_cost3.rpt");
//   viewer.setWindowState(2);   // 0 normal, 1 minimised, 2 maximised
//   viewer.setPageZoom(75);     // percent; 0 or 100 shows the page as it is
//   viewer.setAction(1);        // opens the report window
//
// A missing, empty or broken layout, or one whose body shows no word once
// rendered, shows a message (in the layout's language) and opens nothing. The report window is
// shown modally: Action returns when the golfer closes it. Under report::seam::set_recording(true)
// (tests) nothing is shown: the layout is rendered and every Action 1 is recorded instead.
class ReportViewer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString WindowTitle READ windowTitle WRITE setWindowTitle)
    Q_PROPERTY(QString ReportFileName READ reportFileName WRITE setReportFileName)
    Q_PROPERTY(int WindowState READ windowState WRITE setWindowState)
    Q_PROPERTY(int PageZoom READ pageZoom WRITE setPageZoom)
    Q_PROPERTY(int Action READ action WRITE setAction)
public:
    // The connection the layouts read; set once by the program (and tests).
    static void set_connection(data::Connection* connection);
    static data::Connection* connection();

    explicit ReportViewer(QObject* parent = nullptr);
    ~ReportViewer() override;

    QString windowTitle() const { return window_title_; }
    void setWindowTitle(const QString& title) { window_title_ = title; }
    QString reportFileName() const { return report_file_name_; }
    void setReportFileName(const QString& path) { report_file_name_ = path; }
    int windowState() const { return window_state_; }
    void setWindowState(int state) { window_state_ = state; }
    int pageZoom() const { return page_zoom_; }
    void setPageZoom(int percent) { page_zoom_ = percent; }
    int action() const { return action_; }
    // 1 opens the report window; other values are kept and do nothing.
    void setAction(int action);

    // A named text the layout shows with {{text NAME}}; kept for every
    // following Action 1 until it is set again.
    void set_text(const QString& name, const QString& text) { texts_.insert(name, text); }

    // Whether the last Action 1 opened its report (false after a message).
    bool opened() const { return opened_; }
    // Closes the report window this viewer opened, if it is still open.
    void close_report();

    // True when the file name names an English layout ("_en.rpt").
    static bool english_layout(const QString& file_name);

private:
    void open_report();

    QString window_title_;
    QString report_file_name_;
    int window_state_ = 0;
    int page_zoom_ = 0;
    int action_ = 0;
    QHash<QString, QString> texts_;
    bool opened_ = false;
    QPointer<ReportWindow> window_;
};

// The test side: record the reports instead of showing them.
namespace seam {

struct OpenedReport {
    QString window_title;
    QString report_file_name;
    int window_state = 0;
    int page_zoom = 0;
    QString html;  // the rendered layout ("" when it failed)
    QString error; // the message shown when it failed
};

void set_recording(bool on);
bool recording();
QList<OpenedReport> opened(); // every Action 1 while recording, in order
void clear();

} // namespace seam

} // namespace report
