/*
 * Runs the shot-editing commands of one hole against a fixture database and checks the rows they
 * leave behind. Each test adds shots to a hole with ShotDatabase::add_shots, builds that hole's
 * view and takes the record set narrowed to it. It then calls one command from shot_commands and
 * reads the hole back through ShotDatabase::stored, as one "key=value" string per row in the
 * listed column order. init and cleanup start and stop the fixture around every test function and
 * every data row, so shots added for one row never reach the next.
 */
#include "desktop/rounds/core/shot_commands.h"
#include "tests/desktop/core/shot_fixture.h"

#include <QtTest>

using shot_fixture::ShotDatabase;
using Outcome = shot_commands::NextShot::Outcome;

class TestShotCommands : public QObject {
    Q_OBJECT
    ShotDatabase db;

private slots:
    void init() { db.start(); }
    void cleanup() { db.stop(); }

    // The drop rule of the commit: only the hole's untouched default shot goes.
    void commit_data() {
        QTest::addColumn<QStringList>("shots");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("left"); // n sv N
        // The only row that goes has no club or type, and both of its length fields equal the
        // hole's 350, as the default shot is made; the check then passes on an empty hole.
        QTest::newRow("untouched default shot dropped")
            << QStringList{"f=1 b=350 v=350"} << 0 << true << true << QStringList{};
        // This is the same default row, but with a club and a type set, so it stays and gets the
        // par, 4 in this view, written into N.
        QTest::newRow("default shot with club and type kept")
            << QStringList{"sv=1 t=1 f=1 b=350"} << 0 << false << true
            << QStringList{"n=1 sv=1 N=4"};
        // A distance typed on the default shot keeps it. Without a club the check fails, yet N is
        // still written.
        QTest::newRow("a typed distance keeps the shot, and the check refuses it")
            << QStringList{"a=120 f=1"} << 0 << false << false << QStringList{"n=1 sv=0 N=4"};
        // With the cursor on the first of two rows, a first row without a club is not taken for
        // the default. The check fails on it and both rows stay.
        QTest::newRow("a top row without club is kept when shots follow it")
            << QStringList{"sv=0 t=1 a=150", "sv=7 t=2 a=10"} << 0 << false << false
            << QStringList{"n=1 sv=0 N=4", "n=2 sv=7 N=0"};
        // The cursor is on the second row, yet N=4 lands on shot 1 and the second row keeps N=0,
        // so the par does not follow the current row.
        QTest::newRow("par stored on the first shot from any row")
            << QStringList{"sv=1 t=1 a=150", "sv=7 t=2 a=0"} << 1 << false << true
            << QStringList{"n=1 sv=1 N=4", "n=2 sv=7 N=0"};
    }
    // current is a zero-based row index made current before the commit. The result reports whether
    // a row was dropped and what the check said, and the rows left are read as n sv N.
    void commit() {
        QFETCH(QStringList, shots);
        QFETCH(int, current);
        QFETCH(bool, dropped);
        QFETCH(bool, ok);
        QFETCH(QStringList, left);
        ShotDatabase::add_shots(1, shots);
        // view(1) takes the fixture's defaults, which the expected rows show as a 350 hole length
        // and par 4.
        const auto view = ShotDatabase::view(1);
        auto& rs = ShotDatabase::narrowed(view);
        rs.set_absolute_position(current);
        const auto r = shot_commands::commit_shots(rs, view);
        QCOMPARE(r.dropped, dropped);
        QCOMPARE(r.check.ok, ok);
        QCOMPARE(ShotDatabase::stored(1, "n sv N"), left);
    }

