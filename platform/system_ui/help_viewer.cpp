/*
 * Keeps one help window for the program. The QPointer turns null when WA_DeleteOnClose deletes the
 * closed window, so the next show builds a fresh one.
 */
#include "platform/system_ui/help_viewer.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace sys::help {

namespace {
QPointer<QTextBrowser> browser;
}

QTextBrowser* show(const QString& file, const QString& topic) {
    if (!browser) {
        browser = new QTextBrowser;
        browser->setAttribute(Qt::WA_DeleteOnClose);
        browser->setObjectName("help_window");
        browser->setOpenExternalLinks(true);
        browser->resize(640, 520);
    }
    browser->setWindowTitle("Help");
    QFileInfo info(file);
    if (info.isFile()) {
        QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        // A fragment on a local file URL makes the browser scroll to that anchor.
        if (!topic.isEmpty())
            url.setFragment(topic);
        browser->setSource(url);
    } else {
        // The name is escaped so that its characters show as text in the note.
        browser->setHtml(QString("<p>The help file <b>%1</b> could not be found.</p>")
                             .arg(file.toHtmlEscaped()));
    }
    browser->show();
    browser->raise();
    browser->activateWindow();
    return browser;
}

QTextBrowser* window() {
    return browser;
}

} // namespace sys::help
