// Two programs on one TeeSync, each with the same stored round open in its
// round window on a connection of its own: what each golfer typed is stored,
// or the golfer is told plainly why not and keeps it on screen. On a SQLite
// file, and on the PostgreSQL or MariaDB test server that TEEBOOK_TEST_SERVER
// names.
#include "hole_typing.h"
#include "two_programs.h"

using namespace two_programs;
using hole_typing::shown_counts;
using hole_typing::type_hole;

namespace {

const QString round_key = "20240615083000";
constexpr const char* other_variable = "SHARED_ROUND_OTHER_PROGRAM";

// A hole's long, approach and putt counts and its fairway shots as
// "5,1,2,1"; typed, the fairway may be left out ("5,1,2").
using Counts = QString;
// The counts each hole holds after both programs, by hole (others: 0,0,0,0).
using StoredHoles = QMap<int, Counts>;

// The counts stored for a hole of the round; empty when the round is gone.
Counts stored_counts(int hole) {
    const auto r = rows(QString("select hole_long_count_%1, hole_approach_count_%1, "
                                "hole_putt_count_%1, hole_fairway_shots_%1 from games "
                                "join games2 on games2.date = games.date where games.date = ?")
                            .arg(hole),
                        {round_key});
    if (r.isEmpty())
        return {};
    QStringList texts;
    for (const QVariant& v : r.first())
        texts << (v.isNull() ? QString("0") : QString::number(v.toInt()));
    return texts.join(',');
}

// What the other program does, as "hole:H:counts" (type hole H, then move on
// to the next hole, then OK) or "remove" (Remove in the round list).
void other_program(const QString& action) {
    start_other_program(round_key);
    if (action == "remove") {
        show_round_list();
        RoundListForm& list = *current_round_list();
        list.List1->setCurrentRow(0);
        ui::seam::set_next_answer(ui::Answer::Yes);
        list.Command1[3]->click();
        QCOMPARE(ui::seam::shown().last(), QString::fromUtf8("Ronde supprimée"));
        return;
    }
    const QStringList parts = action.split(':');
    const int hole = parts[1].toInt();
    open_first_round([&](RoundEntryForm& w) {
        type_hole(w, hole, parts[2]);
        QVERIFY(w.TabStrip1->select_tab(hole + 1));
        w.Command1[4]->click();
        QVERIFY(!w.is_loaded());
    });
    QCOMPARE(ui::seam::shown(), QStringList());
}

} // namespace

class TestSharedRound : public QObject {
    Q_OBJECT
    TwoPrograms programs{other_variable,
                         [] {
                             add_course("Pine", "PINE-1");
                             add_round(round_key, "Pine", "PINE-1", {0, 0, 0});
                         },
                         ::other_program};

private slots:
    void initTestCase() { programs.init_test_case(); }
    void init() { programs.init(); }
    void cleanup() { programs.cleanup(); }
    // Run by the cases, in a process of its own, as the other program.
    void other_program() { programs.other_program(); }

