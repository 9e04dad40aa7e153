// Registry reading, the installation folder, the folder browser and the
// error reporter.
#include "conduit-config/core/modFileManagement.h"
#include "conduit-config/core/modGeneral2.h"
#include "conduit-config/core/modMXInstallInfo.h"
#include "conduit-config/core/modRegistry2.h"
#include "platform/data/data_error.h"
#include "platform/pdb/pdb_value.h"
#include "platform/system/runtime_error.h"
#include "platform/text/conversion_error.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>

using namespace modRegistry2;
namespace reg = sys::registry;

class TestSupportServices : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Writes the given text as the registry file and points the registry layer at it; each call
    // replaces the whole registry.
    void registry(const QByteArray& content) {
        QFile f(dir.filePath("registry.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        reg::set_file(f.fileName());
    }

    // Opens the Mobilux key for reading only; the result is 0 when the key cannot be opened.
    Key mobilux() {
        return OpenRegKey(reg::HKEY_LOCAL_MACHINE, "Software\\Mobilux", reg::KEY_QUERY_VALUE);
    }

private slots:
    void init() {
        testsupport::use_test_seam();
        // One value of each kind the tests read: string, DWORD, binary, empty binary, expandable
        // string, multi-string, and a string with escaped quotes and backslashes.
        registry("[HKEY_LOCAL_MACHINE\\Software\\Mobilux]\n"
                 "\"RootDir\"=\"/opt/mobilux\"\n"
                 "\"Count\"=dword:000003e8\n"
                 "\"Blob\"=hex:41,00,ff\n"
                 "\"Empty\"=hex:\n"
                 "\"Expand\"=hex(2):2f,78,00\n"
                 "\"Multi\"=hex(7):61,00,62,00,00\n"
                 "\"Quoted\"=\"C:\\\\Data \\\"x\\\"\"\n");
    }
    void cleanup() { reg::set_file({}); }

    void values_by_type_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<long>("rc");
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("type");
        // The type column holds registry type numbers: 1 string, 2 expandable string, 3 binary, 4
        // DWORD, 7 multi-string.
        QTest::newRow("string") << "RootDir" << 0L << "/opt/mobilux" << 1u;
        QTest::newRow("name without regard to case") << "rootdir" << 0L << "/opt/mobilux" << 1u;
        // DWORD 000003e8 comes back as decimal text, "1000".
        QTest::newRow("number in decimal") << "Count" << 0L << "1000" << 4u;
        // Bytes 41,00,ff become three characters, each carrying one byte's code, so the NUL and
        // 0xFF survive.
        QTest::newRow("binary, one character per byte")
            << "Blob" << 0L << QString("A") + QChar(0) + QChar(0xFF) << 3u;
        QTest::newRow("value without data") << "Empty" << 0L << "" << 3u;
        QTest::newRow("expandable string, not expanded") << "Expand" << 0L << "/x" << 2u;
        QTest::newRow("multi-string keeps inner NULs")
            << "Multi" << 0L << QString("a") + QChar(0) + "b" + QChar(0) << 7u;
        QTest::newRow("escaped quotes and backslashes") << "Quoted" << 0L << "C:\\Data \"x\"" << 1u;
        // A missing value returns 2 and leaves the text as it was; its type is not checked.
        QTest::newRow("missing value leaves the text") << "Nothing" << 2L << "unchanged" << 0u;
    }
    void values_by_type() {
        QFETCH(QString, name);
        QFETCH(long, rc);
        QFETCH(QString, text);
        QFETCH(uint, type);
        Key key = mobilux();
        QVERIFY(key != 0);
        QString value = "unchanged";
        std::uint32_t value_type = 0;
        QCOMPARE(GetRegValue(key, name, value, value_type), rc);
        QCOMPARE(value, text);
        if (rc == 0)
            QCOMPARE(value_type, type);
        // A key closes once; closing it a second time returns false.
        QVERIFY(CloseRegKey(key));
        QVERIFY(!CloseRegKey(key));
    }

    void query_gives_typed_values() {
        Key key = mobilux();
        QVariant data;
        std::uint32_t type = 0;
        QCOMPARE(QueryRegValue(key, "Count", data, type), 0L);
        // QueryRegValue keeps the type: the DWORD comes back as a 32-bit integer and binary data
        // as raw bytes, not text.
        QCOMPARE(data, QVariant(qint32(1000)));
        QCOMPARE(QueryRegValue(key, "Blob", data, type), 0L);
        QCOMPARE(data.toByteArray(), QByteArray("A\0\xff", 3));
        CloseRegKey(key);
    }

    void keys_that_cannot_be_opened() {
        // A key that is absent from the file gives the handle 0.
        QCOMPARE(OpenRegKey(reg::HKEY_LOCAL_MACHINE, "Software\\Nobody", reg::KEY_QUERY_VALUE),
                 Key(0));
        // Read-only: asking to write is refused.
        QCOMPARE(OpenRegKey(reg::HKEY_LOCAL_MACHINE, "Software\\Mobilux", 0x0002), Key(0));
        // A parent of a stored key opens.
        QVERIFY(OpenRegKey(reg::HKEY_LOCAL_MACHINE, "software", reg::KEY_QUERY_VALUE) != 0);
    }

    void root_dir_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("root");
        QTest::newRow("string") << QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Mobilux]\n"
                                              "\"RootDir\"=\"/opt/m\"\n")
                                << "/opt/m";
        // GetRootDir accepts only a plain string value. An expandable one gives "", just like a
        // missing key or value.
        QTest::newRow("expandable string gives nothing")
            << QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Mobilux]\n\"RootDir\"=hex(2):2f,00\n")
            << "";
        QTest::newRow("no key") << QByteArray("") << "";
        QTest::newRow("no value") << QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Mobilux]\n") << "";
    }
    void root_dir() {
        QFETCH(QByteArray, content);
        QFETCH(QString, root);
        registry(content);
        QCOMPARE(modMXInstallInfo::GetRootDir(), root);
    }

    void root_dir_falls_back_to_a_platform_default() {
        registry("");
        // A built-in default for the value, used while the registry file has no such key.
        reg::set_default_value(reg::HKEY_LOCAL_MACHINE, "Software\\Mobilux", "RootDir", reg::REG_SZ,
                               reg::string_data("/usr/lib/x"));
        QCOMPARE(modMXInstallInfo::GetRootDir(), QString("/usr/lib/x"));
        registry("[HKEY_LOCAL_MACHINE\\Software\\Mobilux]\n\"RootDir\"=\"/opt/m\"\n");
        QCOMPARE(modMXInstallInfo::GetRootDir(), QString("/opt/m")); // the file wins
    }

    void bytes_and_strings() {
        // Conversion goes through the ANSI code page in both directions, where byte 0x80 is the
        // euro sign; empty input gives empty output.
        QCOMPARE(BytesToString(QByteArray("\x80\x41", 2)), QString::fromUtf8("€A"));
        QCOMPARE(StringToBytes(QString::fromUtf8("€A")), QByteArray("\x80\x41", 2));
        QVERIFY(StringToBytes("").isEmpty());
        QCOMPARE(BytesToString({}), QString());
    }

    void browse_for_folder_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("result");
        // The chosen folder gets a trailing "/" unless it already ends in one; cancelling gives
        // "".
        QTest::newRow("folder") << std::optional<QString>("/data/out") << "/data/out/";
        QTest::newRow("root") << std::optional<QString>("/") << "/";
        QTest::newRow("already ends in a separator")
            << std::optional<QString>("/data/") << "/data/";
        QTest::newRow("cancel") << std::optional<QString>() << "";
    }
    void browse_for_folder() {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, result);
        ui::seam::set_next_text(answer);
        // Whatever the answer, the prompt is the only message shown.
        QCOMPARE(modFileManagement::BrowseForFolder("", nullptr), result);
        QCOMPARE(ui::seam::shown(),
                 QStringList{"Select a Target Directory for the files that will be created"});
    }

    void is_array_empty() {
        BasedArray<int> a;
        QVERIFY(modGeneral2::IsArrayEmpty(a));
        a.append(1);
        QVERIFY(!modGeneral2::IsArrayEmpty(a));
        a.erase();
        // After erase the array counts as empty again.
        QVERIFY(modGeneral2::IsArrayEmpty(a));
    }

    void report_error_names_the_procedure() {
        try {
            throw sys::RuntimeError(5, "Invalid procedure call or argument", "SQConfig", 0);
        } catch (...) {
            modGeneral2::ReportError("SQConfig.frmMain.btnOK_Click");
        }
        // Four lines joined by "\r\n": the procedure and source, the number and description,
        // LastDllError, and a line naming Support.
        QStringList lines = ui::seam::last_shown().split("\r\n");
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QString("An Error Has Occurred in SQConfig.frmMain.btnOK_Click "
                                   "(SQConfig)"));
        QCOMPARE(lines[1], QString("Error: [5] Invalid procedure call or argument"));
        QCOMPARE(lines[2], QString("LastDllError: 0"));
        QVERIFY(lines[3].contains("Support"));
        QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::Critical);
    }

    // The four error types share one base: one catch gives each one's text,
    // and the report numbers each as before.
    void every_error_type_is_caught_once_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("line");
        QTest::newRow("run-time") << 0 << "Error: [53] File not found";
        QTest::newRow("data access") << 1 << "Error: [3146] no such table: x";
        QTest::newRow("conversion") << 2 << "Error: [51] Overflow";
        QTest::newRow("PDB") << 3 << "Error: [51] Type mismatch";
    }
    void every_error_type_is_caught_once() {
        QFETCH(int, which);
        QFETCH(QString, line);
        auto raise = [which] {
            switch (which) {
            case 0:
                throw sys::RuntimeError(53, "File not found");
            case 1:
                throw data::DataError("no such table: x");
            case 2:
                throw text::ConversionError::overflow();
            default:
                throw pdb::PdbError("Type mismatch");
            }
        };
        QString caught;
        try {
            raise();
        } catch (const sys::Error& e) {
            caught = e.description();
        }
        // section("] ", 1) strips the "Error: [n] " prefix, leaving the description that the
        // shared base gives.
        QCOMPARE(caught, line.section("] ", 1));
        try {
            raise();
        } catch (...) {
            modGeneral2::ReportError("SQConfig.x.y");
        }
        // The report's second line carries each type's number and description, for example [3146]
        // for the data-access error.
        QCOMPARE(ui::seam::last_shown().split("\r\n").value(1), line);
        // ui::report shows only the error's description, with the critical icon.
        ui::report(data::DataError("locked"));
        QCOMPARE(ui::seam::last_shown(), QString("locked"));
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Critical);
    }

    void the_step_convention_reports_and_goes_on() {
        int after = 0;
        // The runtime_error is reported with its text and run_step returns normally, so the next
        // step still runs.
        modGeneral2::run_step("SQConfig.x.y", [] { throw std::runtime_error("boom"); });
        modGeneral2::run_step("SQConfig.x.y", [&] { ++after; });
        QCOMPARE(after, 1);
        QCOMPARE(ui::seam::shown().size(), 1);
        QVERIFY(ui::seam::shown()[0].contains("boom"));
        // ProgramEnded is not swallowed by run_step; it passes through so the program can end.
        QVERIFY_THROWS_EXCEPTION(
            program_end::ProgramEnded,
            modGeneral2::run_step("SQConfig.x.y", [] { program_end::end_program(); }));
    }
};

QTEST_MAIN(TestSupportServices)
#include "test_support_services.moc"
