// The descriptor list window over the real configuration library.
#include "conduit-config/core/conduit_library.h"
#include "conduit-config/core/modConduitManipulation.h"
#include "conduit-config/core/program_end.h"
#include "conduit-config/frmMain.h"
#include "platform/conduit/ansi_string.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"
#include "tests/support/wait_limit.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace lib = conduit_library;
using conduit_abi::tConduitInfo;
using modConduitManipulation::gConduit;

namespace {

// Writes one descriptor through the library and fails the running test unless the library returns
// 0. Enabled is stored as -1 for true and 0 for false.
void store(const QString& name, const QString& dsn, qint32 creator, bool enabled) {
    lib::ConduitRecord r;
    r.set(&tConduitInfo::Name, name);
    r.set(&tConduitInfo::DSN, dsn);
    r.rec.CreatorID = creator;
    r.rec.Enabled = enabled ? -1 : 0;
    QCOMPARE(lib::AddUpdateConduit(r), 0);
}

// name -> enabled, as the library holds them.
QMap<QString, bool> stored() {
    QMap<QString, bool> out;
    // ListConduits starts a new listing and GetNextConduit fills r until it returns nonzero. Any
    // nonzero Enabled counts as enabled, and a name seen twice keeps its later value.
    lib::ListConduits();
    lib::ConduitRecord r;
    while (lib::GetNextConduit(r) == 0)
        out[r.text(&tConduitInfo::Name)] = r.rec.Enabled != 0;
    return out;
}

// Renders each top-level row as name|status|check|weight so a test can compare the whole list at
// once. For example, an enabled row reads Golf|Enabled|checked|bold.
QStringList rows(const frmMain& w) {
    QStringList out;
    for (int i = 0; i < w.lstApps->topLevelItemCount(); ++i) {
        auto* item = w.lstApps->topLevelItem(i);
        out << QString("%1|%2|%3|%4")
                   .arg(item->text(0), item->text(1))
                   .arg(item->checkState(0) == Qt::Checked ? "checked" : "unchecked")
                   .arg(item->font(0).bold() ? "bold" : "plain");
    }
    return out;
}

// A library that delivers these (name, enabled) records with a data source
// and a Creator ID.
QList<QPair<QString, bool>> delivered;
// Cursor into delivered. The fake's lambdas capture nothing, so they reach the records and this
// position only through these globals.
qsizetype next_delivered = 0;

// Builds a call table whose listing replays the given records in order. Because ListConduits
// rewinds the cursor, each new listing starts again from the first record. Members not set here
// stay value-initialized.
lib::Calls delivering(const QList<QPair<QString, bool>>& records) {
    delivered = records;
    lib::Calls fake{};
    fake.ListConduits = [] {
        next_delivered = 0;
        return 0;
    };
    fake.GetNextConduit = [](tConduitInfo* r) {
        // Returning 1 past the last record ends the caller's loop, which stops on any nonzero
        // result.
        if (next_delivered >= delivered.size())
            return 1;
        const auto& d = delivered[next_delivered++];
        r->Name = lib::to_ansi(d.first);
        // Every delivered record gets the same nonempty data source and a nonzero Creator ID, so
        // each one looks complete.
        r->DSN = lib::to_ansi("d");
        r->CreatorID = 1;
        r->Enabled = d.second ? -1 : 0;
        return 0;
    };
    return fake;
}

// Reports whether f threw program_end::ProgramEnded. A normal return gives false, and any other
// exception propagates to the test.
template <class F> bool ends_program(F f) {
    try {
        f();
    } catch (const program_end::ProgramEnded&) {
        return true;
    }
    return false;
}

} // namespace

class TestFrmMain : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    // The edit window it opens lists the data sources: the suite's own.
    std::unique_ptr<testsupport::TempOdbc> odbc;

    // The window is a single instance reached through frmMain::instance. The first call in a test
    // builds it and loads the list, which is why some tests call window() only for that effect.
    frmMain& window() { return frmMain::instance(); }
    // The result of row(name) is used without a check, so name must be one of the listed rows.
    void select(const QString& name) { window().row(name)->setSelected(true); }