    // This program (B) opens the round and may type a hole; the other
    // program then does its part and leaves; then B types (or not) and
    // chooses OK, or moves to another hole first.
    void cases_data() {
        QTest::addColumn<int>("b_hole_before");     // 0: B touches nothing first
        QTest::addColumn<Counts>("b_typed_before"); // on b_hole_before
        QTest::addColumn<QString>("other");         // the other program's part
        QTest::addColumn<int>("b_hole_after");      // 0: none
        QTest::addColumn<Counts>("b_typed_after");
        QTest::addColumn<bool>("b_moves_on"); // B leaves its hole by a tab first
        QTest::addColumn<QString>("b_told");  // what B's first save says
        QTest::addColumn<StoredHoles>("stored");

        QTest::newRow("B untouched, then writing")
            << 0 << Counts() << "hole:1:5,1,2" << 2 << Counts("3,0,1") << false << QString()
            << StoredHoles{{1, "5,1,2,0"}, {2, "3,0,1,0"}};
        QTest::newRow("both on different holes")
            << 3 << Counts("4,2,2") << "hole:5:6,0,3" << 0 << Counts() << false << QString()
            << StoredHoles{{3, "4,2,2,0"}, {5, "6,0,3,0"}};
        const QString changed = "Another program changed hole 2 of this round after you "
                                "opened it: your values were not stored. They are still "
                                "shown; OK stores them.";
        QTest::newRow("both on the same hole")
            << 2 << Counts("4,1,2") << "hole:2:5,0,1" << 0 << Counts() << false << changed
            << StoredHoles{{2, "4,1,2,0"}};
        QTest::newRow("both on the same hole, B moving on")
            << 2 << Counts("4,1,2") << "hole:2:5,0,1" << 0 << Counts() << true << changed
            << StoredHoles{{2, "4,1,2,0"}};
        // Long lives in games, Fairway in games2: one conflict, told once.
        QTest::newRow("both on the same hole, in both tables")
            << 2 << Counts("4,1,2,2") << "hole:2:5,0,1,1" << 0 << Counts() << false << changed
            << StoredHoles{{2, "4,1,2,2"}};
        QTest::newRow("round removed while open")
            << 4 << Counts("2,2,2") << "remove" << 0 << Counts() << false
            << "Another program removed this round after you opened it: nothing was stored. "
               "Leave the window with Cancel, then No."
            << StoredHoles{};
    }
    void cases() {
        QFETCH(int, b_hole_before);
        QFETCH(Counts, b_typed_before);
        QFETCH(QString, other);
        QFETCH(int, b_hole_after);
        QFETCH(Counts, b_typed_after);
        QFETCH(bool, b_moves_on);
        QFETCH(QString, b_told);
        QFETCH(StoredHoles, stored);
        if (programs.other_side())
            QSKIP("The other program runs other_program only.");
        const bool removed = other == "remove";
        Main_module::lang_fr = false;
        open_first_round([&](RoundEntryForm& w) {
            if (b_hole_before > 0)
                type_hole(w, b_hole_before, b_typed_before);
            programs.run_other_program(other);
            if (b_hole_after > 0)
                type_hole(w, b_hole_after, b_typed_after);
            const int hole_on_screen = w.TabStrip1->selected_tab();
            const Counts typed = shown_counts(w);
            if (b_moves_on)
                w.TabStrip1->select_tab(hole_on_screen + 1);
            else
                w.Command1[4]->click();
            if (b_told.isEmpty()) {
                QVERIFY(!w.is_loaded());
                return;
            }
            // Told once, in the window's language; still open, on the hole
            // with what was typed.
            QCOMPARE(ui::seam::shown(), QStringList{b_told});
            QVERIFY(w.is_loaded());
            QCOMPARE(w.TabStrip1->selected_tab(), hole_on_screen);
            QCOMPARE(shown_counts(w), typed);
            if (removed) {
                // Nothing stored in part; the window is left by Cancel, No.
                QCOMPARE(count_of_key("games2", round_key) + count_of_key("cost", round_key), 0);
                ui::seam::set_next_answer(ui::Answer::No);
                w.Command1[2]->click();
                QVERIFY(!w.is_loaded());
                return;
            }
            // The next OK stores what was typed: the last save wins.
            w.Command1[4]->click();
            QCOMPARE(ui::seam::shown(), QStringList{b_told});
            QVERIFY(!w.is_loaded());
        });
        for (const QString& text : ui::seam::shown())
            QVERIFY2(!text.contains("cannot be located", Qt::CaseInsensitive), qPrintable(text));
        if (b_told.isEmpty())
            QCOMPARE(ui::seam::shown(), QStringList());
        if (removed) {
            for (const char* table : {"games", "games2", "Stat_rounds", "cost"})
                QCOMPARE(count_of_key(table, round_key), 0);
            return;
        }
        // Every hole holds what its last save stored; the others are as they were.
        for (int hole = 1; hole <= 18; ++hole)
            QCOMPARE(stored_counts(hole), stored.value(hole, "0,0,0,0"));
    }
};

QTEST_MAIN(TestSharedRound)
#include "test_shared_round.moc"
