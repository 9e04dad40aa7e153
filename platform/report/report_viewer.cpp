/*
 * Opens report windows for the viewer control. setAction(1) renders the layout file with the
 * process-wide connection and shows any failure in a message box; otherwise it opens a modal
 * ReportWindow. The recorder, a function-local static shared by every viewer, stores each Action 1
 * while recording is on, and then no window is created.
 */
#include "platform/report/report_viewer.h"

#include "platform/data/data_error.h"
#include "platform/report/html_scan.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_window.h"
#include "platform/ui/dialogs.h"

#include <QFile>
#include <QWidget>

namespace report {
namespace {

// Shared by every viewer; set through set_connection(). While it is null, each render fails with
// the "no database" message.
data::Connection* shared_connection = nullptr;

struct Recorder {
    bool on = false;
    QList<seam::OpenedReport> opened;
};

Recorder& recorder() {
    static Recorder r;
    return r;
}

// The layout rendered, or the message that tells why it cannot be.
struct Rendered {
    QString html;
    QString error;
};

// Checks, in this order, for a missing path or file, an unreadable file, blank content and no
// connection, then renders. Layout and data errors are caught and turned into the localized
// "broken" message with the exception's text. The file is read as UTF-8.
Rendered render_file(const QString& path, bool french, const QHash<QString, QString>& texts) {
    QFile file(path);
    if (path.isEmpty() || !file.exists())
        return {{},
                (french ? QStringLiteral("Teebook ne trouve pas le rapport : ")
                        : QStringLiteral("Teebook cannot find the report layout: ")) +
                    path};
    if (!file.open(QIODevice::ReadOnly))
        return {{},
                (french ? QStringLiteral("Teebook ne peut pas lire le rapport : ")
                        : QStringLiteral("Teebook cannot read the report layout: ")) +
                    path + QStringLiteral("\n") + file.errorString()};
    const QString layout = QString::fromUtf8(file.readAll());
    const Rendered empty{{},
                         (french ? QStringLiteral("Le rapport %1 est vide.")
                                 : QStringLiteral("The report layout %1 is empty."))
                             .arg(path)};
    if (layout.trimmed().isEmpty())
        return empty;
    const QString broken = french ? QStringLiteral("Le rapport %1 est invalide : %2")
                                  : QStringLiteral("The report layout %1 is broken: %2");
    if (!shared_connection)
        return {{}, broken.arg(path, QStringLiteral("no database"))};
    try {
        const QString html = render_layout(layout, *shared_connection, texts);
        // A body that shows no word is as empty as an empty file.
        if (!html::shows_text(html))
            return empty;
        return {html, {}};
    } catch (const LayoutError& e) {
        return {{}, broken.arg(path, e.message())};
    } catch (const data::DataError& e) {
        return {{}, broken.arg(path, e.description())};
    }
}

} // namespace

void ReportViewer::set_connection(data::Connection* connection) {
    shared_connection = connection;
}

data::Connection* ReportViewer::connection() {
    return shared_connection;
}

ReportViewer::ReportViewer(QObject* parent) : QObject(parent) {}

ReportViewer::~ReportViewer() {
    // The destructor closes the window, so no window opened by this viewer stays open after the
    // viewer is gone.
    close_report();
}

bool ReportViewer::english_layout(const QString& file_name) {
    return file_name.endsWith(QLatin1String("_en.rpt"), Qt::CaseInsensitive);
}

void ReportViewer::setAction(int action) {
    action_ = action;
    if (action == 1)
        open_report();
}

void ReportViewer::close_report() {
    if (window_) {
        window_->close();
        // The window is deleted later from the event loop, and the QPointer is cleared at once, so
        // later calls see no window.
        window_->deleteLater();
        window_.clear();
    }
}

void ReportViewer::open_report() {
    opened_ = false;
    close_report();
    // Any name not ending in _en.rpt, in any case, counts as French, an empty name included.
    const bool french = !english_layout(report_file_name_);
    const Rendered r = render_file(report_file_name_, french, texts_);
    // The attempt is recorded before any message is shown, failures included, with empty html and
    // the error text.
    if (recorder().on)
        recorder().opened.append(
            {window_title_, report_file_name_, window_state_, page_zoom_, r.html, r.error});
    if (!r.error.isEmpty()) {
        ui::message_box(r.error, ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    opened_ = true;
    if (recorder().on)
        return;
    // The window's parent is the owner widget's top-level window, or none when the viewer's parent
    // is not a widget.
    auto* owner = qobject_cast<QWidget*>(parent());
    window_ = new ReportWindow(window_title_, r.html, french, page_zoom_,
                               owner ? owner->window() : nullptr);
    // 2 maximises and 1 minimises; any other value keeps the normal state.
    if (window_state_ == 2)
        window_->setWindowState(Qt::WindowMaximized);
    else if (window_state_ == 1)
        window_->setWindowState(Qt::WindowMinimized);
    ui::show_modal(window_);
}

namespace seam {

void set_recording(bool on) {
    recorder().on = on;
}

bool recording() {
    return recorder().on;
}

QList<OpenedReport> opened() {
    return recorder().opened;
}

void clear() {
    recorder().opened.clear();
}

} // namespace seam

} // namespace report
