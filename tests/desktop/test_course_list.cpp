/*
 * Tests the course list window against a fresh course database for each test, mostly through its
 * four Command1 buttons: 0 Open, 1 Add, 2 OK, 3 Delete. Courses are made through the editor
 * (create_course) or inserted directly with SQL, then listed. The tests check that the item texts,
 * Main_module::course_keys and the recordset position stay in step with the table after opening
 * and removing. A removal is refused while a round in games uses the course, and otherwise deletes
 * both rows together. The last test opens the list from the main window and checks that the
 * navigation menus are locked while it is modal.
 */
#include "course_fixture.h"

#include "desktop/app/MainForm.h"
#include "desktop/reference/core/course_tables.h"

#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

using namespace course_fixture;

// The course list: listing, opening, removal (refused while a round uses the
// course, one transaction otherwise), and its place in the main window.
class TestCourseList : public QObject {
    Q_OBJECT
    CourseDatabase db;

    // Three courses, listed in the order they were made.
    void make_three(bool french) {
        // Tees 0, 1 and 2 give White, Blue and Red (BLANC, BLEU, ROUGE in French); the save
        // messages are cleared so tests see only their own.
        create_course(french, "Alder", 0);
        create_course(french, "Birch", 1);
        create_course(french, "Cedar", 2);
        ui::seam::clear();
    }

private slots:
    // Each test starts with its own database and stops it after, so counts start from zero.
    void init() { db.start(); }
    void cleanup() { db.stop(); }

