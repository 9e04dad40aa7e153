#include "desktop/app/MainForm.h"
#include "desktop/app/f_lang.h"
#include "desktop/app/start_up.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/core/stat_sticks.h"
#include "platform/ui/dialogs.h"
#include "tests/desktop/failed_start.h"
#include "tests/support/own_process.h"
#include "tests/support/temp_odbc.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>

namespace {

enum class Choice { NotAsked, French, English, Exit };

QVariant stored_language() {
    auto rows = DataEnvironment1().Connection1.query("select language from encryp");
    return rows.isEmpty() ? QVariant("no row") : rows.first().value(0);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TeeSyncDatabase> db_;

    // One data source for the whole class (unixODBC keeps what it read), a
    // fresh copy of its database for each test.
    testsupport::TeeSyncDatabase& fresh_database() {
        testsupport::make_or_restore(db_);
        return *db_;
    }

private slots:
    void init() {
        testsupport::use_test_seam();
        Main_module::reset_globals();
        reset_DataEnvironment1();
        if (MainForm* m = MainForm::current())
            m->hide();
    }
    void cleanup() { reset_DataEnvironment1(); }

    void stored_language_decides_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QVariant>("stored_after");
        const int none = int(Choice::NotAsked);
        QTest::newRow("1 French") << "1" << none << true << true << QVariant(1);
        QTest::newRow("2 English") << "2" << none << true << false << QVariant(2);
        QTest::newRow("0, French chosen")
            << "0" << int(Choice::French) << true << true << QVariant(1);
        QTest::newRow("3, English chosen")
            << "3" << int(Choice::English) << true << false << QVariant(2);
        QTest::newRow("0, chooser left")
            << "0" << int(Choice::Exit) << false << true << QVariant(0);
        QTest::newRow("-7, French chosen")
            << "-7" << int(Choice::French) << true << true << QVariant(1);
        QTest::newRow("99, English chosen")
            << "99" << int(Choice::English) << true << false << QVariant(2);
    }
    void stored_language_decides() {
        QFETCH(QString, stored);
        QFETCH(int, choice);
        QFETCH(bool, started);
        QFETCH(bool, french);
        QFETCH(QVariant, stored_after);
        auto& db = fresh_database();
        db.run_sql(db.database(), "update encryp set language = " + stored);
        bool asked = false;
        if (Choice(choice) != Choice::NotAsked) {
            ui::seam::set_next_modal([&](QWidget* w) {
                auto* chooser = qobject_cast<LanguageForm*>(w);
                QVERIFY(chooser);
                asked = true;
                if (Choice(choice) == Choice::Exit)
                    chooser->Command2->click();
                else
                    chooser->Command1[Choice(choice) == Choice::French ? 1 : 0]->click();
                QVERIFY(!chooser->isVisible());
            });
        }
        QCOMPARE(Main_module::Main(), started);
        QCOMPARE(Main_module::exit_status(), 0); // leaving the chooser is no failure
        QCOMPARE(asked, Choice(choice) != Choice::NotAsked);
        QCOMPARE(Main_module::lang_fr, french);
        QCOMPARE(stored_language().toString(), stored_after.toString());
        QCOMPARE(ui::seam::shown(), QStringList()); // no message on any of these paths
        QCOMPARE(MainForm::current() && MainForm::current()->isVisible(), started);
        QCOMPARE(Main_module::club_names.value(0), QString("Driver"));
        QVERIFY(!DataEnvironment1().rsencryp.is_open());
        if (started) {
            QCOMPARE(MainForm::current()->windowTitle(),
                     french ? QString("Teebook pour PC version 1.4")
                            : QString("Teebook for PC version 1.4"));
        }
    }

