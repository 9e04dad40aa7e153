#include "tests/support/wait_limit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>

// What a screen reader speaks of a report window: Debian's orca and the
// report window (the program report_speech_helper) on a display (Xvfb) and
// buses (a private D-Bus session bus, the accessibility bus it starts) of
// the test's own. The screen reader speaks to no sound device: its speech is
// read back from its debug log. Skipped where orca, Xvfb or dbus-daemon is
// not installed. Every process started here, and every one they start, is
// ended at the end.
class TestReportSpeech : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QProcessEnvironment env_;
    QProcess xvfb_;
    QProcess bus_;
    QProcess orca_;
    QString log_;

    // Makes a process end with this one, whatever ends it.
    static void tie(QProcess& process) {
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    }

    // The first line the process writes ("" when it ends or the wait is
    // over first).
    static QString first_line(QProcess& process) {
        QElapsedTimer waited;
        waited.start();
        while (!process.canReadLine() && waited.elapsed() < testsupport::wait_limit_ms &&
               process.state() != QProcess::NotRunning)
            process.waitForReadyRead(1000);
        return QString::fromLocal8Bit(process.readLine()).trimmed();
    }

    QString log_text() const {
        QFile file(log_);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Waits until the screen reader's log, past from, holds text; false when
    // the wait is over first or the screen reader has ended.
    bool log_shows(const QString& text, qsizetype from) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < testsupport::wait_limit_ms &&
               orca_.state() != QProcess::NotRunning) {
            if (log_text().indexOf(text, from) >= 0)
                return true;
            QTest::qWait(100);
        }
        return log_text().indexOf(text, from) >= 0;
    }

    // The pages spoken in the log past from, in order ("Page 2 of 6").
    QStringList pages_spoken(qsizetype from) const {
        static const QRegularExpression speech(
            "SPEECH OUTPUT: '[^'\\n]*(Page \\d+ (of|de) \\d+)[^'\\n]*'");
        QStringList pages;
        auto it = speech.globalMatch(log_text().mid(from));
        while (it.hasNext())
            pages << it.next().captured(1);
        return pages;
    }

    static void stop(QProcess& process) {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(10000);
        }
    }

    // The processes left to this one (the bus's own, whose parent ended):
    // asked to end, then made to, and reaped.
    static void end_orphans() {
        const auto orphans = [] {
            QList<pid_t> found;
            const QString self = QString::number(::getpid());
            for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
                QFile stat("/proc/" + entry + "/stat");
                if (!stat.open(QIODevice::ReadOnly))
                    continue;
                // pid (name) state ppid ...: the name may hold blanks.
                const QString text = QString::fromLocal8Bit(stat.readAll());
                const QStringList after = text.mid(text.lastIndexOf(')') + 2).split(' ');
                if (after.size() > 1 && after.at(1) == self)
                    found << entry.toInt();
            }
            return found;
        };
        QElapsedTimer waited;
        waited.start();
        for (int round = 0; !orphans().isEmpty() && waited.elapsed() < 30000; ++round) {
            for (pid_t pid : orphans()) {
                if (::waitpid(pid, nullptr, WNOHANG) == pid)
                    continue;
                ::kill(pid, round < 20 ? SIGTERM : SIGKILL);
            }
            QTest::qWait(100);
            for (pid_t pid : orphans())
                ::waitpid(pid, nullptr, WNOHANG);
        }
    }

