/*
 * Drives the hidden TEST menu item of the main window, which removes the shots in Stat_rounds
 * whose date key matches no row of games, and checks what it reports and what it leaves behind.
 * Each data row seeds games and Stat_rounds on a fresh copy of the database, triggers the item
 * once, then compares the messages recorded by the dialog seam, the shots left and the state of
 * both recordsets. The messages are each removed key in ascending order, then the number of
 * removed rounds, then "Fin". A second case checks that a refused delete leaves every shot in
 * place and ends on the error.
 */
#include "desktop/app/MainForm.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/ui/dialogs.h"
#include "tests/support/failing_write.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>

class TestOrphanPurge : public QObject {
    Q_OBJECT
    // One data source for the whole class (unixODBC keeps what it read), a
    // fresh copy of its database for each row.
    std::unique_ptr<testsupport::TeeSyncDatabase> db;

    // The copy is restored before the database is opened, so each data row starts from the same
    // tables whatever the previous row inserted or deleted.
    void use_fresh_database() {
        testsupport::make_or_restore(db);
        Main_module::open_database();
    }

    // Counts every row of Stat_rounds, orphan or not, so a failed purge can be shown to have
    // changed nothing.
    static int stored_shots() {
        return DataEnvironment1()
            .Connection1.query("select count(*) from Stat_rounds")
            .value(0)
            .value(0)
            .toInt();
    }

private slots:
    // The seam records the messages the purge shows for ui::seam::shown(), and the reset keeps
    // recordsets from an earlier row out of this one.
    void init() {
        testsupport::use_test_seam();
        reset_DataEnvironment1();
    }
    void cleanup() { reset_DataEnvironment1(); }

    void purge_data() {
        QTest::addColumn<QStringList>("rounds");
        QTest::addColumn<QStringList>("shots"); // "key/hole"
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("left"); // keys of the shots left, in key order
        // The same key appears three times because all three shots of the one stored round
        // survive, on holes 1, 1 and 2, and left holds one key per surviving shot.
        const QStringList kept{"20260601080000", "20260601080000", "20260601080000"};
        const QStringList kept_shots{"20260601080000/1", "20260601080000/1", "20260601080000/2"};
        QTest::newRow("no orphan")
            << QStringList{"20260601080000"} << kept_shots << QStringList{"0", "Fin"} << kept;
        // Three shots of one removed round still count as one round, so the messages are its key
        // once, then "1".
        QTest::newRow("one removed round on several holes")
            << QStringList{"20260601080000"}
            << kept_shots + QStringList{"20260501070000/2", "20260501070000/1", "20260501070000/3"}
            << QStringList{"20260501070000", "1", "Fin"} << kept;
        // The orphan keys arrive out of order and on several holes, yet they are reported in
        // ascending order, and three orphan shots give a count of 2 rounds.
        QTest::newRow("two removed rounds, in key order")
            << QStringList{"20260601080000"}
            << QStringList{"20260702000000/1", "20260601080000/1", "20260101000000/4",
                           "20260702000000/2"}
            << QStringList{"20260101000000", "20260702000000", "2", "Fin"}
            << QStringList{"20260601080000"};
        // With games empty, every shot is an orphan.
        QTest::newRow("no round at all")
            << QStringList{} << QStringList{"20260601080000/1", "20260601080000/2"}
            << QStringList{"20260601080000", "1", "Fin"} << QStringList{};
        // Even with nothing to purge, the count 0 and "Fin" are shown.
        QTest::newRow("no shot") << QStringList{"20260601080000"} << QStringList{}
                                 << QStringList{"0", "Fin"} << QStringList{};
        // A key that holds an apostrophe is reported and its shot removed like any other, and the
        // shot of the stored round stays.
        QTest::newRow("a quote in a key")
            << QStringList{"20260601080000"} << QStringList{"2026'01/1", "20260601080000/1"}
            << QStringList{"2026'01", "1", "Fin"} << QStringList{"20260601080000"};
    }
    void purge() {
        QFETCH(QStringList, rounds);
        QFETCH(QStringList, shots);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, left);
        use_fresh_database();
        auto& env = DataEnvironment1();
        for (const QString& key : rounds)
            env.Connection1.execute("insert into games (date) values (?)", {key});
        for (const QString& shot : shots)
            env.Connection1.execute("insert into Stat_rounds (date, hole) values (?, ?)",
                                    {shot.section('/', 0, 0), shot.section('/', 1).toInt()});
        // games2 gets a row under the key of a removed round, and the final check expects it to
        // survive the purge.
        env.Connection1.execute("insert into games2 (date) values ('20260501070000')");