    void null_language_is_fatal() {
        auto& db = fresh_database();
        db.run_sql(db.database(), "update encryp set language = NULL");
        QVERIFY(!Main_module::Main());
        QCOMPARE(Main_module::exit_status(), 1);
        QCOMPARE(ui::seam::shown(), QStringList{"Fatal Error - Unexpected Language Value - 1014"});
        QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::Critical);
        // The club names were loaded all the same; no window opened.
        QCOMPARE(Main_module::club_names.value(13), QString("Putter"));
        QVERIFY(!MainForm::current() || !MainForm::current()->isVisible());
    }

    // A choice the database refuses to store: its error is shown, start-up
    // stops and the program ends with a failure status.
    void chosen_language_not_stored() {
        auto& db = fresh_database();
        db.run_sql(db.database(), "CREATE TRIGGER no_write BEFORE UPDATE ON encryp "
                                  "BEGIN SELECT RAISE(ABORT, 'encryp is read-only'); END;");
        ui::seam::set_next_modal(
            [](QWidget* w) { qobject_cast<LanguageForm*>(w)->Command1[1]->click(); });
        QVERIFY(!Main_module::Main());
        QCOMPARE(Main_module::exit_status(), 1);
        QCOMPARE(ui::seam::shown().size(), 1);
        QVERIFY(ui::seam::last_shown().contains("encryp is read-only"));
        QCOMPARE(stored_language().toInt(), 0);
        QVERIFY(!MainForm::current() || !MainForm::current()->isVisible());
    }

    void the_next_start_asks_again_after_the_chooser_was_left() {
        fresh_database();
        ui::seam::set_next_modal(
            [](QWidget* w) { qobject_cast<LanguageForm*>(w)->Command2_Click(); });
        QVERIFY(!Main_module::Main());
        reset_DataEnvironment1();
        bool asked = false;
        ui::seam::set_next_modal([&](QWidget* w) {
            asked = true;
            qobject_cast<LanguageForm*>(w)->Command1_Click(1);
        });
        QVERIFY(Main_module::Main());
        QVERIFY(asked);
        QVERIFY(Main_module::lang_fr);
    }

    // Failures of start-up: the message says what is wrong and what to do,
    // with the driver's description; nothing opens and the program ends
    // with a failure status.
    void start_up_failures_data() {
        QTest::addColumn<QString>("database"); // "" no data source, "missing", "garbage", "schema"
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("says");   // the start of the message
        QTest::addColumn<QString>("driver"); // part of the driver's description
        QTest::addColumn<QString>("advice"); // what to do
        const QString no_source = "La source de données ODBC TeeSync n'existe pas. Lancez ./run";
        const QString cannot_open = "La base de données de la source TeeSync ne peut pas être "
                                    "ouverte";
        const QString damaged = "La base de données TeeSync est endommagée ou n'est pas une base "
                                "de Teebook_International.";
        const QString run = "./run";
        QTest::newRow("no data source") << ""
                                        << "" << no_source << "Data source name not found" << run;
        QTest::newRow("database file missing") << "missing"
                                               << "" << cannot_open << "connect failed" << run;
        QTest::newRow("not a database") << "garbage"
                                        << "" << damaged << "file is not a database" << run;
        // The driver leaves no empty file where the database is missing, even
        // when the data source does not ask it to (NoCreat).
        QTest::newRow("database file missing, NoCreat not set")
            << "missing, may be made"
            << "" << cannot_open << "connect failed" << run;
        QTest::newRow("empty database")
            << "empty"
            << ""
            << "Il manque à la base de données TeeSync la table encryp, la table qix_fields, "
            << ""
            << "ce n'est pas une base de données que ce programme peut utiliser. Si TeeSync "
               "est la base de données par défaut";
        // Every table there, one column that only the statistics read
        // dropped: start-up names it, before the golfer meets it.
        QTest::newRow("a column missing")
            << "schema"
            << "update encryp set language = 1; alter table Stat_rounds drop column stickval"
            << "Il manque à la base de données TeeSync la colonne stickval de la table "
               "Stat_rounds, que Teebook_International lit : ce n'est pas une base de données "
               "que ce programme peut utiliser."
            << "" << run;
        QTest::newRow("encryp without a row") << "schema"
                                              << "delete from encryp" << damaged << "" << run;
        QTest::newRow("damaged mid-way") << "damaged"
                                         << "" << damaged << "malformed" << run;
        QTest::newRow("sticknames without a row")
            << "schema"
            << "update encryp set language = 1; delete from sticknames" << damaged << "" << run;
        QTest::newRow("driver not registered")
            << "no driver"
            << ""
            << "Le pilote ODBC SQLite3 de la source de données TeeSync n'est pas inscrit dans "
            << "Data source name not found" << run;
        // A crash left a journal that SQLite cannot remove (its folder became
        // read-only; here a folder stands in its way): the file is not damaged.
        QTest::newRow("journal that cannot be undone")
            << "journal"
            << ""
            << "La base de données TeeSync n'a pas pu être lue sur le disque."
            << "disk I/O error"
            << "Rendez ce dossier modifiable de nouveau, sans effacer le journal";
    }
    void start_up_failures() {
        QFETCH(QString, database);
        QFETCH(QString, sql);
        QFETCH(QString, says);
        QFETCH(QString, driver);
        QFETCH(QString, advice);
        if (qEnvironmentVariableIsEmpty("TEST_STARTUP_CASE")) {
            // unixODBC keeps the data sources it read for the whole process:
            // each case runs in a fresh one (this test, alone).
            testsupport::run_row_in_own_process("TEST_STARTUP_CASE");
            return;
        }
        std::unique_ptr<testsupport::TempOdbc> odbc;
        if (database == "schema") {
            auto* db = new testsupport::TeeSyncDatabase;
            db->run_sql(db->database(), sql);
            odbc.reset(db);
        } else if (database == "damaged") {
            // Many shots fill the last pages of the file; one of them is
            // overwritten. Start-up reads none of them.
            auto* db = new testsupport::TeeSyncDatabase;
            db->run_sql(db->database(),
                        "update encryp set language = 1; insert into Stat_rounds (date, hole) "
                        "with recursive n(i) as (select 1 union all select i + 1 from n where i "
                        "< 5000) select printf('2026%010d', i), i % 18 from n;");
            QFile f(db->database());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(f.size() - 3 * 4096));
            f.write(QByteArray(4096, 'x'));
            f.close();
            odbc.reset(db);
        } else if (database == "journal") {
            auto* db = new testsupport::TeeSyncDatabase;
            db->run_sql(db->database(), "update encryp set language = 1");
            QVERIFY(QDir().mkpath(db->database() + "-journal"));
            odbc.reset(db);
        } else {
            odbc = std::make_unique<testsupport::TempOdbc>();
            const QString file = odbc->path("TeeSync.db");
            if (database == "garbage") {
                QFile f(file);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(QByteArray(4096, 'x'));
            } else if (database == "empty") {
                odbc->make_database("TeeSync.db", false);
            }
            if (database == "missing, may be made")
                testsupport::append_file(odbc->path("user-odbc.ini"),
                                         "[TeeSync]\nDriver=SQLite3\nDatabase=" + file +
                                             "\nTimeout=200\nNoCreat=0\n");
            else if (!database.isEmpty())
                odbc->add_data_source("TeeSync", file);
            if (database == "no driver") {
                odbc->make_database("TeeSync.db");
                QFile::remove(odbc->path("odbcinst.ini"));
                testsupport::append_file(odbc->path("odbcinst.ini"), "[ODBC]\n");
            }
        }
        QString shown;
        testsupport::run_failed_start(says, driver, shown);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(shown.contains(advice), qPrintable(shown));
        QCOMPARE(Main_module::club_names, QStringList(14)); // unchanged
        if (database.startsWith("missing"))
            QVERIFY(!QFile::exists(odbc->path("TeeSync.db"))); // no empty file made
        if (database == "journal") {
            QDir().rmdir(static_cast<testsupport::TeeSyncDatabase*>(odbc.get())->database() +
                         "-journal");
        }
    }

    // Another writer may leave a club name Null or empty: it reads as an
    // empty name and start-up goes on.
    void null_or_empty_club_name_reads_as_empty_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("Null") << "NULL";
        QTest::newRow("empty") << "''";
    }
    void null_or_empty_club_name_reads_as_empty() {
        QFETCH(QString, value);
        auto& db = fresh_database();
        db.run_sql(db.database(),
                   "update encryp set language = 1; update sticknames set club_name_3 = " + value);
        QVERIFY(Main_module::Main());
        QVERIFY(ui::seam::shown().isEmpty());
        QCOMPARE(Main_module::club_names.size(), 14);
        QCOMPARE(Main_module::club_names.value(2), QString());
        QCOMPARE(Main_module::club_names.value(3), QString("3 Iron"));
    }

    // A database that another program holds locked: start-up says so.
    void locked_database() {
        auto& db = fresh_database();
        db.run_sql(db.database(), "update encryp set language = 1");
        data::Connection other;
        other.open("DSN=TeeSync");
        other.execute("BEGIN EXCLUSIVE");
        QVERIFY(!Main_module::Main());
        other.execute("ROLLBACK");
        QCOMPARE(Main_module::exit_status(), 1);
        QVERIFY2(ui::seam::last_shown().startsWith(
                     "La base de données TeeSync est verrouillée par un autre programme."),
                 qPrintable(ui::seam::last_shown()));
    }

    // Failures once the program runs: what happened and what to do in the
    // window's language, a failed read told as such, then the driver's text.
    void failures_while_running_data() {
        QTest::addColumn<int>("language"); // stored: 1 French, 2 English
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("says");
        QTest::newRow("journal cannot be made, English")
            << 2 << "journal"
            << "SQLite could not open or make a file beside the database (its journal, which "
               "every save makes in the database's folder): nothing was stored. Make the "
               "database's folder writable";
        QTest::newRow("journal cannot be made, French")
            << 1 << "journal"
            << "SQLite n'a pas pu ouvrir ou créer un fichier à côté de la base de données (son "
               "journal, que chaque enregistrement crée dans le dossier de la base de données) : "
               "rien n'a été enregistré.";
        QTest::newRow("locked while a list is read")
            << 2 << "locked"
            << "Another program is using the database right now: the window could not be "
               "opened. Try again in a moment.";
        QTest::newRow("locked while a list is read, French")
            << 1 << "locked"
            << "Un autre programme utilise la base de données en ce moment : la fenêtre n'a pas "
               "pu être ouverte.";
    }
    void failures_while_running() {
        QFETCH(int, language);
        QFETCH(QString, fault);
        QFETCH(QString, says);
        auto& db = fresh_database();
        db.run_sql(db.database(), QString("update encryp set language = %1; insert into games "
                                          "(date) values ('20260601080000')")
                                      .arg(language));
        QVERIFY(Main_module::Main());
        MainForm* main = MainForm::current();
        const QString journal = db.database() + "-journal";
        data::Connection other;
        if (fault == "journal") {
            // A journal that cannot be made, as in a folder whose rights let
            // the file be written but no file be made.
            QVERIFY(QFile::link("/nonexistent-folder/TeeSync.db-journal", journal));
            if (language == 1)
                main->mEn_Click(); // stores the language
            else
                main->mfr_Click();
            QFile::remove(journal);
        } else {
            other.open("DSN=TeeSync");
            other.execute("BEGIN EXCLUSIVE");
            main->mnOPenr_Click(); // reads the rounds
            other.execute("ROLLBACK");
        }
        QCOMPARE(ui::seam::shown().size(), 1);
        QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::Critical);
        const QString shown = ui::seam::last_shown();
        QVERIFY2(shown.startsWith(says), qPrintable(shown));
        QVERIFY2(shown.endsWith(fault == "journal" ? "unable to open database file (14))"
                                                   : "database is locked (5))"),
                 qPrintable(shown));
        QCOMPARE(Main_module::lang_fr, language == 1); // the window's language stayed
        QCOMPARE(stored_language().toInt(), language);
    }

    // A database made before the round key was unique gets the unique index
    // at start-up. A round stored more than once keeps its first copy; the
    // others are set aside, unchanged, and start-up says which and where.
    void round_key_made_unique_at_start_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("doubled"); // the rounds as named, "" for none
        QTest::addColumn<QString>("tables");  // where their copies went
        QTest::newRow("no key twice") << "insert into games (date, course_name) values "
                                         "('20260601080000', 'first'), ('20260602090000', 'first')"
                                      << ""
                                      << "";
        QTest::newRow("a key twice in games")
            << "insert into games (date, course_name) values ('20260601080000', 'first'), "
               "('20260602090000', 'first'), ('20260601080000', 'second')"
            << "2026-06-01 08:00:00"
            << "the table games_set_aside";
        QTest::newRow("a key three times in games and twice in cost")
            << "insert into games (date, course_name) values ('20260601080000', 'first'), "
               "('20260601080000', 'second'), ('20260601080000', 'third'); insert into cost "
               "(date, fg) values ('20260602090000', 1), ('20260602090000', 2)"
            << "2026-06-01 08:00:00, 2026-06-02 09:00:00"
            << "the tables games_set_aside and cost_set_aside";
    }
    void round_key_made_unique_at_start() {
        QFETCH(QString, sql);
        QFETCH(QString, doubled);
        QFETCH(QString, tables);
        auto& db = fresh_database();
        db.run_sql(db.database(), "update encryp set language = 2; drop index games_round_key; "
                                  "drop index cost_round_key; " +
                                      sql);
        QVERIFY(Main_module::Main());
        const QStringList shown = ui::seam::shown();
        QCOMPARE(shown.size(), doubled.isEmpty() ? 0 : 1);
        if (!doubled.isEmpty())
            QCOMPARE(shown.first(), "These rounds were stored more than once under one date and "
                                    "time: " +
                                        doubled +
                                        ".\nTeebook_International keeps one copy of each; the "
                                        "other copies were set aside, unchanged, in " +
                                        tables + " of the database (nothing was deleted).");
        auto& connection = DataEnvironment1().Connection1;
        auto indexes = connection.query(
            "select name from sqlite_master where type = 'index' and name like '%round_key' "
            "order by name");
        QStringList names;
        for (const QVariantList& row : indexes)
            names << row.value(0).toString();
        QCOMPARE(names, QStringList({"cost_round_key", "games2_round_key", "games_round_key"}));
        // Every copy is still somewhere: the first stored in games, the
        // others set aside.
        const auto kept = connection.query("select course_name from games where date = "
                                           "'20260601080000'");
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0][0].toString(), QString("first"));
        if (doubled.isEmpty())
            return;
        QStringList aside;
        for (const QVariantList& row :
             connection.query("select course_name from games_set_aside order by rowid"))
            aside << row.value(0).toString();
        QCOMPARE(aside, doubled.contains(",") ? QStringList({"second", "third"})
                                              : QStringList({"second"}));
        if (doubled.contains(",")) {
            const auto cost = connection.query("select fg from cost where date = "
                                               "'20260602090000'");
            QCOMPARE(cost.size(), 1);
            QCOMPARE(cost[0][0].toInt(), 1);
            QCOMPARE(connection.query("select fg from cost_set_aside").size(), 1);
        }
    }

    // A round stored twice with its shots, games2 and cost holding the copies
    // in the order of the row: one copy stays whole. The shots of the later
    // copy go aside with its rows, so the club statistics count each shot
    // once; the kept weather and cost rows are the kept round's, whichever
    // was stored first.
    void doubled_round_set_aside_with_its_shots_data() {
        QTest::addColumn<QString>("games2_order"); // course codes as stored
        QTest::addColumn<QString>("kept_weather");
        QTest::newRow("copies in one order") << "PINE-1 OAK-1"
                                             << "1";
        QTest::newRow("games2 copies in the other order") << "OAK-1 PINE-1"
                                                          << "1";
    }
    void doubled_round_set_aside_with_its_shots() {
        QFETCH(QString, games2_order);
        QFETCH(QString, kept_weather);
        auto& db = fresh_database();
        QString sql = "update encryp set language = 2; drop index games_round_key; drop index "
                      "games2_round_key; drop index cost_round_key; insert into games (date, "
                      "course_name, CODEF) values ('20310102100000', 'Pine', 'PINE-1'), "
                      "('20310102100000', 'Oak', 'OAK-1');";
        // games2 and cost hold the copies in one order: the cost copy kept is
        // the one stored where the kept round's games2 copy is.
        for (const QString& code : games2_order.split(' '))
            sql += QString(" insert into games2 (date, FC, conditionM) values ('20310102100000', "
                           "'%1', %2); insert into cost (date, fg) values ('20310102100000', %2);")
                       .arg(code, code == "PINE-1" ? "1" : "2");
        // Pine's copy: four Driver shots on hole 1; Oak's: three, stored after.
        for (int copy = 0; copy < 2; ++copy)
            for (int shot = 1; shot <= 4 - copy; ++shot)
                sql += QString(" insert into Stat_rounds (date, hole, shot, stickval, before, "
                               "after, unit) values ('20310102100000', 1, %1, 1, 300, 100, "
                               "'Yards');")
                           .arg(shot);
        db.run_sql(db.database(), sql);
        QVERIFY(Main_module::Main());
        QCOMPARE(ui::seam::shown(),
                 QStringList{"These rounds were stored more than once under one date and time: "
                             "2031-01-02 10:00:00.\nTeebook_International keeps one copy of "
                             "each; the other copies were set aside, unchanged, in the tables "
                             "games_set_aside, games2_set_aside, cost_set_aside and "
                             "Stat_rounds_set_aside of the database (nothing was deleted)."});
        auto& c = DataEnvironment1().Connection1;
        const auto value = [&](const QString& query) {
            const auto rows = c.query(query);
            return rows.size() == 1 ? rows[0].value(0).toString()
                                    : QString("%1 rows").arg(rows.size());
        };
        QCOMPARE(value("select CODEF from games"), QString("PINE-1"));
        QCOMPARE(value("select conditionM from games2"), kept_weather);
        QCOMPARE(value("select fg from cost"), QString("1"));
        QCOMPARE(value("select count(*) from Stat_rounds"), QString("4"));
        QCOMPARE(value("select count(*) from Stat_rounds_set_aside"), QString("3"));
        const auto tally = stat_sticks::tally_shots(
            c, stat_sticks::sql_stick_shots("20310101000000", "20310131235959", "", "", ""));
        QCOMPARE(tally.clubs[1].shots, 4);
        QCOMPARE(tally.rounds, 1);
    }

    // A round stored once whose hole holds its shots twice (two programs
    // entered the hole): the set that gives the hole's stored counts stays
    // whichever was stored first, the other goes aside, start-up names the
    // round in the window's language, and the club statistics count each
    // shot once.
    void doubled_shots_of_a_round_stored_once() {
        auto& db = fresh_database();
        QString sql = "update encryp set language = 1; insert into games (date, course_name, "
                      "CODEF, hole_long_count_1, hole_approach_count_1, hole_putt_count_1) values "
                      "('20310102100000', 'Pine', 'PINE-1', 2, 1, 1); insert into games2 (date, "
                      "FC) values ('20310102100000', 'PINE-1'); insert into cost (date, fg) "
                      "values ('20310102100000', 0);";
        // The other program's driver, driver and putt first, then the
        // driver, 3-iron, approach and putt that give the stored counts.
        const QList<std::pair<int, int>> shots{{1, 1}, {1, 1}, {14, 3}, {1, 1},
                                               {3, 1}, {9, 2}, {14, 3}};
        for (qsizetype i = 0; i < shots.size(); ++i)
            sql += QString(" insert into Stat_rounds (date, hole, shot, stickval, "
                           "shot_type_value, before, after, unit) values ('20310102100000', 1, "
                           "%1, %2, %3, 400, 100, 'Verges');")
                       .arg(i < 3 ? i + 1 : i - 2)
                       .arg(shots[i].first)
                       .arg(shots[i].second);
        db.run_sql(db.database(), sql);
        QVERIFY(Main_module::Main());
        QCOMPARE(ui::seam::shown(),
                 QStringList{"Des coups de ces rondes étaient enregistrés plus d'une fois sous le "
                             "même numéro : 2031-01-02 10:00:00.\nTeebook_International garde sur "
                             "chacun de ces trous les coups qui donnent les comptes du trou "
                             "(sinon le premier enregistré de chaque numéro) ; les autres coups "
                             "ont été mis de côté, tels quels, dans la table "
                             "Stat_rounds_set_aside de la base de données (rien n'a été effacé)."});
        auto& c = DataEnvironment1().Connection1;
        QCOMPARE(c.query("select stickval from Stat_rounds order by shot"),
                 (QList<QVariantList>{{1}, {3}, {9}, {14}}));
        QCOMPARE(c.query("select count(*) from Stat_rounds_set_aside").value(0).value(0).toInt(),
                 3);
        const auto tally = stat_sticks::tally_shots(
            c, stat_sticks::sql_stick_shots("20310101000000", "20310131235959", "", "", ""));
        QCOMPARE(tally.clubs[1].shots, 1);
        QCOMPARE(tally.clubs[3].shots, 1);
    }

    // A database made before the shots' index on the round key, hole and
    // shot number gets it at start-up (in place of the earlier one on the
    // round key and hole). One that cannot take it now (another program is
    // writing) opens as it is, its holes that hold a shot number twice
    // found all the same.
    void shot_index_added_when_missing_data() {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QStringList>("indexes");
        QTest::addColumn<QString>("message");
        const QString set_aside = "Some shots of these rounds were stored more than once";
        QTest::newRow("no index") << "" << false << QStringList{"(date, hole, shot)"} << set_aside;
        QTest::newRow("the earlier index")
            << "create index Stat_rounds_date_hole on Stat_rounds (date, hole)" << false
            << QStringList{"(date, hole, shot)"} << set_aside;
        QTest::newRow("the earlier index, another program writing")
            << "create index Stat_rounds_date_hole on Stat_rounds (date, hole)" << true
            << QStringList{"(date, hole)"}
            << "Some shots of these rounds are stored more than once";
    }
    void shot_index_added_when_missing() {
        QFETCH(QString, earlier);
        QFETCH(bool, locked);
        QFETCH(QStringList, indexes);
        QFETCH(QString, message);
        auto& db = fresh_database();
        db.run_sql(db.database(),
                   "update encryp set language = 2; drop index Stat_rounds_date_hole_shot; " +
                       earlier +
                       "; insert into games (date, course_name, CODEF, hole_long_count_1) values "
                       "('20310102100000', 'Pine', 'PINE-1', 1); insert into games2 (date, FC) "
                       "values ('20310102100000', 'PINE-1'); insert into cost (date, fg) values "
                       "('20310102100000', 0); insert into Stat_rounds (date, hole, shot, "
                       "stickval) values ('20310102100000', 1, 1, 1), ('20310102100000', 1, 1, "
                       "3)");
        data::Connection other;
        if (locked) {
            other.open("DSN=TeeSync");
            other.execute("BEGIN IMMEDIATE");
        }
        const bool started = Main_module::Main();
        if (locked)
            other.execute("ROLLBACK");
        QVERIFY(started);
        QVERIFY2(ui::seam::last_shown().startsWith(message + " under one shot number: "
                                                             "2031-01-02 10:00:00.\n"),
                 qPrintable(ui::seam::last_shown()));
        QStringList made;
        for (const QVariantList& row : DataEnvironment1().Connection1.query(
                 "select sql from sqlite_master where type = 'index' and tbl_name = "
                 "'Stat_rounds' order by name")) {
            const QString sql = row.value(0).toString();
            made << sql.mid(sql.indexOf('('));
        }
        QCOMPARE(made, indexes);
    }

    void round_dates_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("no round") << "" << 0 << ""
                                  << "";
        QTest::newRow("trimmed, in key order")
            << "insert into games (date) values ('20260602090000  '), ('20260601080000')" << 2
            << "20260601080000"
            << "20260602090000";
        QTest::newRow("more than 366")
            << "insert into games (date) with recursive n(i) as (select 1 union all select i + 1 "
               "from n where i < 400) select printf('2026%010d', i) from n"
            << 400 << "20260000000001"
            << "20260000000400";
    }
    void round_dates() {
        QFETCH(QString, sql);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        auto& db = fresh_database();
        db.run_sql(db.database(), "update encryp set language = 2; " + sql);
        QVERIFY(Main_module::Main());
        QCOMPARE(Main_module::round_count, count);
        QCOMPARE(Main_module::round_dates.size(), count);
        QCOMPARE(Main_module::round_dates.value(0), first);
        QCOMPARE(Main_module::round_dates.value(count - 1), last);
        QVERIFY(!DataEnvironment1().rsgames.is_open());
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
