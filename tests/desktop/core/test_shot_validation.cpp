/*
 * Tests shot_validation::validate_shots, the walk over one hole's shots. The walk renumbers them
 * from 1 and chains each shot's start from the end of the one before. It converts units around the
 * green, marks cal and stops at the first shot without a club or a type. walk feeds it rows given
 * as "key=value" strings and compares its result and the stored rows. not_narrowed shows it leaves
 * a record set alone unless the record set holds the view's hole. The last test shows its edits
 * stay pending in the record set until a save succeeds.
 */
#include "desktop/rounds/core/shot_validation.h"
#include "platform/data/data_error.h"
#include "tests/desktop/core/shot_fixture.h"

#include <QtTest>

using shot_fixture::ShotDatabase;

class TestShotValidation : public QObject {
    Q_OBJECT
    ShotDatabase db;

private slots:
    void init() { db.start(); }
    void cleanup() { db.stop(); }

    void walk_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("yards");
        QTest::addColumn<QStringList>("shots");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("after"); // n b a u cal
        // The refusal text ends with a space; each row appends the number of the refused shot.
        const QString refused =
            "Please indicate a golf club and the type of shot (QIX) for the shot ";
        // Shot numbers 3, 5 and 9 become 1, 2 and 3. Shot 2's b=99 is replaced by 150 and shot 3
        // starts at 10; as the last shot is not a putt and ends at 0, it gets cal=1.
        QTest::newRow("gaps renumbered, distances chained")
            << false << "350"
            << QStringList{"n=3 sv=1 t=1 a=150 u=Yards", "n=5 sv=7 t=2 a=10 u=Yards b=99",
                           "n=9 sv=5 t=2 a=0 u=Yards"}
            << true << ""
            << QStringList{"n=1 b=350 a=150 u=Yards cal=0", "n=2 b=150 a=10 u=Yards cal=0",
                           "n=3 b=10 a=0 u=Yards cal=1"};
        // Shot 2 has club 0. It is still renumbered and chained to b=150 and its null a becomes 0,
        // but the walk stops there, so shot 3 keeps n=6 and b=77.
        QTest::newRow("second shot without club stops the walk there")
            << false << "350"
            << QStringList{"n=4 sv=1 t=1 a=150 u=Yards", "n=5 sv=0 t=2 a=null u=null",
                           "n=6 sv=5 t=2 a=3 u=Yards b=77"}
            << false << refused + "2"
            << QStringList{"n=1 b=350 a=150 u=Yards cal=0", "n=2 b=150 a=0 u=Yards cal=0",
                           "n=6 b=77 a=3 u=Yards cal=0"};
        // In French the refusal is in French and names shot 1; the hole length still goes into b.
        QTest::newRow("French message, no type on the first shot")
            << true << "350" << QStringList{"sv=1 t=0 a=200 u=Verges"} << false
            << "Il faut indiquer le bâton et le type de coup (QIX) pour le coup 1"
            << QStringList{"n=1 b=350 a=200 u=Verges cal=0"};
        // The shot before a putt goes from 10 yards to 30 feet (10 × 3). The putt's b is 10, the
        // value from before the conversion.
        QTest::newRow("entering the green: the shot before the putt goes to feet")
            << false << "350" << QStringList{"sv=1 t=1 a=10 u=Yards", "sv=14 t=3 a=0 u=Feets"}
            << true << ""
            << QStringList{"n=1 b=350 a=30 u=Feets cal=0", "n=2 b=10 a=0 u=Feets cal=0"};
        // A shot already in Feets stays at 30, and the putt's given b=10 is replaced by 30.
        QTest::newRow("a second walk does not convert again")
            << false << "350" << QStringList{"sv=1 t=1 a=30 u=Feets", "sv=14 t=3 a=0 u=Feets b=10"}
            << true << ""
            << QStringList{"n=1 b=350 a=30 u=Feets cal=0", "n=2 b=30 a=0 u=Feets cal=0"};
        // In French, a last shot that is not a putt, in Pieds, goes back to Verges: 31 / 3 =
        // 10.3333.
        QTest::newRow("leaving the green: a last shot in feet back to yards (French)")
            << true << "350" << QStringList{"sv=1 t=1 a=200 u=Verges", "sv=7 t=2 a=31 u=Pieds"}
            << true << ""
            << QStringList{"n=1 b=350 a=200 u=Verges cal=0", "n=2 b=200 a=10.3333 u=Verges cal=0"};
        // A single shot that is not a putt and ends at 0 gets cal=1, and it starts at the hole's
        // 120.
        QTest::newRow("chip-in marks cal")
            << false << "120" << QStringList{"sv=9 t=2 a=0 u=Yards"} << true << ""
            << QStringList{"n=1 b=120 a=0 u=Yards cal=1"};
        // A cal already set on shot 1 stays although that shot ends at 20; shot 2, ending at 5,
        // gets cal=0.
        QTest::newRow("cal is never cleared")
            << false << "350" << QStringList{"sv=9 t=2 a=20 u=Yards cal", "sv=9 t=2 a=5 u=Yards"}
            << true << ""
            << QStringList{"n=1 b=350 a=20 u=Yards cal=1", "n=2 b=20 a=5 u=Yards cal=0"};
        // A putt holed at 0 gets no cal, and the hole length of 15 goes into b.
        QTest::newRow("only shot a putt")
            << false << "15" << QStringList{"sv=14 t=3 a=0 u=Feets"} << true << ""
            << QStringList{"n=1 b=15 a=0 u=Feets cal=0"};
        // Units left null are filled from the type and the language, here Pieds for both. Shot 1's
        // 10 becomes 30 because a putt follows it, and the putt's null a becomes 0.
        QTest::newRow("empty units follow the type and the language")
            << true << "350" << QStringList{"sv=1 t=1 a=10 u=null", "sv=14 t=3 a=null u=null"}
            << true << ""
            << QStringList{"n=1 b=350 a=30 u=Pieds cal=0", "n=2 b=10 a=0 u=Pieds cal=0"};
        // In a French view the English unit Yards is not rewritten to Verges.
        QTest::newRow("a word of the other language is kept")
            << true << "350" << QStringList{"sv=1 t=1 a=200 u=Yards", "sv=5 t=2 a=5 u=Yards"}
            << true << ""
            << QStringList{"n=1 b=350 a=200 u=Yards cal=0", "n=2 b=200 a=5 u=Yards cal=0"};
        // Club 0 is refused, but a null club with a type passes.
        QTest::newRow("Null club with a type passes")
            << false << "350" << QStringList{"sv=null t=2 a=5 u=Yards"} << true << ""
            << QStringList{"n=1 b=350 a=5 u=Yards cal=0"};
        // An empty hole length ends the walk before any change: n stays 4 and a stays null.
        QTest::newRow("hole length that is no number: nothing touched")
            << false << "" << QStringList{"n=4 sv=0 t=0 a=null u=null"} << true << ""
            << QStringList{"n=4 b=0 a=null u=null cal=0"};
        // With no rows the check passes with an empty message.
        QTest::newRow("no shot") << false << "350" << QStringList{} << true << "" << QStringList{};
    }
    void walk() {
        QFETCH(bool, french);
        QFETCH(QString, yards);
        QFETCH(QStringList, shots);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        QFETCH(QStringList, after);
        ShotDatabase::add_shots(3, shots);
        const auto view = ShotDatabase::view(3, french, yards);
        auto& rs = ShotDatabase::narrowed(view);

        const auto check = shot_validation::validate_shots(rs, view);
        QCOMPARE(check.ok, ok);
        QCOMPARE(check.message, message);
        // update is called only when the record set has a current row, which the "no shot" row
        // lacks.
        if (rs.is_open() && rs.visible_count() > 0 && !rs.bof() && !rs.eof())
            rs.update();
        QCOMPARE(ShotDatabase::stored(3, "n b a u cal"), after);
    }

    // The procedure works only on the hole query of the round and hole shown.
    void not_narrowed_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("designed text") << "select * from Stat_rounds";
        QTest::newRow("unload text") << "select * from stat_rounds";
        QTest::newRow("purge text") << "select * from Stat_rounds order by date,hole";
        QTest::newRow("another hole") << shot_rules::hole_query(shot_fixture::round_key, 4);
        QTest::newRow("another round") << shot_rules::hole_query("20250101000000", 3);
    }
    void not_narrowed() {
        QFETCH(QString, command);
        // A walk would renumber this shot 7 to 1, so its staying 7 shows the walk did not run.
        ShotDatabase::add_shots(3, {"n=7 sv=0 t=0 a=null u=null"});
        auto& rs = ShotDatabase::env().rsStat_rounds;
        // The command text is set directly, so the record set holds Stat_rounds rows but not the
        // view's hole query.
        rs.set_command_text(command);
        rs.open();
        const auto check = shot_validation::validate_shots(rs, ShotDatabase::view(3));
        QVERIFY(check.ok);
        QVERIFY(check.message.isEmpty());
        // No edit is left pending, so no row was touched.
        QVERIFY(!rs.has_pending_changes());
        QCOMPARE(ShotDatabase::stored(3, "n a u"), QStringList{"n=7 a=null u=null"});
    }

    // The check's renumbering waits for the round's save; a save the
    // database refuses raises, stores nothing and keeps the renumbering
    // pending for the next save.
    void a_refused_save_keeps_the_renumbering() {
        ShotDatabase::add_shots(3, {"n=5 sv=1 t=1 a=150 u=Yards", "n=6 sv=1 t=1 a=100 u=Yards"});
        const auto view = ShotDatabase::view(3);
        auto& rs = ShotDatabase::narrowed(view);
        // The walk leaves its renumbering in the record set as pending edits.
        QVERIFY(shot_validation::validate_shots(rs, view).ok);
        // A trigger that aborts every update on Stat_rounds makes the next save fail inside the
        // database, with the trigger's text.
        ShotDatabase::env().Connection1.execute(
            "create trigger no_shot_update before update on Stat_rounds "
            "begin select raise(abort, 'shots are read-only'); end");
        try {
            ShotDatabase::save();
            QFAIL("the refused save passed for done");
        } catch (const data::DataError& e) {
            QVERIFY2(e.description().contains("shots are read-only"), qPrintable(e.description()));
        }
        // Read straight from the table rather than through the record set, so the numbers show
        // what was stored: still 5 and 6.
        const auto numbers =
            ShotDatabase::env().Connection1.query("select shot from Stat_rounds order by rowid");
        QCOMPARE(numbers.value(0).value(0).toInt(), 5);
        QCOMPARE(numbers.value(1).value(0).toInt(), 6);
        QVERIFY(rs.has_pending_changes());
        ShotDatabase::env().Connection1.execute("drop trigger no_shot_update");
        // With the trigger dropped, the fixture shows the pending edits as n=1 and n=2, with b
        // chained from 350 to 150.
        QCOMPARE(ShotDatabase::stored(3, "n b"), (QStringList{"n=1 b=350", "n=2 b=150"}));
    }
};

QTEST_MAIN(TestShotValidation)
#include "test_shot_validation.moc"
