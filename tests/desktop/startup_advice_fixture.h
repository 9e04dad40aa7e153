#pragma once
// Shared by the start-up advice suites: start-up failures on the default
// set-up, and their advice followed as written: the message says what
// happened and to run ./run; the script ./run calls is run; the program then
// starts. unixODBC reads its configuration once per process, so the program
// starts in processes of its own, before and after the script.
#include "desktop/app/MainForm.h"
#include "desktop/app/f_lang.h"
#include "desktop/app/start_up.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/ui/dialogs.h"
#include "tests/support/default_database_script.h"
#include "tests/support/own_process.h"
#include "tests/support/temp_odbc.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>

class StartupAdviceFixture {
protected:
    // Set in the parent for each row; the children inherit it.
    QTemporaryDir dir_;
    testsupport::ScriptSetting setting_;

    QString data_folder() const { return QFileInfo(setting_.default_database()).path(); }

    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& file, const QByteArray& bytes, qint64 at = 0) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(at));
        f.write(bytes);
    }

    void use_setting_in_this_process(const QString& folder) {
        setting_ = {folder + "/home", folder, folder + "/user-odbc.ini"};
        qputenv("HOME", setting_.home.toUtf8());
        qunsetenv("XDG_DATA_HOME");
        qputenv("ODBCSYSINI", setting_.system_folder.toUtf8());
        qputenv("ODBCINI", setting_.user_ini.toUtf8());
    }

    void run_script() {
        const auto result = testsupport::run_default_database_script(setting_);
        QVERIFY2(result.ok, qPrintable(result.output));
    }

    // The failure of the row, made on the default set-up that the script
    // made first.
    void make_failure(const QString& failure) {
        const QString db = setting_.default_database();
        if (failure == "no data source")
            return; // nothing registered yet
        run_script();
        if (failure == "driver not registered") {
            QFile::remove(setting_.system_folder + "/odbcinst.ini");
            testsupport::append_file(setting_.system_folder + "/odbcinst.ini", "[ODBC]\n");
        } else if (failure == "database file missing") {
            QVERIFY(QFile::remove(db));
        } else if (failure == "not a database") {
            write(db, QByteArray(4096, 'x'));
        } else if (failure == "damaged mid-way") {
            // Many shots fill the last pages; one of them is overwritten.
            // Start-up reads none of them: the quick check finds it.
            testsupport::TempOdbc::run_sql(
                db, "update encryp set language = 1; insert into Stat_rounds (date, hole) with "
                    "recursive n(i) as (select 1 union all select i + 1 from n where i < 5000) "
                    "select printf('2026%010d', i), i % 18 from n;");
            write(db, QByteArray(4096, 'x'), QFileInfo(db).size() - 3 * 4096);
        } else if (failure == "a table missing") {
            testsupport::TempOdbc::run_sql(db, "update encryp set language = 1; drop table games;");
        } else if (failure == "a column missing") {
            testsupport::TempOdbc::run_sql(
                db,
                "update encryp set language = 1; alter table Stat_rounds drop column stickval;");
        } else if (failure == "encryp without a row") {
            testsupport::TempOdbc::run_sql(db, "delete from encryp;");
        }
    }

    // In the child: start-up, with French chosen if the chooser asks.
    static bool start(QString& shown) {
        testsupport::use_test_seam();
        Main_module::reset_globals();
        reset_DataEnvironment1();
        ui::seam::set_next_modal([](QWidget* w) {
            if (auto* chooser = qobject_cast<LanguageForm*>(w))
                chooser->Command1[1]->click();
        });
        const bool started = Main_module::Main();
        shown = ui::seam::shown().join("\n----\n");
        return started;
    }

    // The row's failure made, the program started before and after the
    // script: says is the start of the French text shown before, names what
    // it names; moved_aside tells whether a damaged file is kept aside.
    void follow_the_advice(const QString& says, const QStringList& names, bool moved_aside) {
        if (qEnvironmentVariableIsSet("TEST_ADVICE_CHILD")) {
            const QByteArray phase = qgetenv("TEST_ADVICE_PHASE");
            QString shown;
            const bool started = start(shown);
            if (phase == "before") {
                QVERIFY2(!started, qPrintable(shown));
                QVERIFY2(shown.startsWith(says), qPrintable(shown));
                for (const QString& name : names)
                    QVERIFY2(shown.contains(name), qPrintable(name + " in " + shown));
                QCOMPARE(Main_module::exit_status(), 1);
            } else {
                QVERIFY2(started, qPrintable(shown));
                QVERIFY2(shown.isEmpty(), qPrintable(shown));
            }
            return;
        }
        QVERIFY(dir_.isValid());
        const QString folder = dir_.filePath(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder + "/home"));
        const QByteArray old_home = qgetenv("HOME");
        // The ODBC files of a TempOdbc (the SQLite3 driver registered), kept
        // in the row's folder.
        {
            testsupport::TempOdbc odbc;
            for (const char* name : {"odbcinst.ini", "odbc.ini", "user-odbc.ini"})
                QVERIFY(QFile::copy(odbc.path(name), folder + "/" + name));
        }
        use_setting_in_this_process(folder);
        make_failure(QTest::currentDataTag());
        const QByteArray damaged_bytes = read(setting_.default_database());

        qputenv("TEST_ADVICE_PHASE", "before");
        testsupport::run_row_in_own_process("TEST_ADVICE_CHILD");
        run_script();
        qputenv("TEST_ADVICE_PHASE", "after");
        testsupport::run_row_in_own_process("TEST_ADVICE_CHILD");
        qunsetenv("TEST_ADVICE_PHASE");
        qputenv("HOME", old_home);

        // A damaged file is kept beside the new one, as it was.
        const QStringList aside =
            QDir(data_folder()).entryList({"TeeSync-damaged-*.db"}, QDir::Files);
        QCOMPARE(aside.size(), moved_aside ? 1 : 0);
        if (moved_aside)
            QVERIFY(read(data_folder() + "/" + aside.first()) == damaged_bytes);
    }
};