    // The button captions are listed in Command1 index order; the French Open caption starts with
    // a blank.
    void captions_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("French") << true << "Gestion des terrains"
                                << "Terrain / Terte"
                                << QStringList{" Ouvrir", "Ajouter", "OK", "Supprimer"};
        QTest::newRow("English") << false << "Golf Course Management "
                                 << "Golf Course / Teeing Area"
                                 << QStringList{"Open", "Add", "OK", "Delete"};
    }
    void captions() {
        QFETCH(bool, french);
        QFETCH(QString, title);
        QFETCH(QString, frame);
        QFETCH(QStringList, buttons);
        CourseListForm& list = open_list(french);
        // Opening the list registers it both as the current list and as the active form, which is
        // the form the main window's Close acts on.
        QCOMPARE(Main_module::cur_c_list.data(), &list);
        QCOMPARE(Main_module::active_form.data(), &list);
        QCOMPARE(list.windowTitle(), title);
        QCOMPARE(list.Frame1->title(), frame);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(list.Command1[i]->text(), buttons[i]);
    }

    // An empty table: no item, Open and Delete do nothing, OK closes.
    void empty_list() {
        // With no rows, Open and Delete return without a message or an editor.
        CourseListForm& list = open_list(false);
        QCOMPARE(list.List1->count(), 0);
        list.Command1_Click(0);
        list.Command1_Click(3);
        QVERIFY(ui::seam::shown().isEmpty());
        QVERIFY(!current_course_editor() || !current_course_editor()->is_loaded());
        // OK unloads the list and closes both recordsets it used.
        list.Command1_Click(2);
        QVERIFY(!list.is_loaded());
        QVERIFY(!DataEnvironment1().rsqix_fields.is_open());
        QVERIFY(!DataEnvironment1().rsfield_info.is_open());
    }

    // Opening the list refreshes course_keys, one pair per row in list order: the key as typed,
    // then the upper-case code.
    void course_keys_follow_the_list() {
        make_three(false);
        open_list(false);
        QCOMPARE(Main_module::course_keys.size(), 3);
        QCOMPARE(Main_module::course_keys[1][0], "Birch-1");
        QCOMPARE(Main_module::course_keys[1][1], "BIRCH-1");
    }

    // No cap on the number of courses: the list, the keys and the duplicate
    // test cover every row.
    void more_than_fifty_one_courses() {
        // Sixty distinct names: i runs through A to Z, then the name is repeated. For example, i =
        // 27 gives "Course ACourse A" and i = 60 gives "Course HCourse HCourse H".
        auto& c = DataEnvironment1().Connection1;
        for (int i = 1; i <= 60; ++i) {
            const QString name =
                QString("Course %1").arg(QChar('A' + (i - 1) % 26)).repeated(1 + (i - 1) / 26);
            c.execute("insert into qix_fields (CODE, course_name, name_tee_key) values (?, ?, ?)",
                      {name.toUpper() + "-0", name, name + "-0"});
            c.execute("insert into field_info (FIELD_CODE) values (?)", {name.toUpper() + "-0"});
        }
        CourseListForm& list = open_list(false);
        QCOMPARE(list.List1->count(), 60);
        QCOMPARE(Main_module::course_keys.size(), 60);
        // The last key without its "-0" is the sixtieth name, which tee 0 makes a duplicate again.
        const QString last = Main_module::course_keys.last()[0].chopped(2);
        list.Command1_Click(1);
        CourseEditorForm& e = *current_course_editor();
        fill_header(e, last, 0, "70", "120");
        ok_and_save(e);
        // The refusal proves the duplicate test reaches the sixtieth row.
        QCOMPARE(ui::seam::shown().last(), "The golf course  " + last + " White already exist.");
        QCOMPARE(count("qix_fields"), 60);
    }

    // Open uses the selected row: selecting row 2 opens Cedar in the French editor, hides the
    // list, and positions rsfield_info on its code.
    void open_positions_on_the_selected_course() {
        make_three(true);
        CourseListForm& list = open_list(true);
        QCOMPARE(list_items(list), (QStringList{"Alder, BLANC", "Birch, BLEU", "Cedar, ROUGE"}));
        QCOMPARE(list.List1->currentRow(), 0);
        list.List1->setCurrentRow(2);
        list.Command1_Click(0);
        CourseEditorForm& e = *current_course_editor();
        QCOMPARE(Main_module::cur_courses.data(), &f_courses());
        QVERIFY(!e.isNew);
        QVERIFY(list.isHidden());
        QCOMPARE(e.text[1]->text(), "Cedar");
        QCOMPARE(DataEnvironment1().rsfield_info.field(0).toString(), "CEDAR-2");
    }

    void removal_refused_while_a_round_uses_the_course_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("message");
        QTest::newRow("French") << true
                                << "Teebook ne peut pas supprimer ce terrain. La ronde 2024-05-02 "
                                   "08:30:00 l'utilise.";
        QTest::newRow("English") << false
                                 << "Teebook could not remove this golf course because it is "
                                    "associated with the round 2024-05-02 08:30:00 already in use";
    }
    // Two rounds use Birch; the earlier start, 2024-05-02 08:30, is named although it was added
    // second. The message has no icon, nothing is removed, and the games recordset is closed
    // afterwards.
    void removal_refused_while_a_round_uses_the_course() {
        QFETCH(bool, french);
        QFETCH(QString, message);
        make_three(french);
        // Two rounds on Birch: the earliest is named.
        add_round("20240610140000", "BIRCH-1");
        add_round("20240502083000", "BIRCH-1");
        CourseListForm& list = open_list(french);
        list.List1->setCurrentRow(1);
        list.Command1_Click(3);
        QCOMPARE(ui::seam::shown(), QStringList{message});
        QCOMPARE(ui::seam::shown_icons(), QList<ui::Icon>{ui::Icon::None});
        QCOMPARE(count("qix_fields"), 3);
        QCOMPARE(count("field_info"), 3);
        QCOMPARE(list.List1->count(), 3);
        QVERIFY(!DataEnvironment1().rsgames.is_open());
    }

    // The question names the list item; No leaves the table and the list unchanged.
    void removal_answered_no_changes_nothing() {
        make_three(false);
        CourseListForm& list = open_list(false);
        list.List1->setCurrentRow(1);
        ui::seam::set_next_answer(ui::Answer::No);
        list.Command1_Click(3);
        QCOMPARE(ui::seam::shown(),
                 QStringList{"Do you want to remove the golf course : Birch, Blue"});
        QCOMPARE(count("qix_fields"), 3);
        QCOMPARE(list.List1->count(), 3);
    }

    // A round on Alder does not block removing Birch. The list loses the same row as the table and
    // selects row 0, and row 1 then opens Cedar, so list rows and table rows stay aligned.
    void removal_keeps_list_and_table_in_step() {
        make_three(false);
        add_round("20240502083000", "ALDER-0");
        CourseListForm& list = open_list(false);
        list.List1->setCurrentRow(1);
        ui::seam::set_next_answer(ui::Answer::Yes);
        list.Command1_Click(3);
        QCOMPARE(ui::seam::shown().last(), "Golf course removed.");
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Information);
        QCOMPARE(rows("select CODE from qix_fields").size(), 2);
        QVERIFY(rows("select * from qix_fields where CODE = 'BIRCH-1'").isEmpty());
        QVERIFY(rows("select * from field_info where FIELD_CODE = 'BIRCH-1'").isEmpty());
        QCOMPARE(count("games"), 1); // no other table touched
        QCOMPARE(list_items(list), (QStringList{"Alder, White", "Cedar, Red"}));
        QCOMPARE(list.List1->currentRow(), 0);
        // The item now in second place opens the course shown there.
        list.List1->setCurrentRow(1);
        list.Command1_Click(0);
        QCOMPARE(current_course_editor()->text[1]->text(), "Cedar");
        QCOMPARE(DataEnvironment1().rsfield_info.field(0).toString(), "CEDAR-2");
    }

    // After a removal the course keys follow the table: the removed course
    // may be made again from the same list.
    void removed_course_can_be_added_again() {
        // The removed course can be stored again at once, so the keys no longer hold Birch tee 1.
        make_three(false);
        CourseListForm& list = open_list(false);
        list.List1->setCurrentRow(1);
        ui::seam::set_next_answer(ui::Answer::Yes);
        list.Command1_Click(3);
        list.Command1_Click(1);
        CourseEditorForm& e = *current_course_editor();
        fill_header(e, "Birch", 1, "70", "120");
        ok_and_save(e);
        QCOMPARE(ui::seam::shown().last(), "Changes have been saved");
        QCOMPARE(rows("select CODE from qix_fields where course_name = 'Birch'").size(), 1);
    }

    // Removing the only course empties both tables and the list, after which Open does nothing.
    void removing_the_last_course() {
        create_course(false, "Alder", 0);
        CourseListForm& list = open_list(false);
        ui::seam::set_next_answer(ui::Answer::Yes);
        list.Command1_Click(3);
        QCOMPARE(list.List1->count(), 0);
        QCOMPARE(count("qix_fields"), 0);
        QCOMPARE(count("field_info"), 0);
        list.Command1_Click(0); // nothing to open
        QVERIFY(!current_course_editor()->is_loaded());
    }

    // Quotes in a code stay inside their literal and bound values: the round
    // look-up and the removal find exactly this course.
    void apostrophe_and_accents_end_to_end() {
        // Apostrophes and accents in the code must reach the round look-up and the removal intact.
        // A second course on the same tee shows the removal takes only this one; in French, tee 3
        // is listed as OR.
        const QString name = QString::fromUtf8("L'Île d'Orléans");
        const QString code = QString::fromUtf8("L'ÎLE D'ORLÉANS-3");
        create_course(true, name, 3);
        create_course(true, "Orleans", 3);
        add_round("20240502083000", code);
        CourseListForm& list = open_list(true);
        QCOMPARE(list.List1->item(0)->text(), name + ", OR");
        list.Command1_Click(3);
        QVERIFY(ui::seam::shown().last().contains("2024-05-02 08:30:00"));
        list.Command1_Click(0);
        QCOMPARE(current_course_editor()->text[1]->text(), name);
        QCOMPARE(DataEnvironment1().rsfield_info.field(0).toString(), code);
        // With needtosave cleared, OK closes the editor without a save question.
        current_course_editor()->needtosave = false;
        current_course_editor()->smdsave_Click();

        // Deleting the round lifts the block, so the next Delete goes through.
        DataEnvironment1().Connection1.execute("delete from games");
        CourseListForm& again = open_list(true);
        ui::seam::set_next_answer(ui::Answer::Yes);
        again.Command1_Click(3);
        QCOMPARE(ui::seam::shown().last(), QString::fromUtf8("Terrain supprimé."));
        QVERIFY(rows("select * from qix_fields where CODE = ?", {code}).isEmpty());
        QVERIFY(rows("select * from field_info where FIELD_CODE = ?", {code}).isEmpty());
        QCOMPARE(list_items(again), QStringList{"Orleans, OR"});
    }

    // A failing second statement leaves the course whole.
    void removal_is_one_transaction() {
        // field_info is dropped so the second delete fails; the exception escapes, and the
        // qix_fields row is still there, rolled back with it.
        create_course(false, "Alder", 0);
        testsupport::TempOdbc::run_sql(db.database(), "drop table field_info;");
        QVERIFY_THROWS_EXCEPTION(std::exception, course_tables::delete_course(
                                                     DataEnvironment1().Connection1, "ALDER-0"));
        QCOMPARE(count("qix_fields"), 1);
    }

    void course_without_holes_row_is_not_opened() {
        // A course row without its holes row is not opened: a fatal error message is shown and the
        // list stays loaded.
        create_course(false, "Alder", 0);
        DataEnvironment1().Connection1.execute("delete from field_info");
        CourseListForm& list = open_list(false);
        list.Command1_Click(0);
        QCOMPARE(ui::seam::shown().last(), "Fatal error : F not found");
        QVERIFY(!current_course_editor()->is_loaded());
        QVERIFY(list.is_loaded());
    }

    // From the main window: the list locks the navigation menus while it is
    // open; OK, or the main window's Close, unlocks them.
    void opened_from_the_main_window() {
        // set_next_modal queues callbacks that run when a window is shown modally, in the order
        // queued. Inside them the test checks that the menus are locked, then closes the window
        // through the main window's Close.
        MainForm& m = main_form();
        m.load();
        bool locked = false;
        ui::seam::set_next_modal([&](QWidget* w) {
            QCOMPARE(w, static_cast<QWidget*>(&f_c_list_en()));
            locked = !m.mManagF->isEnabled() && !m.Button(3)->isEnabled();
            Main_module::close_active_form();
        });
        // lang_fr selects which language's list the menu opens.
        Main_module::lang_fr = false;
        m.mManagF->trigger();
        QVERIFY(locked);
        QVERIFY(!f_c_list_en().is_loaded());
        QVERIFY(m.mManagF->isEnabled() && m.Button(3)->isEnabled());
        // The editor closes the list with it and unlocks too.
        ui::seam::set_next_modal([&](QWidget*) { f_c_list_en().Command1_Click(1); });
        ui::seam::set_next_modal([&](QWidget* w) {
            QCOMPARE(w, static_cast<QWidget*>(&f_courses_en()));
            locked = !m.mCourses->menuAction()->isEnabled();
            ui::seam::set_next_answer(ui::Answer::No);
            // Leaving the editor with No closes the list as well, re-enables the menus and stores
            // nothing.
            f_courses_en().cmdAn_Click();
        });
        m.Toolbar1_ButtonClick(m.Button(3));
        QVERIFY(locked);
        QVERIFY(!f_c_list_en().is_loaded() && !f_courses_en().is_loaded());
        QVERIFY(m.mCourses->menuAction()->isEnabled());
        QCOMPARE(count("qix_fields"), 0);
    }
};

// Creates the application and runs the private slots; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestCourseList)
#include "test_course_list.moc"
