// A failure at every write: each operation that writes several statements is
// walked through a refusal at each of them in turn (the first N writes run,
// the next is refused, N = 0, 1, 2, ... until the operation runs to its end).
// After each refusal the database holds none of the operation, as the
// program's own connection and any other see it, the golfer is told, and
// what the golfer did is still there: once the database takes writes again,
// the same action stores all of it.
#include "tests/desktop/shot_saving_fixture.h"
#include "tests/support/database_content.h"

#include <climits>

using testsupport::content_difference;
using testsupport::database_content;
using testsupport::DatabaseContent;
using testsupport::WritesAllowed;

class TestEachWriteRefused : public QObject, public ShotSavingFixture {
    Q_OBJECT

    static data::Connection& connection() { return DataEnvironment1().Connection1; }

    // The database holds what it held before: for the program's connection,
    // and for any other.
    void holds(const DatabaseContent& expected) {
        QVERIFY(!connection().in_transaction());
        const DatabaseContent seen = database_content(connection());
        QVERIFY2(seen == expected, qPrintable(content_difference(expected, seen)));
        const DatabaseContent stored = database_content(db->database());
        QVERIFY2(stored == expected, qPrintable(content_difference(expected, stored)));
    }

    // The last message shown tells the refusal.
    static void told() {
        QVERIFY2(ui::seam::last_shown().contains(WritesAllowed::driver_text()),
                 qPrintable(ui::seam::shown().join(" / ")));
    }

    // OK in the round window with the first `allowed` writes let through
    // (all when negative): a refused save keeps the window open, stores
    // nothing and says so, and the next OK stores the round. refused tells
    // whether a write was refused; the content is the database's at the end.
    void ok_with_writes_allowed(RoundEntryForm& w, int allowed, bool& refused,
                                DatabaseContent& end) {
        const DatabaseContent before = database_content(connection());
        ui::seam::clear();
        {
            WritesAllowed writes(connection(), allowed < 0 ? INT_MAX : allowed);
            w.Command1[4]->click();
            refused = writes.refused();
            if (refused) {
                QVERIFY(w.is_loaded());
                told();
                holds(before);
            }
        }
        if (refused) {
            ui::seam::clear();
            w.Command1[4]->click();
        }
        QVERIFY2(!w.is_loaded(), qPrintable(ui::seam::shown().join(" / ")));
        end = database_content(connection());
    }

    // The round typed in a new round window: the header and two holes.
    static void type_new_round(RoundEntryForm& w) {
        w.pList->item(1)->setSelected(true);
        w.conditions->setEditText("Rainy");
        w.UpDown1->setValue(-3);
        enter_hole(w, 2, 1, 2, 0);
        QVERIFY(w.TabStrip1->select_tab(2));
        enter_hole(w, 3, 0, 1, 1);
    }

    // What the orphan-shot purge finds: the shots of a round that is kept,
    // and of two rounds removed.
    void store_orphans() {
        for (const char* sql :
             {"insert into games (date) values ('20260601080000')",
              "insert into Stat_rounds (date, hole) values ('20260601080000', 1)",
              "insert into Stat_rounds (date, hole) values ('20260101000000', 1)",
              "insert into Stat_rounds (date, hole) values ('20260101000000', 2)",
              "insert into Stat_rounds (date, hole) values ('20260702000000', 4)"})
            connection().execute(sql);
    }

    // Rounds stored twice by two programs, and their shots: a round whose
    // games, games2 and cost rows and hole 1 shots are held twice, and a
    // round stored once whose hole 1 holds its shots twice.
    void store_doubled_rounds() {
        QString sql = "update encryp set language = 2; drop index games_round_key; drop index "
                      "games2_round_key; drop index cost_round_key;";
        for (const char* code : {"PINE-1", "OAK-1"})
            sql += QString(" insert into games (date, course_name, CODEF) values "
                           "('20310102100000', '%1', '%1'); insert into games2 (date, FC) "
                           "values ('20310102100000', '%1'); insert into cost (date, fg) values "
                           "('20310102100000', %2);")
                       .arg(code)
                       .arg(QString(code).size());
        for (int copy = 0; copy < 2; ++copy)
            for (int shot = 1; shot <= 3; ++shot)
                sql += QString(" insert into Stat_rounds (date, hole, shot, stickval, before, "
                               "after, unit) values ('20310102100000', 1, %1, %2, 300, 100, "
                               "'Yards');")
                           .arg(shot)
                           .arg(copy + 1);
        sql += " insert into games (date, course_name, CODEF, hole_long_count_1, "
               "hole_putt_count_1) values ('20310103100000', 'Pine', 'PINE-1', 1, 1); insert into "
               "games2 (date, FC) values ('20310103100000', 'PINE-1'); insert into cost (date) "
               "values ('20310103100000');";
        for (int copy = 0; copy < 2; ++copy)
            for (int shot = 1; shot <= 2; ++shot)
                sql += QString(" insert into Stat_rounds (date, hole, shot, stickval, "
                               "shot_type_value, before, after, unit) values ('20310103100000', "
                               "1, %1, %2, %1, 300, 100, 'Yards');")
                           .arg(shot)
                           .arg(shot == 1 ? 1 : 14);
        seed(sql);
    }