private slots:
    // One temporary ODBC setup serves the whole run rather than one per test.
    void initTestCase() { odbc = std::make_unique<testsupport::TempOdbc>(); }
    // Each test starts with a fresh configuration folder, no restart command or time limit, the
    // default library folder and the real library calls. It then stores five descriptors in this
    // order. NoSource has an empty data source and NoCreator a zero Creator ID, and the listing
    // test expects neither to appear.
    void init() {
        testsupport::use_test_seam();
        dir = std::make_unique<QTemporaryDir>();
        qputenv(conduit_abi::config_dir_variable, dir->path().toUtf8());
        qunsetenv(conduit_abi::restart_command_variable);
        qunsetenv(conduit_abi::restart_time_limit_variable);
        lib::set_folder({});
        lib::use_calls(std::nullopt);
        store("Golf", "TeeSync", 0x41424344, true);
        store("Stock", "/data/stock.dsn", 0x44415441, false);
        store("NoSource", "", 0x41414141, true);
        store("NoCreator", "TeeSync", 0, true);
        store("Sales", "Sales", 0x53414C45, true);
    }
    // Unloads the window only if one was built, then flushes pending deferred deletions. It also
    // restores the real calls and the default folder, which some tests change.
    void cleanup() {
        if (frmMain::exists())
            window().unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lib::use_calls(std::nullopt);
        lib::set_folder({});
    }

    // Of the five stored descriptors only three are listed, in the order they were stored. Enabled
    // rows are checked and bold, disabled rows unchecked and plain.
    void lists_the_complete_descriptors_in_library_order() {
        QCOMPARE(window().windowTitle(), QString("Mobilux Synqora"));
        QCOMPARE(rows(window()),
                 (QStringList{"Golf|Enabled|checked|bold", "Stock|Disabled|unchecked|plain",
                              "Sales|Enabled|checked|bold"}));
        QCOMPARE(window().lstApps->headerItem()->text(0), QString("Name"));
        QCOMPARE(window().lstApps->headerItem()->text(1), QString("Status"));
        QVERIFY(ui::seam::shown().isEmpty());
    }

    // Toggling a check box restyles its row at once, while the library still holds the old states.
    void a_check_box_change_shows_at_once_and_stores_nothing() {
        window().row("Golf")->setCheckState(0, Qt::Unchecked);
        window().row("Stock")->setCheckState(0, Qt::Checked);
        QCOMPARE(rows(window()).mid(0, 2),
                 (QStringList{"Golf|Disabled|unchecked|plain", "Stock|Enabled|checked|bold"}));
        // Each stored() call lists the library again, so it sees only what has actually been
        // written.
        QVERIFY(stored()["Golf"]);
        QVERIFY(!stored()["Stock"]);
    }

    // OK writes each listed row's state and ends the program. With the restart variables cleared
    // in init, no message appears and the window ends up hidden.
    void ok_stores_every_state_in_row_order_then_ends() {
        window().show();
        window().row("Golf")->setCheckState(0, Qt::Unchecked);
        window().row("Stock")->setCheckState(0, Qt::Checked);
        QVERIFY(ends_program([&] { window().btnOK_Click(); }));
        QMap<QString, bool> s = stored();
        QVERIFY(!s["Golf"]);
        QVERIFY(s["Stock"]);
        QVERIFY(s["Sales"]);
        QVERIFY(s["NoSource"]); // not listed, not touched
        QVERIFY(ui::seam::shown().isEmpty());
        QVERIFY(!window().isVisible());
    }

    // The call log is static because the lambdas capture nothing. Enabled rows arrive as 1, not
    // -1, and the restart comes only after every row.
    void ok_calls_the_library_in_row_order() {
        static QStringList calls;
        calls.clear();
        lib::Calls fake = delivering({{"first", true}, {"second", false}});
        fake.SetEnableStatus = [](const char* name, std::int32_t on) {
            calls << QString("%1 %2").arg(name).arg(on);
            return 0;
        };
        fake.RestartHotsyncManager = [] {
            calls << "restart";
            return 0;
        };
        lib::use_calls(fake);
        QVERIFY(ends_program([&] { window().btnOK_Click(); }));
        QCOMPARE(calls, (QStringList{"first 1", "second 0", "restart"}));
    }

    // Each row names a restart command that fails in a different way. The rows differ in the time
    // allowed before the attempt is counted as failed.
    void a_failed_restart_is_shown_over_the_window_then_the_program_ends_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("time_limit_ms"); // short only for the command that never ends
        const int ample = testsupport::wait_limit_ms;
        QTest::newRow("program missing") << QByteArray("/nonexistent/hotsync-restart") << ample;
        QTest::newRow("exits with an error") << QByteArray("sh -c \"exit 3\"") << ample;
        QTest::newRow("still running at the time limit") << QByteArray("sleep 3600") << 300;
    }
    // The failure is reported once, with an information icon, while the window is still visible,
    // and the program ends anyway.
    void a_failed_restart_is_shown_over_the_window_then_the_program_ends() {
        QFETCH(QByteArray, command);
        QFETCH(int, time_limit_ms);
        qputenv(conduit_abi::restart_command_variable, command);
        qputenv(conduit_abi::restart_time_limit_variable, QByteArray::number(time_limit_ms));
        window().show();
        QVERIFY(ends_program([&] { window().btnOK_Click(); }));
        QVERIFY(window().isVisible());
        QCOMPARE(ui::seam::shown(),
                 QStringList{"The configurator could not restart Hotsync Manager.\r\n"
                             "You will need to manually restart Hotsync Manager\r\n"
                             "for your changes to take effect."});
        QCOMPARE(ui::seam::shown_titles(), QStringList{"Mobilux Synqora Configuration"});
        QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::Information);
    }

    // With no selected row there is no question and no deletion; with a selection, only a Yes
    // answer deletes.
    void delete_asks_first_data() {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<ui::Answer>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("no selected row") << false << ui::Answer::Yes << false;
        QTest::newRow("answer No") << true << ui::Answer::No << false;
        QTest::newRow("answer Yes") << true << ui::Answer::Yes << true;
    }
    void delete_asks_first() {
        QFETCH(bool, selected);
        QFETCH(ui::Answer, answer);
        QFETCH(bool, deleted);
        // Builds and loads the window before selecting so that the Stock row exists.
        window();
        if (selected)
            select("Stock");
        ui::seam::set_next_answer(answer);
        window().btnDelete_Click();
        // A deletion removes both the stored descriptor and its row, leaving 2 of the 3 listed
        // rows.
        QCOMPARE(stored().contains("Stock"), !deleted);
        QCOMPARE(window().row("Stock") == nullptr, deleted);
        QCOMPARE(window().lstApps->topLevelItemCount(), deleted ? 2 : 3);
        if (!selected) {
            QVERIFY(ui::seam::shown().isEmpty());
            return;
        }
        QCOMPARE(ui::seam::shown(), QStringList{"Are you sure you wish to delete this conduit?"});
        QCOMPARE(ui::seam::shown_titles(), QStringList{"Conduit Delete Confirmation"});
        QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::Question);
    }

    // gConduit is reset first so that a value left by another test cannot satisfy the empty-name
    // check after the unselected click.
    void configure_loads_the_selected_descriptor() {
        gConduit = modConduitManipulation::NewConduit();
        window().btnConfigure_Click(); // no selection: nothing loaded
        QVERIFY(gConduit.Name.isEmpty());
        select("Stock");
        window().btnConfigure_Click();
        QCOMPARE(gConduit.Name, QString("Stock"));
        QCOMPARE(gConduit.DSN, QString("/data/stock.dsn"));
        QCOMPARE(gConduit.CreatorID, QString("DATA"));
        QVERIFY(!gConduit.Enabled);
    }

    // New replaces whatever gConduit held with a fresh descriptor, which starts enabled.
    void new_starts_from_a_fresh_descriptor() {
        gConduit.Name = "left over";
        window().btnNew_Click();
        QVERIFY(gConduit.Name.isEmpty());
        QVERIFY(gConduit.Enabled);
    }

    // Form_Activate sets both buttons from the current selection, so it has to run again after
    // selecting for the change to show.
    void activation_enables_configure_and_delete_with_a_selection() {
        window().show();
        window().Form_Activate();
        QVERIFY(!window().btnConfigure->isEnabled());
        QVERIFY(!window().btnDelete->isEnabled());
        select("Golf");
        window().Form_Activate();
        QVERIFY(window().btnConfigure->isEnabled());
        QVERIFY(window().btnDelete->isEnabled());
    }

    // With the library folder pointed at an empty directory, building the window shows the message
    // and ends the program.
    void without_the_library_the_program_says_so_and_ends() {
        QTemporaryDir empty;
        lib::set_folder(empty.path());
        QVERIFY(ends_program([&] { window(); }));
        QCOMPARE(ui::seam::shown(), QStringList{"Cannot find SQConfig.dll. Please reinstall."});
        QCOMPARE(ui::seam::shown_titles(), QStringList{"Mobilux Synqora Configuration"});
    }

    // The malformed file is written before the window is built. Loading then gives an empty list
    // and one message that mentions the damage, and the file's bytes stay unchanged.
    void a_damaged_store_is_said_and_left_alone() {
        QFile f(dir->filePath("descriptors.json"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{ damaged");
        f.close();
        QCOMPARE(window().lstApps->topLevelItemCount(), 0);
        QCOMPARE(ui::seam::shown().size(), 1);
        QVERIFY(ui::seam::shown()[0].contains("damaged"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("{ damaged"));
    }

    // A name delivered twice keeps a single row with the later record's state, and the refresh
    // raises one error message.
    void a_name_delivered_twice_keeps_one_row_with_the_later_state() {
        lib::Calls fake = delivering({{"Twice", true}, {"Twice", false}});
        lib::use_calls(fake);
        QCOMPARE(rows(window()), QStringList{"Twice|Disabled|unchecked|plain"});
        QCOMPARE(ui::seam::shown().size(), 1);
        QVERIFY(ui::seam::shown()[0].startsWith(
            "An Error Has Occurred in SQConfig.frmMain.RefreshConduits"));
    }
};

QTEST_MAIN(TestFrmMain)
#include "test_frmMain.moc"