    // The scorecard refresh: an untouched hole keeps one default shot, no
    // count is made up from it, and an emptied hole gets one again.
    void refresh_keeps_one_default_shot() {
        // This is hole 5 in French with a hole length of "410". load_hole writes the default shot:
        // both length fields take 410 and its fw text is French.
        auto view = ShotDatabase::view(5, true, "410");
        auto& rs = ShotDatabase::env().rsStat_rounds;
        QVERIFY(shot_rules::load_hole(rs, view));
        QCOMPARE(ShotDatabase::stored(5, "n b v fw f"),
                 QStringList{"n=1 b=410 v=410 fw=Dans l'allé f=1"});
        // Switching the view to English before the refresh shows that the default shot is remade
        // rather than kept, because its fw text comes back in English.
        view.french = false;
        const auto r = shot_commands::refresh_scorecard(rs, ShotDatabase::env().rsgames2, view);
        QVERIFY(r.commit.dropped);
        // An untouched default shot is not counted into the hole's summary.
        QVERIFY(!r.summary.counted);
        QVERIFY(r.default_added);
        QCOMPARE(ShotDatabase::stored(5, "n b v fw f"),
                 QStringList{"n=1 b=410 v=410 fw=Fairway f=1"});
        // After the refresh the record set sits on the new default shot, at position 0.
        QCOMPARE(rs.absolute_position(), 0);
    }