    // Start-up, as the program starts, with the first `allowed` writes let
    // through (all when negative); refused tells whether one was refused.
    void start_up_with_writes_allowed(int allowed, bool& refused) {
        reset_DataEnvironment1();
        Main_module::reset_globals();
        ui::seam::clear();
        WritesAllowed writes(connection(), allowed < 0 ? INT_MAX : allowed);
        Main_module::Main();
        refused = writes.refused();
        if (MainForm* m = MainForm::current())
            m->hide();
    }

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // A new round's save: games2, games and cost, with the header and the
    // holes typed.
    void a_new_round() {
        DatabaseContent all;
        bool refused = false;
        run_new_round(false, [&](RoundEntryForm& w) {
            type_new_round(w);
            ok_with_writes_allowed(w, -1, refused, all);
        });
        QCOMPARE(all.value("games").size(), 1);
        testsupport::walk_writes([&](int allowed, bool& ran_to_end) {
            stop();
            start();
            DatabaseContent end;
            run_new_round(false, [&](RoundEntryForm& w) {
                type_new_round(w);
                ok_with_writes_allowed(w, allowed, refused, end);
            });
            ran_to_end = !refused;
            QVERIFY2(end == all, qPrintable(content_difference(all, end)));
        });
    }

    // A stored round's save in detailed entry: a change to the hole's shots
    // (shots removed, added, renumbered), a partner chosen and the
    // temperature changed.
    void a_stored_round_data() {
        QTest::addColumn<QString>("change");
        for (const Change& c : changes)
            QTest::newRow(c.name) << c.name;
    }
    void a_stored_round() {
        QFETCH(QString, change);
        const auto change_round = [&](RoundEntryForm& w) {
            make(w, change);
            w.pList->item(1)->setSelected(true);
            w.UpDown1->setValue(-3);
        };
        DatabaseContent all;
        bool refused = false;
        {
            RoundEntryForm& w = open_three_shot_hole();
            change_round(w);
            ok_with_writes_allowed(w, -1, refused, all);
        }
        testsupport::walk_writes([&](int allowed, bool& ran_to_end) {
            stop();
            start();
            RoundEntryForm& w = open_three_shot_hole();
            change_round(w);
            DatabaseContent end;
            ok_with_writes_allowed(w, allowed, refused, end);
            ran_to_end = !refused;
            QVERIFY2(end == all, qPrintable(content_difference(all, end)));
        });
    }

    // The start-up's set-aside of the rounds and shots stored twice.
    void the_set_aside_of_doubled_rows() {
        DatabaseContent all;
        bool refused = false;
        stop();
        start();
        store_doubled_rounds();
        start_up_with_writes_allowed(-1, refused);
        all = database_content(db->database());
        testsupport::walk_writes([&](int allowed, bool& ran_to_end) {
            stop();
            start();
            store_doubled_rounds();
            const DatabaseContent before = database_content(db->database());
            start_up_with_writes_allowed(allowed, refused);
            ran_to_end = !refused;
            const DatabaseContent after = database_content(db->database());
            if (ran_to_end) {
                QVERIFY2(after == all, qPrintable(content_difference(all, after)));
                return;
            }
            QVERIFY2(after == before, qPrintable(content_difference(before, after)));
            // Told that the rounds and shots stored twice stay so.
            const QStringList told = ui::seam::shown();
            QVERIFY2(told.size() == 1 &&
                         told[0].startsWith("These rounds are stored more than once under one "
                                            "date and time: 2031-01-02 10:00:00.\n") &&
                         told[0].contains("\n\nSome shots of these rounds are stored more than "
                                          "once under one shot number: 2031-01-03 10:00:00.\n"),
                     qPrintable(told.join(" / ")));
            // The next start sets them aside.
            start_up_with_writes_allowed(-1, refused);
            const DatabaseContent next = database_content(db->database());
            QVERIFY2(next == all, qPrintable(content_difference(all, next)));
        });
    }

    // The orphan-shot purge (the main window's hidden TEST item): the shots
    // of every round removed go together or stay together, and "Fin" comes
    // only when they went.
    void the_orphan_shot_purge() {
        testsupport::walk_writes([&](int allowed, bool& ran_to_end) {
            stop();
            start();
            store_orphans();
            const DatabaseContent before = database_content(connection());
            ui::seam::clear();
            {
                WritesAllowed writes(connection(), allowed);
                main_form().mcoh->trigger();
                ran_to_end = !writes.refused();
            }
            const QStringList shown = ui::seam::shown();
            QCOMPARE(shown.mid(0, 2), (QStringList{"20260101000000", "20260702000000"}));
            if (ran_to_end) {
                QCOMPARE(shown.mid(2), (QStringList{"2", "Fin"}));
                const auto left = connection().query("select date from Stat_rounds");
                QCOMPARE(left.size(), 1);
                QCOMPARE(left.first().value(0).toString(), QString("20260601080000"));
                return;
            }
            QCOMPARE(shown.size(), 3);
            told();
            holds(before);
        });
    }
};

QTEST_MAIN(TestEachWriteRefused)
#include "test_each_write_refused.moc"
