/*
 * Tests the About box: which system-information program its button starts, depending on the
 * registry file handed to sys::registry::set_file, the English message when none can be started,
 * how GetKeyValue reads text and dword values, and the box's fixed size. Each row writes
 * registry.ini and any tool into the shared temporary folder, so the registry can point at paths
 * inside it. init puts the dialog seam in test mode, so messages are recorded rather than shown.
 * cleanup clears the registry file so that no later test reads it.
 */
#include "desktop/app/f_about.h"
#include "platform/system/registry.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"
#include "tests/support/wait_limit.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The About box: the system-information tool found through the registry
// stand-in, and the box's fixed size.
class TestAbout : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // A registry file of the given lines; returns its path.
    QString registry(const QString& lines) {
        // The same file for every row; Truncate replaces the previous row's values.
        const QString path = dir.filePath("registry.ini");
        QFile f(path);
        // qFatal rather than QVERIFY, because QVERIFY returns from the function and this helper
        // returns a value.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the registry file");
        f.write(lines.toUtf8());
        return path;
    }

    // A program that leaves a mark beside itself when it runs.
    QString tool(const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the tool");
        // The mark is the tool's own path plus ".ran", which is the name the test looks for.
        f.write("#!/bin/sh\ntouch \"$0.ran\"\n");
        f.close();
        // Without the execute bit the program could not be started, and the row would fail for the
        // wrong reason.
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        return path;
    }

private slots:
    void init() { testsupport::use_test_seam(); }
    void cleanup() { sys::registry::set_file({}); }

    void system_information_tool_data() {
        QTest::addColumn<bool>("french");
        // %1 is filled with dir.path(), so every registry value points into this test's folder.
        QTest::addColumn<QString>("values"); // %1: the folder of this test
        QTest::addColumn<QString>("tool");   // made before the click; "" none
        QTest::addColumn<bool>("started");
        const QString path_key =
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n";
        const QString folder_key =
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\n";
        QTest::newRow("path given") << true << path_key + "\"PATH\"=\"%1/bin/info\"\n"
                                    << "bin/info" << true;
        // bin/info exists but PATH names bin/missing: nothing starts, so a missing PATH program is
        // not replaced by another.
        QTest::newRow("path given, no such program")
            << false << path_key + "\"PATH\"=\"%1/bin/missing\"\n"
            << "bin/info" << false;
        // Only the folder is given, so the program must be found in it under the name
        // MSINFO32.EXE.
        QTest::newRow("folder given, program in it")
            << false << folder_key + "\"MSINFO\"=\"%1/tools\"\n"
            << "tools/MSINFO32.EXE" << true;
        QTest::newRow("folder given, no program in it")
            << true << folder_key + "\"MSINFO\"=\"%1/bin\"\n"
            << "" << false;
        // Both values are present but only the PATH program exists, so a start shows that PATH is
        // used when both are given.
        QTest::newRow("path first") << true
                                    << path_key + "\"PATH\"=\"%1/bin/info\"\n" + folder_key +
                                           "\"MSINFO\"=\"%1/elsewhere\"\n"
                                    << "bin/info" << true;
        QTest::newRow("neither value") << false << ""
                                       << "" << false;
    }
    void system_information_tool() {
        QFETCH(bool, french);
        QFETCH(QString, values);
        QFETCH(QString, tool);
        QFETCH(bool, started);
        sys::registry::set_file(registry(values.arg(dir.path())));
        QString program;
        if (!tool.isEmpty())
            program = this->tool(dir.filePath(tool));
        AboutForm& about = french ? f_about() : f_about_en();
        about.cmdSysInfo->click();
        if (started) {
            QVERIFY(ui::seam::shown().isEmpty());
            // The tool runs in its own process, so the test waits for its mark. The mark is
            // removed so that a later row checking for its absence does not see a stale one.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + ".ran"), testsupport::wait_limit_ms);
            QFile::remove(program + ".ran");
        } else {
            // In English in both twins.
            QCOMPARE(ui::seam::shown(),
                     QStringList{"System Information Is Unavailable At This Time"});
            QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::None);
            QCOMPARE(ui::seam::shown_titles().value(0), QCoreApplication::applicationName());
            // The tool exists but was not run, as in "path given, no such program".
            if (!program.isEmpty())
                QVERIFY(!QFile::exists(program + ".ran"));
        }
    }

    void get_key_value_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << "Soft\\Maker"
                              << "Folder" << true << "/opt/maker café";
        QTest::newRow("32-bit number") << "Soft\\Maker"
                                       << "Count" << true << "&h00A";
        // Key and value names are matched without regard to case.
        QTest::newRow("names without regard to case") << "soft\\MAKER"
                                                      << "folder" << true << "/opt/maker café";
        QTest::newRow("no such value") << "Soft\\Maker"
                                       << "Other" << false << "";
        QTest::newRow("no such key") << "Soft\\Nobody"
                                     << "Folder" << false << "";
    }
    void get_key_value() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, found);
        QFETCH(QString, text);
        sys::registry::set_file(registry("[HKEY_LOCAL_MACHINE\\Soft\\Maker]\n"
                                         "\"Folder\"=\"/opt/maker café\"\n"
                                         "\"Count\"=dword:0000000a\n"));
        // Rows that expect failure start from a non-empty string, so the comparison below proves
        // GetKeyValue empties it.
        QString read = found ? QString() : QString("left over"); // cleared on failure
        QCOMPARE(f_about_en().GetKeyValue(sys::registry::HKEY_LOCAL_MACHINE, key, value, read),
                 found);
        QCOMPARE(read, text);
    }

    void box_is_not_resizable() {
        for (AboutForm* about : {&f_about(), &f_about_en()}) {
            // Equal minimum and maximum sizes make the box impossible to resize, and the next
            // check makes sure it is actually shown at that size.
            QCOMPARE(about->minimumSize(), about->maximumSize());
            QCOMPARE(about->size(), about->minimumSize());
        }
    }
};

QTEST_MAIN(TestAbout)
#include "test_about.moc"