    void next_shot_data() {
        QTest::addColumn<QStringList>("shots");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("put_mode");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("after"); // n b a u sv t f
        // next_shot's refusal carries this text with no shot number after it. The validation
        // messages elsewhere add the number.
        const QString refused =
            "Please indicate a golf club and the type of shot (QIX) for the shot";
        // An empty hole gets the default shot (DefaultAdded) rather than an added one, so the
        // refresh callback is not called.
        QTest::newRow("empty hole gets its first shot")
            << QStringList{} << int(Outcome::DefaultAdded) << false << 2 << ""
            << QStringList{"n=1 b=350 a=null u=null sv=0 t=0 f=1"};
        // The untouched default still has no club, so it is refused, and the refusal writes 0 into
        // its empty a.
        QTest::newRow("first shot still without club: refused")
            << QStringList{"f=1 b=350 v=350"} << int(Outcome::Refused) << false << 2 << refused
            << QStringList{"n=1 b=350 a=0 u=null sv=0 t=0 f=1"};
        // The last shot is a putt ending at 0, so the hole is finished: the command is refused and
        // both rows stay as they were.
        QTest::newRow("holing putt: refused, nothing added")
            << QStringList{"sv=9 t=2 a=10 u=Feets", "sv=14 t=3 a=0 u=Feets"}
            << int(Outcome::Refused) << false << 2 << refused
            << QStringList{"n=1 b=0 a=10 u=Feets sv=9 t=2 f=0",
                           "n=2 b=0 a=0 u=Feets sv=14 t=3 f=0"};
        // Shot 2, given without a unit, gets Yards. The new shot 3 starts at b=150, where shot 2
        // ended, and has no club, type or unit yet.
        QTest::newRow("long shot to 150 yards")
            << QStringList{"sv=1 t=1 a=200 u=Yards f=1", "sv=3 t=1 a=150 f=2"}
            << int(Outcome::Added) << false << 2 << ""
            << QStringList{"n=1 b=350 a=200 u=Yards sv=1 t=1 f=1",
                           "n=2 b=200 a=150 u=Yards sv=3 t=1 f=2",
                           "n=3 b=150 a=null u=null sv=0 t=0 f=1"};
        // The last shot is a putt with 4 left, so put mode starts. The approach's 10 yards become
        // 30 feet (10 × 3), shot 2 starts at 30, and the new shot 3 starts at 4 with sv=14, t=3
        // and Feets. The cursor column is 3 here, against 2 otherwise.
        QTest::newRow("first putt: the approach goes to feet, the new shot is a putt")
            << QStringList{"sv=9 t=2 a=10 u=Yards f=1", "sv=14 t=3 a=4 u=Feets f=1"}
            << int(Outcome::Added) << true << 3 << ""
            << QStringList{"n=1 b=350 a=30 u=Feets sv=9 t=2 f=1",
                           "n=2 b=30 a=4 u=Feets sv=14 t=3 f=0",
                           "n=3 b=4 a=null u=Feets sv=14 t=3 f=0"};
        // Shot 1 is already 30 Feets, so it is not multiplied again to 90.
        QTest::newRow("a shot already in feet is not converted twice")
            << QStringList{"sv=9 t=2 a=30 u=Feets f=1", "sv=14 t=3 a=4 u=Feets"}
            << int(Outcome::Added) << true << 3 << ""
            << QStringList{"n=1 b=350 a=30 u=Feets sv=9 t=2 f=1",
                           "n=2 b=30 a=4 u=Feets sv=14 t=3 f=0",
                           "n=3 b=4 a=null u=Feets sv=14 t=3 f=0"};
    }
    // Each row checks the outcome, put mode, message and refresh count, plus the cursor after an
    // add, the stored rows and that no row lacks its key or hole.
    void next_shot() {
        QFETCH(QStringList, shots);
        QFETCH(int, outcome);
        QFETCH(bool, put_mode);
        QFETCH(int, cursor);
        QFETCH(QString, message);
        QFETCH(QStringList, after);
        ShotDatabase::add_shots(1, shots);
        const auto view = ShotDatabase::view(1);
        auto& rs = ShotDatabase::narrowed(view);
        int refreshed = 0;
        // The callback stands for the scorecard refresh. Counting its calls checks that next_shot
        // asks for exactly one refresh after it adds a row and none otherwise.
        const auto r = shot_commands::next_shot(rs, view, false, [&] {
            ++refreshed;
            shot_commands::refresh_scorecard(rs, ShotDatabase::env().rsgames2, view);
        });
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.put_mode, put_mode);
        QCOMPARE(r.message, message);
        QCOMPARE(refreshed, outcome == int(Outcome::Added) ? 1 : 0);
        if (r.outcome == Outcome::Added) {
            QCOMPARE(r.cursor_column, cursor);
            // After an add, the record set sits on its last visible row, the new shot.
            QCOMPARE(rs.absolute_position(), rs.visible_count() - 1); // the new shot is current
        }
        QCOMPARE(ShotDatabase::stored(1, "n b a u sv t f"), after);
        // Every stored shot carries its key and hole: no half row.
        QCOMPARE(ShotDatabase::env()
                     .Connection1
                     .query("select count(*) from Stat_rounds where date is null or "
                            "hole is null or hole <> 1")
                     .value(0)
                     .value(0)
                     .toInt(),
                 0);
    }

    // A new putt row carries every value of a putt and the hole's par and yards.
    void next_putt_row_is_complete() {
        // Hole 2 has a length of "390" and a par of "5". The new row's v and N come from these
        // view values; st, k and fw are the putt's, with fw blank.
        ShotDatabase::add_shots(2, {"sv=9 t=2 a=10 u=Yards", "sv=14 t=3 a=3 u=Feets"});
        const auto view = ShotDatabase::view(2, true, "390", "5");
        auto& rs = ShotDatabase::narrowed(view);
        // An empty function is passed, so no refresh is asked for.
        shot_commands::next_shot(rs, view, false, {});
        QCOMPARE(ShotDatabase::stored(2, "n st k fw N v").value(2),
                 QString("n=3 st=Putt k=Pu fw=  N=5 v=390"));
    }

    void delete_shot_data() {
        QTest::addColumn<QStringList>("shots");
        QTest::addColumn<int>("current"); // -1: no current shot
        QTest::addColumn<bool>("put_mode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("after"); // n b a u
        // With no current row nothing is deleted and the golfer is asked to select a shot. The
        // result still reports put_mode true.
        QTest::newRow("empty grid")
            << QStringList{} << -1 << true << "Please select the shot you wish to remove."
            << QStringList{};
        QTest::newRow("only shot")
            << QStringList{"sv=1 t=1 a=150 u=Yards"} << 0 << false << "" << QStringList{};
        // Deleting the last putt leaves shot 2, itself a putt, as the last shot, so put mode stays
        // on.
        QTest::newRow("last of several putts: putt mode from the new last")
            << QStringList{"sv=9 t=2 a=30 u=Feets", "sv=14 t=3 a=4 u=Feets",
                           "sv=14 t=3 a=0 u=Feets"}
            << 2 << true << "" << QStringList{"n=1 b=350 a=30 u=Feets", "n=2 b=30 a=4 u=Feets"};
        // Once the only putt is gone, the approach's 30 feet go back to 10 yards (30 / 3).
        QTest::newRow("removing the putt takes the approach back to yards")
            << QStringList{"sv=9 t=2 a=30 u=Feets", "sv=14 t=3 a=0 u=Feets"} << 1 << false << ""
            << QStringList{"n=1 b=350 a=10 u=Yards"};
        // Shot 3 becomes shot 2 and starts at b=200, where the kept shot 1 ends.
        QTest::newRow("a middle shot: the rest renumbered and chained")
            << QStringList{"sv=1 t=1 a=200 u=Yards", "sv=1 t=1 a=100 u=Yards",
                           "sv=9 t=2 a=0 u=Yards"}
            << 1 << false << "" << QStringList{"n=1 b=350 a=200 u=Yards", "n=2 b=200 a=0 u=Yards"};
        // The delete itself succeeds, then the rows left are checked: shot 2, which has no club or
        // type, is named by its number.
        QTest::newRow("an incomplete shot left is reported")
            << QStringList{"sv=1 t=1 a=200 u=Yards", "sv=0 t=0 a=100 u=Yards",
                           "sv=9 t=2 a=0 u=Yards"}
            << 2 << false << "Please indicate a golf club and the type of shot (QIX) for the shot 2"
            << QStringList{"n=1 b=350 a=200 u=Yards", "n=2 b=200 a=100 u=Yards"};
    }
    void delete_shot() {
        QFETCH(QStringList, shots);
        QFETCH(int, current);
        QFETCH(bool, put_mode);
        QFETCH(QString, message);
        QFETCH(QStringList, after);
        ShotDatabase::add_shots(1, shots);
        const auto view = ShotDatabase::view(1);
        auto& rs = ShotDatabase::narrowed(view);
        // A current of -1 leaves the record set where the fixture put it, which is the empty-grid
        // case.
        if (current >= 0)
            rs.set_absolute_position(current);
        const auto r = shot_commands::delete_shot(rs, view, true);
        // deleted is expected exactly when a row was made current.
        QCOMPARE(r.deleted, current >= 0);
        QCOMPARE(r.put_mode, put_mode);
        QCOMPARE(r.message, message);
        QCOMPARE(ShotDatabase::stored(1, "n b a u"), after);
    }

    void picks_data() {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>(
            "pick"); // club:<slot> | type:<i> | penalty:<i> | fairway:<i> | typed
        QTest::addColumn<QString>("after"); // t st sv k u p fw f
        // Picking sv=14 on an approach makes it a putt: type 3, the text Putt, the club's name in
        // k and the unit Feets.
        QTest::newRow("putter on an approach makes a putt") << "sv=9 t=2 u=Yards st=Approach"
                                                            << "club:14"
                                                            << "t=3 st=Putt sv=14 k=Putter u=Feets";
        // Leaving the putter clears the type to 0 and st to blank, but the unit stays Feets.
        QTest::newRow("another club on a putt clears the type, keeps feet")
            << "sv=14 t=3 u=Feets st=Putt"
            << "club:9"
            << "t=0 st=  sv=9 k=Club 9 u=Feets";
        // A shot with no unit gets Yards when a club other than 14 is picked, while its type and
        // st stay.
        QTest::newRow("another club on a shot without unit sets yards")
            << "sv=0 t=1 u=null st=Long"
            << "club:3"
            << "t=1 st=Long sv=3 k=Club 3 u=Yards";
        // Picking a type writes t and st only; the club name and unit stay null.
        QTest::newRow("shot type approach") << "sv=9 t=0"
                                            << "type:2"
                                            << "t=2 st=Approach sv=9 k=null u=null";
        // A typed distance with club 14 turns the shot into a putt in feet.
        QTest::newRow("typed distance with the putter") << "sv=14 t=0 u=null"
                                                        << "typed"
                                                        << "t=3 st=Putt sv=14 k=null u=Feets";
        // A typed distance with another club moves feet to yards and clears st, but t=2 stays.
        QTest::newRow("typed distance with an iron") << "sv=7 t=2 u=Feets"
                                                     << "typed"
                                                     << "t=2 st=null sv=7 k=null u=Yards";
    }
    void picks() {
        QFETCH(QString, shot);
        QFETCH(QString, pick);
        QFETCH(QString, after);
        ShotDatabase::add_shots(1, {shot});
        const auto view = ShotDatabase::view(1);
        auto& rs = ShotDatabase::narrowed(view);
        // pick is split at the colon: the kind comes before it and an integer after it. "typed"
        // has no colon, so its index is 0 and unused.
        const QString kind = pick.section(':', 0, 0);
        const int index = pick.section(':', 1).toInt();
        // Club 14 is named Putter and any other index "Club n", which is the text k is expected to
        // hold.
        if (kind == "club")
            shot_commands::pick_club(rs, index,
                                     index == 14 ? "Putter" : QString("Club %1").arg(index), false);
        else if (kind == "type")
            shot_commands::pick_shot_type(rs, index, false);
        else
            shot_commands::typed_distance(rs, false);
        // The edits are written with update before the row is read back.
        rs.update();
        QCOMPARE(ShotDatabase::stored(1, "t st sv k u").value(0), after);
    }

    // A pasted sign passes no key filter: a negative distance is stored as 0.
    void typed_negative_distance_becomes_zero() {
        // The -5 stands for a pasted sign. Typing a distance with club 7 stores 0 and sets Yards.
        ShotDatabase::add_shots(1, {"sv=7 t=2 a=-5"});
        auto& rs = ShotDatabase::narrowed(ShotDatabase::view(1));
        shot_commands::typed_distance(rs, false);
        rs.update();
        QCOMPARE(ShotDatabase::stored(1, "a u").value(0), QString("a=0 u=Yards"));
    }

    void penalty_and_fairway_data() {
        QTest::addColumn<int>("penalty");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("after"); // p pen ADDPEN
        // Penalty 1 in French stores its text, Eau, and a chosen penalty sets ADDPEN to 1.
        QTest::newRow("water, French") << 1 << true << "p=1 pen=Eau add=1";
        QTest::newRow("out of bounds") << 4 << false << "p=4 pen=Out of Bounds add=1";
        // Item 5 is blank: the row's earlier p=2 is cleared to 0, the text is blank and ADDPEN
        // goes to 0.
        QTest::newRow("blank item clears") << 5 << false << "p=0 pen=  add=0";
    }
    void penalty_and_fairway() {
        QFETCH(int, penalty);
        QFETCH(bool, french);
        QFETCH(QString, after);
        ShotDatabase::add_shots(1, {"sv=1 t=1 p=2"});
        const auto view = ShotDatabase::view(1, french);
        auto& rs = ShotDatabase::narrowed(view);
        shot_commands::pick_penalty(rs, penalty, french);
        // Fairway 3 is picked in every row, and its stored text follows the language: Droite or
        // Right.
        shot_commands::pick_fairway(rs, 3, french);
        // The round is saved so that the raw select below reads the columns by their table names.
        ShotDatabase::save();
        const auto row = ShotDatabase::env().Connection1.query(
            "select penval, penality, ADDPEN, fairval, faireway from Stat_rounds");
        QCOMPARE(QString("p=%1 pen=%2 add=%3")
                     .arg(row[0][0].toInt())
                     .arg(row[0][1].toString())
                     .arg(row[0][2].toInt()),
                 after);
        QCOMPARE(row[0][3].toInt(), 3);
        QCOMPARE(row[0][4].toString(), french ? QString("Droite") : QString("Right"));
    }
};

QTEST_MAIN(TestShotCommands)
#include "test_shot_commands.moc"
