#include "desktop/app/MainForm.h"
#include "desktop/rounds/f_get_date.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/rounds/f_new_round_shots.h"
#include "desktop/rounds/new_round.h"
#include "desktop/rounds/veto_tab_bar.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/system/clock.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/dialogs.h"
#include "tests/desktop/stored_round_fixture.h"
#include "tests/support/temp_odbc.h"
#include "tests/support/wait_limit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QtTest>
#include <functional>
#include <memory>

// Detailed entry in the round-entry window, offscreen: a new round on a
// course whose hole h is a par 4 of 300 + h yards.
using testsupport::record_shot;
using testsupport::type_distance;

class TestShotGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TeeSyncDatabase> db;

    static QList<QVariantList> rows(const QString& sql) {
        return DataEnvironment1().Connection1.query(sql);
    }

    static QString shot_text(const QVariantList& r) {
        return QString("%1 %2 %3 %4 %5")
            .arg(r[0].toInt())
            .arg(r[1].toInt())
            .arg(r[2].toInt())
            .arg(r[3].toDouble())
            .arg(r[4].toString());
    }

    // The shots of a hole as stored: "n stick type after unit" per shot.
    static QStringList stored_shots(int hole) {
        QStringList out;
        for (const auto& r :
             rows(QString("select shot, stickval, shot_type_value, after, unit from Stat_rounds "
                          "where hole = %1 order by shot, rowid")
                      .arg(hole)))
            out << shot_text(r);
        return out;
    }

    // The values of some columns of the shots the window holds for its hole,
    // stored or not yet, in the grid's order.
    static QList<QVariantList> held(const QStringList& columns) {
        const data::Recordset& rs = DataEnvironment1().rsStat_rounds;
        QList<QVariantList> out;
        for (int i = 0; i < rs.visible_count(); ++i) {
            QVariantList values;
            for (const QString& c : columns)
                values << rs.value_at(i, rs.field_index(c));
            out << values;
        }
        return out;
    }

    // The shots the window holds for its hole, as stored_shots shows them.
    static QStringList held_shots() {
        QStringList out;
        for (const QVariantList& r : held({"shot", "stickval", "shot_type_value", "after", "unit"}))
            out << shot_text(r);
        return out;
    }

    // Runs New Round with the tee-off answered; inside runs with the window.
    static void run_new_round(bool french, const std::function<void(RoundEntryForm&)>& inside) {
        Main_module::lang_fr = french;
        testsupport::queue_tee_off("8", "30");
        ui::seam::set_next_modal(
            [inside](QWidget* w) { inside(*static_cast<RoundEntryForm*>(w)); });
        teeBook_tools::new_round();
    }