private slots:
    void initTestCase() {
        for (const char* program : {"orca", "Xvfb", "dbus-daemon"})
            if (QStandardPaths::findExecutable(program).isEmpty())
                QSKIP(qPrintable(
                    QString("%1 is not installed (packages orca, xvfb, dbus)").arg(program)));
        QVERIFY(dir_.isValid());
        // What the buses start becomes this process's when they end: it ends
        // them.
        QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);

        // Nothing of the user's session: its display, buses and settings.
        env_ = QProcessEnvironment::systemEnvironment();
        for (const QString& variable : env_.keys())
            if (variable.startsWith("XDG_") || variable == "DISPLAY" ||
                variable == "WAYLAND_DISPLAY" || variable.startsWith("DBUS_") ||
                variable.startsWith("AT_SPI") || variable.startsWith("QT_"))
                env_.remove(variable);
        const QString home = dir_.filePath("home");
        for (const char* sub : {"run", "config", "data", "cache", "orca"})
            QVERIFY(QDir().mkpath(home + "/" + QString(sub)));
        QVERIFY(QFile::setPermissions(home + "/run", QFileDevice::ReadOwner |
                                                         QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner));
        env_.insert("HOME", home);
        env_.insert("XDG_RUNTIME_DIR", home + "/run");
        env_.insert("XDG_CONFIG_HOME", home + "/config");
        env_.insert("XDG_DATA_HOME", home + "/data");
        env_.insert("XDG_CACHE_HOME", home + "/cache");
        env_.insert("LANG", "C.UTF-8");
        env_.insert("LC_ALL", "C.UTF-8");

        xvfb_.setProcessEnvironment(env_);
        tie(xvfb_);
        xvfb_.start("Xvfb",
                    {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
        const QString display = first_line(xvfb_);
        QVERIFY2(!display.isEmpty(), xvfb_.readAllStandardError().constData());
        env_.insert("DISPLAY", ":" + display);

        bus_.setProcessEnvironment(env_);
        tie(bus_);
        bus_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        const QString address = first_line(bus_);
        QVERIFY2(!address.isEmpty(), bus_.readAllStandardError().constData());
        env_.insert("DBUS_SESSION_BUS_ADDRESS", address);

        // Speech on, with no speech server: each text spoken is written to
        // the log, and nothing sounds.
        QFile settings(home + "/orca/user-settings.conf");
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(R"({"general": {"enableSpeech": true, "speechServerFactory": "none",
            "enableBraille": false, "enableSound": false},
            "profiles": {"default": {"profile": ["Default", "default"],
            "pronunciations": {}, "keybindings": {}}},
            "pronunciations": {}, "keybindings": {}})");
        settings.close();
        // Its log is written line by line, for the test to read as it goes.
        QFile customizations(home + "/orca/orca-customizations.py");
        QVERIFY(customizations.open(QIODevice::WriteOnly));
        customizations.write("import orca.debug, orca.settings\n"
                             "orca.settings.speechFactoryModules = []\n"
                             "if orca.debug.debugFile:\n"
                             "    orca.debug.debugFile.flush()\n"
                             "    orca.debug.debugFile = open(orca.debug.debugFile.name, 'a', "
                             "buffering=1)\n");
        customizations.close();
        log_ = dir_.filePath("orca.log");
        orca_.setProcessEnvironment(env_);
        orca_.setProcessChannelMode(QProcess::MergedChannels);
        tie(orca_);
        // Orca runs once per user: one that another run of this suite (or
        // the user's own session) has running is waited for.
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            orca_.start("orca", {"-u", home + "/orca", "--debug-file", log_});
            if (log_shows("ORCA: Starting registry", 0))
                break;
            orca_.waitForFinished(10000);
            const QString said = QString::fromLocal8Bit(orca_.readAll());
            if (!said.contains("orca --replace"))
                QFAIL(qPrintable(said + log_text().right(3000)));
            if (waited.elapsed() > testsupport::wait_limit_ms)
                QSKIP("another screen reader of this user ran all along (orca runs once per "
                      "user)");
            QTest::qWait(500 + int(QRandomGenerator::global()->bounded(1500)));
        }
    }

    void cleanupTestCase() {
        stop(orca_);
        stop(bus_);
        stop(xvfb_);
        end_orphans();
    }

    // After Page Down, Page Up, End and Home the screen reader speaks the
    // page now shown, once; a key that leaves the page where it is makes it
    // say nothing of pages. It never gets a page change it cannot speak.
    void speaks_the_page_after_each_move_data() {
        QTest::addColumn<bool>("french");
        QTest::newRow("English") << false;
        QTest::newRow("French") << true;
    }
    void speaks_the_page_after_each_move() {
        QFETCH(bool, french);
        const QString html = dir_.filePath("lines.html");
        {
            QFile file(html);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QString lines;
            for (int i = 1; i <= 200; ++i)
                lines += QString("<p>Line %1</p>").arg(i);
            file.write(("<html><head><title>Lines</title></head><body>" + lines + "</body></html>")
                           .toUtf8());
        }
        const qsizetype start = log_text().size();
        QProcess window;
        QProcessEnvironment env = env_;
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        window.setProcessEnvironment(env);
        tie(window);
        window.start(SPEECH_HELPER, {html, french ? "fr" : "en"});
        const QString ready = first_line(window);
        QVERIFY2(ready.startsWith("ready "), window.readAllStandardError().constData());
        const int count = ready.mid(6).toInt();
        QVERIFY(count >= 4);
        const auto page = [&](int n) {
            return QString(french ? "Page %1 de %2" : "Page %1 of %2").arg(n).arg(count);
        };
        QStringList expected{page(1)};
        QVERIFY2(log_shows("SPEECH OUTPUT: '" + page(1), start),
                 qPrintable(pages_spoken(start).join(" | ")));

        int shown = 1;
        const QStringList keys{"Page_Down", "Page_Down", "Page_Down", "Page_Up", "Page_Up",
                               "Page_Up",   "End",       "End",       "Home",    "Home",
                               "Page_Down", "Page_Down", "Page_Down", "Home"};
        for (const QString& key : keys) {
            const qsizetype before = log_text().size();
            window.write((key + "\n").toLatin1());
            const QStringList answer = first_line(window).split(' ');
            QCOMPARE(answer.value(0), key);
            const int now = answer.value(1).toInt();
            if (key == "End")
                QCOMPARE(now, count);
            if (key == "Home")
                QCOMPARE(now, 1);
            if (now == shown)
                continue;
            shown = now;
            expected << page(now);
            QVERIFY2(log_shows("SPEECH OUTPUT: '" + page(now), before),
                     qPrintable(key + ": " + pages_spoken(start).join(" | ")));
        }
        QVERIFY(expected.contains(page(2)) && expected.contains(page(count)));
        window.closeWriteChannel();
        QVERIFY(window.waitForFinished(testsupport::wait_limit_ms));
        // Every page spoken once, in the order shown; the last Home came
        // after every other kind of move, so any of them spoken twice shows.
        QCOMPARE(pages_spoken(start).join(" | "), expected.join(" | "));
        QVERIFY2(!log_text().mid(start).contains("bad content sent to speak()"),
                 qPrintable(log_text().mid(start).right(3000)));
    }
};

QTEST_MAIN(TestReportSpeech)
#include "test_report_speech.moc"