        main_form().mcoh->trigger(); // the hidden TEST item

        QCOMPARE(ui::seam::shown(), messages);
        QStringList remaining;
        for (const auto& row :
             env.Connection1.query("select date from Stat_rounds order by date, hole"))
            remaining << row.value(0).toString();
        QCOMPARE(remaining, left);
        // Both recordsets are closed afterwards, and rsStat_rounds is left with its full query
        // ordered by date and hole.
        QVERIFY(!env.rsgames.is_open() && !env.rsStat_rounds.is_open());
        QCOMPARE(env.rsStat_rounds.command_text(),
                 QString("select * from Stat_rounds order by date,hole"));
        // Only the shots go: rounds and their other rows stay.
        QCOMPARE(env.Connection1.query("select count(*) from games").value(0).value(0).toInt(),
                 rounds.size());
        QCOMPARE(env.Connection1.query("select count(*) from games2").value(0).value(0).toInt(), 1);
    }

    // A purge that fails leaves every shot where it was and never says
    // "Fin": the database refuses to lose the second removed round's shots
    // (after the first round's are gone), or refuses every write.
    void a_refused_delete_leaves_every_shot_data() {
        QTest::addColumn<bool>("read_only"); // else only the second round's shots are kept
        QTest::addColumn<QString>("says");   // part of the failure shown
        QTest::newRow("second round refused") << false << "second round kept";
        QTest::newRow("read-only database") << true << "readonly database";
    }
    void a_refused_delete_leaves_every_shot() {
        QFETCH(bool, read_only);
        QFETCH(QString, says);
        use_fresh_database();
        auto& env = DataEnvironment1();
        // One stored round and two orphan rounds: 20260101000000 with two shots and 20260702000000
        // with one.
        env.Connection1.execute("insert into games (date) values ('20260601080000')");
        for (const char* shot :
             {"20260601080000", "20260101000000", "20260101000000", "20260702000000"})
            env.Connection1.execute("insert into Stat_rounds (date, hole) values (?, 1)",
                                    {QString(shot)});
        const int before = stored_shots();
        std::optional<testsupport::FailingWrite> fault;
        // ReadOnly makes every write to Stat_rounds fail. Otherwise a temp trigger aborts only the
        // delete of the 20260702000000 shot, which comes after the 20260101000000 shots in key
        // order.
        if (read_only)
            fault.emplace(env.Connection1, testsupport::WriteFault::ReadOnly, "Stat_rounds");
        else
            env.Connection1.execute("create temp trigger keep_second before delete on "
                                    "main.Stat_rounds when old.date = '20260702000000' begin "
                                    "select raise(abort, 'second round kept'); end");

        main_form().mcoh->trigger();

        // The messages are read and both faults are removed before any check runs, because a
        // failing QCOMPARE returns at once and would leave the trigger or the fault on the shared
        // data source.
        const QStringList shown = ui::seam::shown();
        fault.reset();
        env.Connection1.execute("drop trigger if exists temp.keep_second");
        // A count equal to before shows that the 20260101000000 shots, deleted before the refusal,
        // are back as well.
        QCOMPARE(stored_shots(), before);
        // Both orphan keys are listed before the failure, and three messages in all means that
        // neither the count nor "Fin" followed.
        QCOMPARE(shown.mid(0, 2), (QStringList{"20260101000000", "20260702000000"}));
        QCOMPARE(shown.size(), 3);
        QVERIFY2(shown.last().contains(says), qPrintable(shown.last()));
        QVERIFY(!env.rsgames.is_open() && !env.rsStat_rounds.is_open());
    }
};

QTEST_MAIN(TestOrphanPurge)
#include "test_orphan_purge.moc"