private slots:
    void init() {
        testsupport::use_test_seam();
        Main_module::reset_globals();
        Main_module::club_names = {"Bois 1",  "Bois 3", "Bois 5", "Fer 3",    "Fer 4",
                                   "Fer 5",   "Fer 6",  "Fer 7",  "Fer 8",    "Fer 9",
                                   "Cocheur", "Sable",  "Lob",    "Fer droit"};
        // One data source for the run (unixODBC reads its setup once); each
        // test starts on a fresh copy of the database.
        testsupport::make_or_restore(db);
        QStringList pars, yards, par_columns, yard_columns;
        for (int h = 1; h <= 18; ++h) {
            par_columns << QString("hole_par_%1").arg(h);
            yard_columns << QString("hole_yards_%1").arg(h);
            pars << "4";
            yards << QString::number(300 + h);
        }
        testsupport::TempOdbc::run_sql(
            db->database(),
            QString("INSERT INTO qix_fields (CODE, course_name, rating, slope) VALUES "
                    "('LE MIRAGE-2', 'Le Mirage', '72.0', '113');"
                    "INSERT INTO field_info (FIELD_CODE, %1, %2) VALUES ('LE MIRAGE-2', %3, %4);")
                .arg(par_columns.join(','), yard_columns.join(','), pars.join(','),
                     yards.join(',')));
        testsupport::start_round_session();
    }

    void cleanup() { testsupport::end_round_session(); }

    // A hole recorded shot by shot, in both languages, lands in games and
    // games2 as counts, positions and putt distances.
    void a_hole_recorded_shot_by_shot_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("fairway");
        QTest::addColumn<QString>("feet");
        QTest::addColumn<QString>("refused");
        QTest::newRow("French")
            << true << "Dans l'allé"
            << "Pieds"
            << "Il faut indiquer le bâton et le type de coup (QIX) pour le coup";
        QTest::newRow("English") << false << "Fairway"
                                 << "Feets"
                                 << "Please indicate a golf club and the type of shot (QIX) for "
                                    "the shot";
    }
    void a_hole_recorded_shot_by_shot() {
        QFETCH(bool, french);
        QFETCH(QString, fairway);
        QFETCH(QString, feet);
        QFETCH(QString, refused);
        run_new_round(french, [&](RoundEntryForm& w) {
            QVERIFY(w.TabStrip2->select_tab(2));
            QVERIFY(w.Framedet->isVisibleTo(&w));
            QVERIFY(!w.Frame1->isVisibleTo(&w));
            // The hole's default first shot, stored with the round.
            QCOMPARE(w.details->bound_model()->rowCount(), 1);
            QCOMPARE(w.details->cell_text(10), fairway);
            QCOMPARE(w.details->current_column(), 2);
            QCOMPARE(held({"before", "verges", "shot"}).value(0), (QVariantList{301, 301, 1}));
            QCOMPARE(stored_shots(1), QStringList());
            QCOMPARE(w.ms1[1]->text(), QString("Bois 1"));

            record_shot(w, 1, 1, "150"); // driver to 150 yards
            w.ma[1]->trigger();
            w.CommandSuiv->click();
            record_shot(w, 9, 2, "10"); // approach to 10 yards
            w.CommandSuiv->click();
            record_shot(w, 14, 0, "4"); // first putt: the next putt comes by itself
            QVERIFY(w.PUT_MODE);
            QCOMPARE(w.details->bound_model()->rowCount(), 4);
            type_distance(w, "0"); // holed: Next Shot refuses
            QCOMPARE(ui::seam::last_shown(), refused);
            QCOMPARE(w.details->bound_model()->rowCount(), 4);

            QVERIFY(w.TabStrip2->select_tab(1));
            QVERIFY(w.Frame1->isVisibleTo(&w));
            QCOMPARE(w.text_qix[0]->text(), QString("1"));
            QCOMPARE(w.text_qix[1]->text(), QString("1"));
            QCOMPARE(w.text_qix[2]->text(), QString("2"));
            QCOMPARE(w.text_p[3]->text(), QString("2")); // drive and approach; putts never count
            w.Command1[4]->click();
        });
        QCOMPARE(stored_shots(1),
                 (QStringList{"1 1 1 150 " + QString(french ? "Verges" : "Yards"),
                              "2 9 2 30 " + feet, "3 14 3 4 " + feet, "4 14 3 0 " + feet}));
        QCOMPARE(
            rows("select hole_long_count_1, hole_approach_count_1, hole_putt_count_1 from games")
                .value(0),
            (QVariantList{1, 1, 2}));
        QCOMPARE(rows("select hole_first_putt_distance_1, hole_putt_after_distance_1_1, "
                      "hole_putt_after_distance_1_2 from games2")
                     .value(0),
                 (QVariantList{30, 4, 0}));
        // The tee-off confirmation, then only Next Shot's refusal of the holed putt.
        QCOMPARE(ui::seam::shown().size(), 2);
        QCOMPARE(ui::seam::unanswered(), QStringList());
    }

    // Switching to detailed entry and back keeps quick counts already typed:
    // the untouched default shot goes, and nothing is counted from it.
    void quick_counts_survive_a_look_at_detailed_entry() {
        run_new_round(false, [&](RoundEntryForm& w) {
            w.text_qix[0]->setText("2");
            w.text_qix[2]->setText("3");
            w.text_p[3]->setText("1");
            QVERIFY(w.TabStrip2->select_tab(2));
            QCOMPARE(held_shots().size(), 1);
            QVERIFY(w.TabStrip2->select_tab(1));
            QCOMPARE(w.text_qix[0]->text(), QString("2"));
            QCOMPARE(w.text_qix[2]->text(), QString("3"));
            QCOMPARE(w.text_p[3]->text(), QString("1"));
            QCOMPARE(held_shots(), QStringList());
            w.Command1[4]->click();
        });
        QCOMPARE(rows("select count(*) from Stat_rounds").value(0).value(0).toInt(), 0);
        QCOMPARE(rows("select hole_long_count_1, hole_putt_count_1 from games").value(0),
                 (QVariantList{2, 3}));
    }

    // The hole's untouched first shot never keeps the golfer in detailed
    // entry: OK, Cancel and a hole change drop it without a word, and the
    // counts typed in quick entry are what is stored. The same when Next
    // Shot gave an emptied hole its first shot again.
    void an_untouched_first_shot_never_keeps_the_golfer_in_data() {
        QTest::addColumn<QString>("way_out");
        QTest::addColumn<bool>("given_back"); // removed, then given back by Next Shot
        for (const char* way : {"OK", "Cancel", "hole change"}) {
            QTest::newRow(way) << way << false;
            QTest::newRow(qPrintable(QString(way) + ", given back by Next Shot")) << way << true;
        }
    }
    void an_untouched_first_shot_never_keeps_the_golfer_in() {
        QFETCH(QString, way_out);
        QFETCH(bool, given_back);
        run_new_round(false, [&](RoundEntryForm& w) {
            w.text_qix[0]->setText("4");
            w.text_qix[2]->setText("2");
            QVERIFY(w.TabStrip2->select_tab(2));
            if (given_back) {
                w.CommandSup->click();
                w.CommandSuiv->click();
            }
            QCOMPARE(w.details->bound_model()->rowCount(), 1);
            if (way_out == "hole change") {
                QVERIFY(w.TabStrip1->select_tab(2));
                QCOMPARE(w.cmb_holes->currentIndex(), 1);
                w.Command1[4]->click();
            } else if (way_out == "Cancel") {
                ui::seam::set_next_answer(ui::Answer::Yes);
                w.Command1[2]->click();
            } else {
                w.Command1[4]->click();
            }
            QVERIFY2(!w.is_loaded(), qPrintable(ui::seam::shown().join(" / ")));
        });
        for (const QString& shown : ui::seam::shown())
            QVERIFY2(!shown.startsWith("Please indicate"), qPrintable(shown));
        QCOMPARE(rows("select count(*) from Stat_rounds").value(0).value(0).toInt(), 0);
        QCOMPARE(rows("select hole_long_count_1, hole_putt_count_1 from games").value(0),
                 (QVariantList{4, 2}));
    }

    // A new shot's remaining distance stays blank until the golfer types it;
    // one never typed is stored as 0 once the hole is checked.
    void a_new_shot_has_no_remaining_distance_yet() {
        run_new_round(false, [&](RoundEntryForm& w) {
            QVERIFY(w.TabStrip2->select_tab(2));
            ui::RecordsetModel& grid = *w.details->bound_model();
            QCOMPARE(grid.cell_text(0, 3), QString());
            record_shot(w, 1, 1, "150");
            w.CommandSuiv->click();
            QCOMPARE(grid.rowCount(), 2);
            QCOMPARE(grid.cell_text(1, 3), QString());
            QVERIFY(held({"shot", "after"}).value(1) == (QVariantList{2, QVariant()}));
            w.ms1[9]->trigger();
            w.mshots[2]->trigger(); // an approach whose distance is never typed
            w.Command1[4]->click();
            QVERIFY(!w.is_loaded());
        });
        QCOMPARE(stored_shots(1), (QStringList{"1 1 1 150 Yards", "2 9 2 0 Yards"}));
        QCOMPARE(rows("select count(*) from Stat_rounds where after is null").value(0).value(0),
                 QVariant(0));
    }

    // Every item a menu puts into a cell shows whole beside the cell's
    // button, in the window's language; the button is drawn only on the
    // current cell and on the cell under the mouse.
    void menu_columns_show_their_items_whole_data() {
        QTest::addColumn<bool>("french");
        QTest::newRow("French") << true;
        QTest::newRow("English") << false;
    }
    void menu_columns_show_their_items_whole() {
        QFETCH(bool, french);
        QStringList cut;
        run_new_round(french, [&](RoundEntryForm& w) {
            QVERIFY(w.TabStrip2->select_tab(2));
            ui::BoundGrid& g = *w.details;
            const auto items = [](QMenu* menu) {
                QStringList texts;
                for (const QAction* a : menu->actions())
                    texts << a->text();
                return texts;
            };
            const QStringList units =
                french ? QStringList{"Pieds", "Verges"} : QStringList{"Feets", "Yards"};
            const std::pair<int, QStringList> columns[] = {
                {2, items(w.mSticks)}, {4, units},           {5, items(w.mshot)},
                {6, items(w.mon)},     {7, items(w.mon)},    {8, items(w.mon)},
                {9, items(w.mon)},     {10, items(w.mAlle)}, {11, items(w.mpen)}};
            const int margin =
                2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
            for (const auto& [column, texts] : columns) {
                const int button = g.button_rect(g.model()->index(0, column)).width();
                for (const QString& text : texts)
                    if (g.fontMetrics().horizontalAdvance(text) + margin + button >
                        g.columnWidth(column))
                        cut << text;
            }
            const QModelIndex club = g.model()->index(0, 2), type = g.model()->index(0, 5);
            QCOMPARE(g.currentIndex(), club);
            QVERIFY(g.button_shown(club, false));
            QVERIFY(!g.button_shown(type, false));
            QVERIFY(g.button_shown(type, true));
            w.Command1[2]->click();
        });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" / ")));
    }

    // Only the remaining distance takes typing, digits only, four at most.
    void grid_columns_in_detailed_entry() {
        MainForm& m = main_form();
        run_new_round(true, [&](RoundEntryForm& w) {
            QVERIFY(w.TabStrip2->select_tab(2));
            ui::BoundGrid& g = *w.details;
            // The main window can send it neither Save nor Close meanwhile.
            QVERIFY(!m.Button(4)->isEnabled());
            QVERIFY(!m.Button(5)->isEnabled());
            for (int c = 1; c <= 11; ++c)
                QVERIFY2(g.column_locked(c) == (c != 3), qPrintable(QString::number(c)));
            QVERIFY(!g.column_visible(0));
            QVERIFY(!g.column_visible(12));
            QVERIFY(g.column_visible(11));
            // Set to 2000 and 1740 twips, they give up room they do not need
            // when the columns would not fit the grid otherwise.
            QVERIFY(g.column_width_twips(3) < 2000 + 15); // whole pixels of 15 twips
            QVERIFY(g.column_width_twips(5) < 1740 + 15);
            QVERIFY(g.column_width_twips(3) > 1000);
            QCOMPARE(g.bound_model()->column(3).max_length, 4);
            int key = 'a';
            g.bound_model()->column(3).key_filter(key);
            QCOMPARE(key, ui::key_bell);
            w.Command1[2]->click();
        });
    }

    // Remove on an emptied grid says so; Next Shot then gives the hole its
    // first shot again.
    void remove_and_next_shot_on_an_empty_hole() {
        run_new_round(false, [&](RoundEntryForm& w) {
            QVERIFY(w.TabStrip2->select_tab(2));
            w.CommandSup->click();
            QCOMPARE(w.details->bound_model()->rowCount(), 0);
            QVERIFY(!w.PUT_MODE);
            w.CommandSup->click();
            QCOMPARE(ui::seam::last_shown(), QString("Please select the shot you wish to remove."));
            w.CommandSuiv->click();
            QCOMPARE(w.details->bound_model()->rowCount(), 1);
            // Both wait for the round's save.
            QCOMPARE(held_shots(), QStringList{"1 0 0 0 "});
            QCOMPARE(stored_shots(1), QStringList());
            w.CommandSup->click();
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
    }

    // A close cancelled from detailed entry leaves the window in quick entry
    // on its first tab; the detailed tab opens detailed entry again.
    void a_cancelled_close_returns_to_quick_entry() {
        run_new_round(false, [&](RoundEntryForm& w) {
            QVERIFY(w.TabStrip2->select_tab(2));
            record_shot(w, 1, 1, "250");
            ui::seam::set_next_answer(ui::Answer::Cancel);
            w.Command1[2]->click();
            QVERIFY(w.isVisible());
            QVERIFY(!w.closingoK);
            QCOMPARE(w.TabStrip2->selected_tab(), 1);
            QVERIFY(w.Frame1->isVisibleTo(&w));
            QCOMPARE(w.text_qix[0]->text(), QString("1"));
            QVERIFY(w.TabStrip2->select_tab(2));
            QVERIFY(w.Framedet->isVisibleTo(&w));
            QCOMPARE(w.details->bound_model()->rowCount(), 1);
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
        QCOMPARE(ui::seam::unanswered(), QStringList());
    }

    // Picking the shot type Putt runs Next Shot first: refused while the
    // distance is missing (the row itself becomes the putt), else the next
    // putt is added and takes the cursor.
    void picking_putt_data() {
        QTest::addColumn<QString>("distance"); // typed before the pick; empty: none
        QTest::addColumn<int>("messages");
        QTest::addColumn<QStringList>("shots");
        QTest::newRow("before the distance") << "" << 1 << QStringList{"1 14 3 0 Feets"};
        QTest::newRow("after the distance")
            << "12" << 0 << QStringList{"1 9 3 12 Yards", "2 14 3 0 Feets"};
    }
    void picking_putt() {
        QFETCH(QString, distance);
        QFETCH(int, messages);
        QFETCH(QStringList, shots);
        run_new_round(false, [&](RoundEntryForm& w) {
            QVERIFY(w.TabStrip2->select_tab(2));
            ui::seam::clear();
            w.ms1[9]->trigger();
            if (!distance.isEmpty())
                type_distance(w, distance);
            w.mshots[3]->trigger();
            QCOMPARE(ui::seam::shown().size(), messages);
            QCOMPARE(w.details->current_column(), 3);
            QCOMPARE(w.details->current_row(), shots.size() - 1);
            QCOMPARE(w.details->cell_text(2), QString("Pu"));
            QCOMPARE(held_shots(), shots);
            w.CommandSup->click(); // the putt goes again
            QVERIFY(w.PUT_MODE == (shots.size() > 1));
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
    }

    // Next Shot after a putt opens the new putt's remaining distance with its
    // text selected: the digits typed replace it and Enter stores them. After
    // any other shot the cursor waits on the club, no editor open.
    void next_shot_opens_the_putt_distance_data() {
        QTest::addColumn<bool>("putt");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shots");
        QTest::newRow("after a putt, one digit")
            << true << "3" << QStringList{"1 14 3 6 Feets", "2 14 3 3 Feets", "3 14 3 0 Feets"};
        QTest::newRow("after a putt, four digits")
            << true << "1234"
            << QStringList{"1 14 3 6 Feets", "2 14 3 1234 Feets", "3 14 3 0 Feets"};
        QTest::newRow("after a drive") << false << "" << QStringList{"1 1 1 150 Yards", "2 0 0 0 "};
    }
    void next_shot_opens_the_putt_distance() {
        QFETCH(bool, putt);
        QFETCH(QString, typed);
        QFETCH(QStringList, shots);
        run_new_round(false, [&](RoundEntryForm& w) {
            QVERIFY(w.TabStrip2->select_tab(2));
            ui::BoundGrid& g = *w.details;
            if (putt) {
                w.mshots[3]->trigger(); // no distance yet: the first shot becomes the putt
                QVERIFY(g.set_cell_text(3, "6"));
            } else {
                record_shot(w, 1, 1, "150");
            }
            w.CommandSuiv->click();
            QCOMPARE(g.current_row(), 1);
            QCOMPARE(g.current_column(), putt ? 3 : 2);
            QCOMPARE(g.editing(), putt);
            if (putt) {
                auto* editor = qobject_cast<QLineEdit*>(g.indexWidget(g.currentIndex()));
                QVERIFY(editor);
                QCOMPARE(w.focusWidget(), static_cast<QWidget*>(editor));
                QCOMPARE(editor->text(), QString()); // blank until typed
                QTest::keyClicks(editor, typed);
                QTest::keyClick(editor, Qt::Key_Return);
                // The typed putt stored, the next one added.
                QTRY_VERIFY_WITH_TIMEOUT(g.current_row() == 2, testsupport::wait_limit_ms);
            }
            QCOMPARE(held_shots(), shots);
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
    }

    // Leaving a hole in detailed entry checks its shots: an incomplete shot
    // keeps the hole (told twice, once by the check and once by the commit);
    // once removed, the next hole shows its own first shot.
    void changing_hole_in_detailed_entry() {
        run_new_round(false, [&](RoundEntryForm& w) {
            QVERIFY(w.TabStrip2->select_tab(2));
            record_shot(w, 1, 1, "250");
            w.CommandSuiv->click();
            ui::seam::clear();
            QVERIFY(!w.TabStrip1->select_tab(2));
            const QString refused =
                "Please indicate a golf club and the type of shot (QIX) for the shot 2";
            QCOMPARE(ui::seam::shown(), (QStringList{refused, refused}));
            QCOMPARE(w.TabStrip1->selected_tab(), 1);
            w.CommandSup->click();
            QVERIFY(w.TabStrip1->select_tab(2));
            QCOMPARE(w.details->bound_model()->rowCount(), 1);
            // Hole 1 was stored with the hole change; hole 2's first shot
            // waits for the next save.
            QCOMPARE(held({"before"}).value(0), QVariantList{302});
            QCOMPARE(stored_shots(2), QStringList());
            QCOMPARE(stored_shots(1), QStringList{"1 1 1 250 Yards"});
            QCOMPARE(w.text_qix[0]->text(), QString("0")); // hole 2 has no count yet
            QVERIFY(w.TabStrip1->select_tab(1));
            QCOMPARE(w.text_qix[0]->text(), QString("1"));
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
    }

    // A shot with only its distance typed: leaving detailed entry by the
    // Quick entry tab, Cancel or OK is refused for that shot, and the golfer
    // stays in detailed entry with that shot's row current. Once the shot is
    // complete, quick entry follows and OK there refuses nothing.
    void a_refused_shot_keeps_detailed_entry_on_it_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("way_out");
        QTest::addColumn<QString>("refused");
        const QString fr = "Il faut indiquer le bâton et le type de coup (QIX) pour le coup 2";
        const QString en = "Please indicate a golf club and the type of shot (QIX) for the shot 2";
        for (const char* way : {"Quick entry tab", "Cancel", "OK"}) {
            QTest::newRow(qPrintable(QString("French, ") + way)) << true << way << fr;
            QTest::newRow(qPrintable(QString("English, ") + way)) << false << way << en;
        }
    }
    void a_refused_shot_keeps_detailed_entry_on_it() {
        QFETCH(bool, french);
        QFETCH(QString, way_out);
        QFETCH(QString, refused);
        run_new_round(french, [&](RoundEntryForm& w) {
            QVERIFY(w.TabStrip2->select_tab(2));
            record_shot(w, 1, 1, "250");
            w.CommandSuiv->click();
            type_distance(w, "100"); // shot 2: no club, no shot type
            DataEnvironment1().rsStat_rounds.move_first();
            ui::seam::clear();
            if (way_out == "Quick entry tab")
                QVERIFY(!w.TabStrip2->select_tab(1));
            else
                w.Command1[way_out == "OK" ? 4 : 2]->click();
            QCOMPARE(ui::seam::shown(), QStringList{refused});
            QVERIFY(w.is_loaded());
            QCOMPARE(w.TabStrip2->selected_tab(), 2);
            QVERIFY(w.Framedet->isVisibleTo(&w));
            QVERIFY(!w.Frame5[0]->isVisibleTo(&w));
            QCOMPARE(w.details->currentIndex().row(), 1);
            w.ms1[9]->trigger();
            w.mshots[2]->trigger();
            QVERIFY(w.TabStrip2->select_tab(1));
            QVERIFY(w.Frame5[0]->isVisibleTo(&w));
            QCOMPARE(w.text_qix[0]->text() + w.text_qix[1]->text(), QString("11"));
            ui::seam::clear();
            w.Command1[4]->click();
            QCOMPARE(ui::seam::shown(), QStringList());
            QVERIFY(!w.is_loaded());
        });
        const QString yards = french ? "Verges" : "Yards";
        QCOMPARE(stored_shots(1), (QStringList{"1 1 1 250 " + yards, "2 9 2 100 " + yards}));
    }

    // Text that no key filter saw (a paste): letters are refused, a sign is
    // dropped; the shot keeps a distance it can be checked with.
    void pasted_distance_keeps_its_digits_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("refused"); // with a message
        QTest::newRow("letters after digits") << "12ab" << 0.0 << true;
        QTest::newRow("letters only") << "abc" << 0.0 << true;
        QTest::newRow("a sign") << "-40" << 0.0 << false;
        QTest::newRow("digits") << "140" << 140.0 << false;
    }
    void pasted_distance_keeps_its_digits() {
        QFETCH(QString, pasted);
        QFETCH(double, stored);
        QFETCH(bool, refused);
        run_new_round(false, [&](RoundEntryForm& w) {
            QVERIFY(w.TabStrip2->select_tab(2));
            w.ms1[3]->trigger();
            w.details->set_current_column(3);
            if (w.details->set_cell_text(3, pasted))
                emit w.details->cell_edited(3);
            QCOMPARE(ui::seam::shown().size(), refused ? 2 : 1); // after the tee-off question
            QCOMPARE(DataEnvironment1().rsStat_rounds.field("after").toDouble(), stored);
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
    }

    // The Yes/No menu sets the Boolean of the grid's current column and moves
    // on; the penalty menu sets the code and its blank item clears it.
    void yes_no_and_penalty_menus_data() {
        QTest::addColumn<bool>("french");
        QTest::newRow("French") << true;
        QTest::newRow("English") << false;
    }
    void yes_no_and_penalty_menus() {
        QFETCH(bool, french);
        run_new_round(french, [&](RoundEntryForm& w) {
            QVERIFY(w.TabStrip2->select_tab(2));
            auto& rs = DataEnvironment1().rsStat_rounds;
            w.details->set_current_column(8);
            w.mb[0]->trigger();
            QCOMPARE(rs.field("ts").toBool(), true);
            QCOMPARE(w.details->cell_text(8), french ? QString("Oui") : QString("Yes"));
            QCOMPARE(w.details->current_column(), 9);
            w.mb[1]->trigger();
            QCOMPARE(rs.field("dz").toBool(), false);
            w.mp[2]->trigger();
            QCOMPARE(rs.field("penval").toInt(), 2);
            QCOMPARE(rs.field("ADDPEN").toInt(), 1);
            QCOMPARE(w.details->cell_text(11),
                     french ? QString("Balle perdue") : QString("Lost Ball"));
            w.mp[5]->trigger();
            QCOMPARE(rs.field("penval").toInt(), 0);
            QCOMPARE(rs.field("penality").toString(), QString(" "));
            QCOMPARE(rs.field("ADDPEN").toInt(), 0);
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
    }

    // A stored round opened in quick entry holds its hole 1 shots: OK numbers
    // them, but a shot the golfer cannot see never keeps the window open.
    void a_stored_round_numbers_its_first_hole_on_ok_data() {
        QTest::addColumn<QString>("second_club");
        QTest::newRow("complete") << "9";
        QTest::newRow("second shot without club") << "0";
    }
    void a_stored_round_numbers_its_first_hole_on_ok() {
        QFETCH(QString, second_club);
        const QString key = "20240203070500";
        testsupport::TempOdbc::run_sql(
            db->database(), "INSERT INTO games (date, course_name, CODEF, hole_long_count_1, "
                            "hole_approach_count_1) VALUES ('" +
                                key +
                                "', 'Le Mirage', 'LE MIRAGE-2', 1, 1);"
                                "INSERT INTO games2 (date, FC) VALUES ('" +
                                key +
                                "', 'LE MIRAGE-2');"
                                "INSERT INTO Stat_rounds (date, hole, shot, stickval, "
                                "shot_type_value, after, unit) "
                                "VALUES ('" +
                                key + "', 1, 4, 1, 1, 100, 'Yards'), ('" + key + "', 1, 7, " +
                                second_club + ", 2, 0, 'Yards');");
        RoundEntryForm& w = testsupport::open_stored_round(key);
        w.show();
        QCOMPARE(w.TabStrip2->selected_tab(), 1);
        w.Command1[4]->click();
        QCOMPARE(ui::seam::shown(), QStringList());
        QVERIFY(!w.is_loaded());
        QCOMPARE(stored_shots(1),
                 (QStringList{"1 1 1 100 Yards", QString("2 %1 2 0 Yards").arg(second_club)}));
    }
};

QTEST_MAIN(TestShotGrid)
#include "test_shot_grid.moc"
