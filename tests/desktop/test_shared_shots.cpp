// Two programs on the shots of one hole, each in detailed entry in its own
// round window on a connection of its own: a hole's shots are one unit.
// Whatever the two change, the hole never holds two shots with one number,
// its counts are those of its stored shots, and the later save is refused
// whole, said once, and stores at the next OK. On a SQLite file, and on the
// PostgreSQL or MariaDB test server that TEEBOOK_TEST_SERVER names.
#include "two_programs.h"

#include "stored_round_fixture.h"

#include <QAction>

using namespace two_programs;

namespace {

const QString round_key = "20240615083000";
constexpr const char* other_variable = "SHARED_SHOTS_OTHER_PROGRAM";

// Hole 2 as stored first: three long shots and a putt, its counts made from
// them; hole 3 has no shot.
constexpr const char* hole_2_first = "1:1:200 2:1:100 3:1:30 4:3:0 | 3 0 1";
constexpr const char* hole_3_first = " | 0 0 0";

void seed_round() {
    add_course("Pine", "PINE-1");
    connection().execute("update field_info set hole_yards_2 = 400, hole_par_2 = 4, "
                         "hole_yards_3 = 300, hole_par_3 = 4");
    add_round(round_key, "Pine", "PINE-1", {0, 0, 0});
    connection().execute("update games set hole_long_count_2 = 3, hole_approach_count_2 = 0, "
                         "hole_putt_count_2 = 1 where date = ?",
                         {round_key});
    connection().execute("update games2 set hole_first_putt_distance_2 = 30 where date = ?",
                         {round_key});
    const QVariantList shots[] = {
        {1, 400, 200, 1, 1, "Yards", 4},
        {2, 200, 100, 3, 1, "Yards", 0},
        {3, 100, 30, 5, 1, "Feets", 0},
        {4, 30, 0, 14, 3, "Feets", 0},
    };
    for (const QVariantList& s : shots)
        connection().execute("insert into Stat_rounds (date, hole, shot, " +
                                 connection().server().quote_identifier("before") +
                                 ", after, stickval, shot_type_value, unit, NORMAL, verges) "
                                 "values (?, 2, ?, ?, ?, ?, ?, ?, ?, 400)",
                             QVariantList{round_key} + s);
}

// A hole as stored: each shot as "number:type:remaining" in shot order, then
// its long, approach and putt counts.
QString stored_hole(int hole) {
    QStringList shots;
    for (const QVariantList& r :
         rows("select shot, shot_type_value, after from Stat_rounds where date = ? and "
              "hole = ? order by shot, stickval",
              {round_key, hole}))
        shots << QString("%1:%2:%3").arg(r[0].toInt()).arg(r[1].toInt()).arg(r[2].toDouble());
    const QVariantList counts =
        rows(QString("select hole_long_count_%1, hole_approach_count_%1, hole_putt_count_%1 "
                     "from games where date = ?")
                 .arg(hole),
             {round_key})
            .value(0);
    QStringList c;
    for (const QVariant& v : counts)
        c << QString::number(v.toInt());
    return shots.join(' ') + " | " + c.join(' ');
}

// The counts a hole's stored shots make (long, approach, putts), and
// whether each shot number is there once.
QString counts_of_stored_shots(int hole) {
    int types[4] = {};
    for (const QVariantList& r : rows("select shot_type_value from Stat_rounds where date = ? "
                                      "and hole = ?",
                                      {round_key, hole}))
        ++types[std::clamp(r[0].toInt(), 0, 3)];
    return QString("%1 %2 %3").arg(types[1]).arg(types[2]).arg(types[3]);
}

int doubled_shot_numbers(int hole) {
    return rows("select count(*) - count(distinct shot) from Stat_rounds where date = ? and "
                "hole = ?",
                {round_key, hole})
        .at(0)
        .at(0)
        .toInt();
}

// The grid's row (0-based) made current.
void go_to_shot(int row) {
    data::Recordset& shots = DataEnvironment1().rsStat_rounds;
    shots.move_first();
    shots.move(row);
}

// A golfer's work on the shots of one hole, as "H:op;op...": hole H in
// detailed entry, then each op: "add:club:type:remaining" records the
// current shot, "type:N:T" gives shot N the type T, "remove:N" removes
// shot N.
void work_on_shots(RoundEntryForm& w, const QString& work) {
    const QStringList parts = work.split(':');
    QVERIFY(w.TabStrip1->select_tab(parts[0].toInt()));
    QVERIFY(w.TabStrip2->select_tab(2));
    for (const QString& op : work.section(':', 1).split(';')) {
        const QStringList a = op.split(':');
        if (a[0] == "add") {
            testsupport::record_shot(w, a[1].toInt(), a[2].toInt(), a[3]);
        } else if (a[0] == "type") {
            go_to_shot(a[1].toInt() - 1);
            w.mshots[size_t(a[2].toInt())]->trigger();
        } else if (a[0] == "remove") {
            go_to_shot(a[1].toInt() - 1);
            w.CommandSup->click();
        } else {
            QFAIL(qPrintable("unknown work " + op));
        }
    }
    QCOMPARE(ui::seam::shown(), QStringList());
}

// The other program: its work on the shots, then OK; it is told nothing.
void other_program(const QString& work) {
    start_other_program(round_key);
    open_first_round([&](RoundEntryForm& w) {
        work_on_shots(w, work);
        w.Command1[4]->click();
        QVERIFY(!w.is_loaded());
    });
    QCOMPARE(ui::seam::shown(), QStringList());
}

QString shots_changed(int hole) {
    return QString("Another program changed the shots of hole %1 of this round after you opened "
                   "it: nothing was stored. The hole now shows the stored shots and their counts; "
                   "OK stores them with the round.")
        .arg(hole);
}

} // namespace

