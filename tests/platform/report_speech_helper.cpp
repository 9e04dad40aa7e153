// The program a screen reader listens to in test_report_speech: a report
// window on the HTML of a file, in English or French ("fr"). Once shown it
// writes "ready" and its number of pages; then its view takes the keys named
// on its input, one a line ("Page_Down", "Page_Up", "Home", "End"), and it
// writes each key back with the page shown after it (1 the first). It ends
// when its input ends.
#include "platform/report/page_view.h"
#include "platform/report/report_pages.h"
#include "platform/report/report_window.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace {

void press(QWidget* widget, Qt::Key key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &up);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const bool french = qstrcmp(argv[2], "fr") == 0;
    report::ReportWindow window("Teebook International Inc.", QString::fromUtf8(file.readAll()),
                                french, 0);
    window.show();
    window.activateWindow();
    std::printf("ready %d\n", window.pages().page_count());
    std::fflush(stdout);

    const QHash<QString, Qt::Key> keys{{"Page_Down", Qt::Key_PageDown},
                                       {"Page_Up", Qt::Key_PageUp},
                                       {"Home", Qt::Key_Home},
                                       {"End", Qt::Key_End}};
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64];
        const ssize_t read = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (read <= 0) {
            app.quit();
            return;
        }
        line[read] = 0;
        for (const QString& name : QString::fromLatin1(line).split('\n', Qt::SkipEmptyParts)) {
            if (keys.contains(name.trimmed()))
                press(window.view, keys.value(name.trimmed()));
            std::printf("%s %d\n", qPrintable(name.trimmed()), window.view->current_page() + 1);
            std::fflush(stdout);
        }
    });
    return app.exec();
}