class TestSharedShots : public QObject {
    Q_OBJECT
    TwoPrograms programs{other_variable,
                         [] {
                             seed_round();
                             QCOMPARE(stored_hole(2), QString(hole_2_first));
                         },
                         ::other_program};

private slots:
    void initTestCase() { programs.init_test_case(); }
    void init() { programs.init(); }
    void cleanup() { programs.cleanup(); }
    // Run by the cases, in a process of its own, as the other program.
    void other_program() { programs.other_program(); }

    // This program (B) opens the round and works on a hole's shots; the
    // other program then opens it, works on shots and chooses OK; then B
    // chooses OK, and OK again when it was told.
    void cases_data() {
        QTest::addColumn<QString>("b_work");
        QTest::addColumn<QString>("other_work");
        QTest::addColumn<int>("b_told"); // the hole B is told of; 0: nothing
        QTest::addColumn<QString>("hole_2");
        QTest::addColumn<QString>("hole_3");
        QTest::addColumn<bool>("b_works_after"); // B works once the other has stored

        QTest::newRow("both on the same empty hole, one shot each")
            << "3:add:1:1:150"
            << "3:add:1:1:200" << 3 << hole_2_first << "1:1:200 | 1 0 0" << false;
        QTest::newRow("different shots of one hole changed")
            << "2:type:3:2"
            << "2:type:2:2" << 2 << "1:1:200 2:2:100 3:1:30 4:3:0 | 2 1 1" << hole_3_first << false;
        QTest::newRow("B changes a shot the other removes")
            << "2:type:2:2"
            << "2:remove:2" << 2 << "1:1:200 2:1:30 3:3:0 | 2 0 1" << hole_3_first << false;
        QTest::newRow("B changes, once the other removed it, a shot it read")
            << "2:type:2:2"
            << "2:remove:2" << 2 << "1:1:200 2:1:30 3:3:0 | 2 0 1" << hole_3_first << true;
        QTest::newRow("B removes a shot the other changes")
            << "2:remove:2"
            << "2:type:2:2" << 2 << "1:1:200 2:2:100 3:1:30 4:3:0 | 2 1 1" << hole_3_first << false;
        QTest::newRow("B removes, once the other changed it, a shot it read")
            << "2:remove:2"
            << "2:type:2:2" << 2 << "1:1:200 2:2:100 3:1:30 4:3:0 | 2 1 1" << hole_3_first << true;
        QTest::newRow("each on the shots of another hole")
            << "2:type:3:2"
            << "3:add:1:1:200" << 0 << "1:1:200 2:1:100 3:2:30 4:3:0 | 2 1 1"
            << "1:1:200 | 1 0 0" << false;
    }
    void cases() {
        QFETCH(QString, b_work);
        QFETCH(QString, other_work);
        QFETCH(int, b_told);
        QFETCH(QString, hole_2);
        QFETCH(QString, hole_3);
        QFETCH(bool, b_works_after);
        if (programs.other_side())
            QSKIP("The other program runs other_program only.");
        Main_module::lang_fr = false;
        open_first_round([&](RoundEntryForm& w) {
            if (b_works_after) {
                // B reads the hole's shots first.
                QVERIFY(w.TabStrip1->select_tab(b_work.section(':', 0, 0).toInt()));
                QVERIFY(w.TabStrip2->select_tab(2));
                programs.run_other_program(other_work);
                work_on_shots(w, b_work);
            } else {
                work_on_shots(w, b_work);
                programs.run_other_program(other_work);
            }
            w.Command1[4]->click();
            if (b_told == 0) {
                QVERIFY(!w.is_loaded());
                return;
            }
            // Told once, in the window's language; nothing of the hole
            // stored; the hole shows the stored shots and their counts.
            QCOMPARE(ui::seam::shown(), QStringList{shots_changed(b_told)});
            QVERIFY(w.is_loaded());
            QCOMPARE(w.TabStrip1->selected_tab(), b_told);
            const QString stored = stored_hole(b_told);
            QCOMPARE(w.text_qix[0]->text() + ' ' + w.text_qix[1]->text() + ' ' +
                         w.text_qix[2]->text(),
                     counts_of_stored_shots(b_told));
            QCOMPARE(w.details->bound_model()->rowCount(), int(stored.count(':') / 2));
            // The next OK stores.
            w.Command1[4]->click();
            QCOMPARE(ui::seam::shown(), QStringList{shots_changed(b_told)});
            QVERIFY(!w.is_loaded());
        });
        QCOMPARE(stored_hole(2), hole_2);
        QCOMPARE(stored_hole(3), hole_3);
        for (int hole : {2, 3}) {
            QCOMPARE(doubled_shot_numbers(hole), 0);
            QCOMPARE(stored_hole(hole).section(" | ", 1), counts_of_stored_shots(hole));
        }
    }
};

QTEST_MAIN(TestSharedShots)
#include "test_shared_shots.moc"
