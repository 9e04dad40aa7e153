/*
 * Drives the course editor window the way a user would, against a course database that is started
 * before each test and stopped after it. Most tests build a window through the course_fixture
 * helpers (start_new_course, fill_header, ok_and_save, create_course, open_list). They then check
 * three things: the messages, titles and icons recorded by ui::seam, the rows written to
 * qix_fields and field_info, and the editor's widget state. Data-driven tests pair a *_data slot
 * that declares columns and rows with a slot that reads them back by QFETCH. A question's answer
 * must be queued with ui::seam::set_next_answer before the action that asks it, and
 * ui::seam::clear empties the record so that later checks see only new messages.
 */
#include "accessibility.h"
#include "course_fixture.h"

#include "desktop/reference/core/course_tables.h"
#include "tests/support/wait_limit.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

using namespace course_fixture;

// The course editor through its window: new courses and their codes, edits,
// the per-hole checks, the required fields, the key filters and closing.
class TestCourseEditor : public QObject {
    Q_OBJECT
    CourseDatabase db;

private slots:
    // Runs before every test slot, so each test starts from its own database; the zero row counts
    // checked further down depend on that.
    void init() { db.start(); }
    // Runs after every test slot, including one that failed, so the next test never sees this
    // test's rows.
    void cleanup() { db.stop(); }

    // In each row the tee index picks the colour word stored in tee_colour, in the window's
    // language: French tee 1 gives BLEU and English tee 2 gives RED. The code is the name with its
    // outer blanks trimmed and upper-cased, then "-" and the tee; the key keeps the typed case.
    // For example, "  Le  Golf " with tee 0 gives code "LE  GOLF-0" and key "Le  Golf-0". The list
    // item is the name with the colour in mixed case, so RED is listed as Red.
    void new_course_gets_code_key_and_colour_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tee");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("item");
        QTest::newRow("French, blue tee")
            << true << "Pine Valley" << 1 << "PINE VALLEY-1"
            << "Pine Valley-1"
            << "BLEU" << QString::fromUtf8("Les modifications sont enregistrées.")
            << "Pine Valley, BLEU";
        QTest::newRow("English, red tee") << false << "Pine Valley" << 2 << "PINE VALLEY-2"
                                          << "Pine Valley-2"
                                          << "RED"
                                          << "Changes have been saved"
                                          << "Pine Valley, Red";
        // Outer blanks go, inner ones stay, in code and key.
        QTest::newRow("blanks kept inside") << false << "  Le  Golf " << 0 << "LE  GOLF-0"
                                            << "Le  Golf-0"
                                            << "WHITE"
                                            << "Changes have been saved"
                                            << "Le  Golf, White";
        // Typed through a paste: the key filter lets no apostrophe or accent through.
        QTest::newRow("apostrophe and accents")
            << true << QString::fromUtf8("L'Île d'Orléans") << 3
            << QString::fromUtf8("L'ÎLE D'ORLÉANS-3") << QString::fromUtf8("L'Île d'Orléans-3")
            << "OR" << QString::fromUtf8("Les modifications sont enregistrées.")
            << QString::fromUtf8("L'Île d'Orléans, OR");
    }
    // Fills a new course's header and two address lines, saves it, then checks the confirmation,
    // both stored rows, and that the course reopens from the list.
    void new_course_gets_code_key_and_colour() {
        QFETCH(bool, french);
        QFETCH(QString, name);
        QFETCH(int, tee);
        QFETCH(QString, code);
        QFETCH(QString, key);
        QFETCH(QString, colour);
        QFETCH(QString, saved);
        QFETCH(QString, item);
        CourseEditorForm& e = start_new_course(french);
        // The two languages use separate form objects, which are told apart by object name.
        QCOMPARE(e.objectName(), french ? "f_courses" : "f_courses_en");
        // The tee box offers eight tees and starts on the first one (White in English).
        QCOMPARE(e.departure->count(), 8);
        QCOMPARE(e.departure->currentIndex(), 0);
        // Arguments after the form: name, tee index, rating, slope; the rating lands in text[2]
        // and the slope in text[0].
        fill_header(e, name, tee, "72.5", "113");
        // text[3] and text[5] are stored in address_line1 and address_line3, as the query below
        // shows.
        e.text[3]->setText("1 rue du Golf");
        e.text[5]->setText("Canada");
        ok_and_save(e);

        // The window title checked is the first title shown in this test, and it is "Fermer ronde"
        // in both languages.
        QCOMPARE(ui::seam::shown().last(), saved);
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Information);
        QCOMPARE(ui::seam::shown_titles().first(), "Fermer ronde");
        // A successful save unloads the editor, closes both language versions of the list, and
        // closes the qix_fields recordset.
        QVERIFY(!e.is_loaded());
        QVERIFY2(!f_c_list().is_loaded() && !f_c_list_en().is_loaded(), "the list closes too");
        QVERIFY(!DataEnvironment1().rsqix_fields.is_open());

        // Exactly one course row; CODE and name_tee_key come from the name and tee, while
        // course_name keeps the blanks as typed.
        const auto q = rows("select CODE, course_name, name_tee_key, rating, slope, tee_colour, "
                            "address_line1, address_line3 from qix_fields");
        QCOMPARE(q.size(), 1);
        QCOMPARE(q[0][0].toString(), code);
        QCOMPARE(q[0][1].toString(), name); // as typed
        QCOMPARE(q[0][2].toString(), key);
        QCOMPARE(q[0][3].toString(), "72.5");
        QCOMPARE(q[0][4].toString(), "113");
        QCOMPARE(q[0][5].toString(), colour);
        QCOMPARE(q[0][6].toString(), "1 rue du Golf");
        QCOMPARE(q[0][7].toString(), "Canada");
        // field_info holds the code in column 0, then one column per hole and kind; the edit test
        // shows yards at 1–18, handicap from 19 and par at 38–55. Column 37 is left out of this
        // check.
        const auto f = rows("select * from field_info");
        QCOMPARE(f.size(), 1);
        QCOMPARE(f[0][0].toString(), code);
        // Holes never filled are stored as 0 in all three columns.
        for (int c = 1; c <= 55; ++c)
            if (c != 37)
                QCOMPARE(f[0][c].toInt(), 0);

        // Listed, and opened again with the same name and tee.
        CourseListForm& list = open_list(french);
        // list_items returns the item texts; there is exactly one, made from the name and the tee
        // colour.
        QCOMPARE(list_items(list), QStringList{item});
        // Command1 index 0 is Open; it opens the selected row, which is the first row by default.
        list.Command1_Click(0);
        CourseEditorForm& again = *current_course_editor();
        QCOMPARE(again.text[1]->text(), name);
        QCOMPARE(again.departure->currentIndex(), tee);
        // Once a course is stored its tee is locked, because the tee is part of the code and the
        // key.
        QVERIFY(!again.departure->isEnabled());
    }

    // A new tee under an existing name gets its own row, and the name match ignores case; the same
    // name with the same tee is refused.
    void second_tee_and_duplicates() {
        create_course(false, "Pine Valley", 1);
        // Another tee of the same name reuses its code; case ignored.
        create_course(false, "pine valley", 2);
        // The second tee's key keeps the lower case as typed, yet its code is upper-cased like the
        // first one's.
        QCOMPARE(rows("select CODE from qix_fields where name_tee_key = 'pine valley-2'")
                     .at(0)
                     .at(0)
                     .toString(),
                 "PINE VALLEY-2");

        // Same name and tee, whatever the case: refused, nothing stored.
        ui::seam::clear();
        // Same name as the first course, in another case and on the same tee 1.
        CourseEditorForm& e = start_new_course(false);
        fill_header(e, "PINE valley", 1, "70", "120");
        ok_and_save(e);
        // The message names the course as typed, plus the tee colour in English (Blue for tee 1),
        // with the double blank kept.
        QCOMPARE(ui::seam::shown().last(), "The golf course  PINE valley Blue already exist.");
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Exclamation);
        // A refused save leaves the window open and saveSucceed false, so the user can correct the
        // entry.
        QVERIFY(e.is_loaded());
        QVERIFY(!e.saveSucceed);
        QCOMPARE(count("qix_fields"), 2);

        // Leaving without saving abandons the new rows.
        ui::seam::set_next_answer(ui::Answer::No);
        e.cmdAn_Click();
        QVERIFY(!e.is_loaded());
        // Two rows in each table, one pair per course stored above; the refused entry added none.
        QCOMPARE(count("qix_fields"), 2);
        QCOMPARE(count("field_info"), 2);
    }

    // The duplicate test in French: tee 0 is named Blanc in the message, and nothing is stored.
    void duplicate_message_in_french() {
        create_course(true, "Pine Valley", 0);
        CourseEditorForm& e = start_new_course(true);
        fill_header(e, "pine valley", 0, "70", "120");
        ok_and_save(e);
        QCOMPARE(ui::seam::shown().last(),
                 QString::fromUtf8("Le tererain pine valley Blanc exist déjà."));
        QCOMPARE(count("qix_fields"), 1);
    }

    // Reopens a stored course, renames it and fills some holes; the code, key and colour keep
    // their first values.
    void edit_keeps_code_key_and_colour() {
        create_course(true, "Pine Valley", 2); // ROUGE
        // Shown later in English: the tee box shows Red, the row keeps ROUGE.
        CourseListForm& list = open_list(false);
        // The list shows the colour in the window's language (Red), while the row still stores the
        // French word.
        QCOMPARE(list_items(list), QStringList{"Pine Valley, Red"});
        list.Command1_Click(0);
        CourseEditorForm& e = *current_course_editor();
        QCOMPARE(e.departure->currentText(), "Red");
        QVERIFY(!e.departure->isEnabled());
        // text[2] holds the rating and text[0] the slope, loaded from the row.
        QCOMPARE(e.text[2]->text(), "72.5");
        QCOMPARE(e.text[0]->text(), "113");
        // The name changes only course_name; the checks below show CODE and name_tee_key
        // unchanged.
        e.text[1]->setText("Pine Hills");
        e.txt_verge[0]->setText("400");
        // Validate returns true to refuse the value, so false means 400 was accepted; the hole
        // totals are refreshed by this call.
        QVERIFY(!e.txt_verge_Validate(0));
        // txt_verge[9] is hole 10, the first hole of the back nine.
        e.txt_verge[9]->setText("350");
        QVERIFY(!e.txt_verge_Validate(9));
        e.txt_hnd[0]->setText("7");
        e.txt_normal[0]->setText("4");
        e.txt_normal[17]->setText("5");
        ok_and_save(e);
        QVERIFY(!e.is_loaded());

        const auto q = rows("select CODE, course_name, name_tee_key, tee_colour from qix_fields");
        QCOMPARE(q.size(), 1);
        QCOMPARE(q[0][0].toString(), "PINE VALLEY-2");
        QCOMPARE(q[0][1].toString(), "Pine Hills");
        QCOMPARE(q[0][2].toString(), "Pine Valley-2");
        QCOMPARE(q[0][3].toString(), "ROUGE");
        const auto f = rows("select * from field_info");
        // Box i of each kind maps to a fixed column: yards to 1+i, handicap to 19+i, par to 38+i.
        // So txt_verge[9] lands in column 10, txt_hnd[0] in 19, txt_normal[0] in 38 and
        // txt_normal[17] in 55.
        QCOMPARE(f[0][1].toInt(), 400);
        QCOMPARE(f[0][10].toInt(), 350);
        QCOMPARE(f[0][19].toInt(), 7);
        QCOMPARE(f[0][38].toInt(), 4);
        QCOMPARE(f[0][55].toInt(), 5);

        // Loaded back with the totals.
        open_list(false).Command1_Click(0);
        CourseEditorForm& back = *current_course_editor();
        QCOMPARE(back.txt_verge[0]->text(), "400");
        QCOMPARE(back.txt_hnd[0]->text(), "7");
        QCOMPARE(back.txt_normal[17]->text(), "5");
        // Loading recomputes the totals: lbl_alle sums holes 1–9 (400), lbl_retour holds holes
        // 10–18 (350), and lbl_total holds both (750).
        QCOMPARE(back.lbl_alle->text(), "400");
        QCOMPARE(back.lbl_retour->text(), "350");
        QCOMPARE(back.lbl_total->text(), "750");
    }

    // A blank or empty name, rating or slope gives the required-fields message, and a blank counts
    // as empty. A value that is present but not a number gives the numeric message. "7.2.1" gets
    // past the key filter because points always pass. "abc" is set directly, since the slope
    // filter refuses letters when typed.
    void required_and_numeric_fields_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("slope");
        QTest::addColumn<QString>("message");
        const QString required_fr = QString::fromUtf8(
            "Attention : Il faut entrer le nom, la moyenne, et la difficulté du terrain.");
        const QString required_en =
            "Attention : Attention: Please enter golf course's name, rating and Slop.";
        QTest::newRow("empty name") << true << "  "
                                    << "72"
                                    << "113" << required_fr;
        QTest::newRow("empty rating") << false << "Oak"
                                      << ""
                                      << "113" << required_en;
        QTest::newRow("empty slope") << false << "Oak"
                                     << "72"
                                     << " " << required_en;
        QTest::newRow("rating with two points") << false << "Oak"
                                                << "7.2.1"
                                                << "113"
                                                << "Attention : Rating and Slope must be numbers.";
        QTest::newRow("pasted slope")
            << true << "Oak"
            << "72"
            << "abc"
            << QString::fromUtf8(
                   "Attention : La moyenne et la difficulté doivent être des nombres.");
    }
    // Each row must be refused before anything is written, with the message in the window's
    // language.
    void required_and_numeric_fields() {
        QFETCH(bool, french);
        QFETCH(QString, name);
        QFETCH(QString, rating);
        QFETCH(QString, slope);
        QFETCH(QString, message);
        CourseEditorForm& e = start_new_course(french);
        fill_header(e, name, 0, rating, slope);
        ok_and_save(e);
        QCOMPARE(ui::seam::shown().last(), message);
        // The title is "Enregistrer" in both languages and the icon is Critical.
        QCOMPARE(ui::seam::shown_titles().last(), "Enregistrer");
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Critical);
        QVERIFY(e.is_loaded());
        QVERIFY(!e.saveSucceed);
        // A refused header writes neither table.
        QCOMPARE(count("qix_fields"), 0);
        QCOMPARE(count("field_info"), 0);
        // Closing again and answering No abandons the new rows.
        ui::seam::set_next_answer(ui::Answer::No);
        e.smdsave_Click();
        QVERIFY(!e.is_loaded());
        QCOMPARE(count("qix_fields"), 0);
    }

    // kind selects the column of hole boxes (0 yards, 1 handicap, 2 par), and hole_index 2 is hole
    // 3. A refused box is reset to "0", and some refusals show no message. Handicap 6.5 and 7.5
    // both pass while 7 is taken, so neither is compared as 7. Handicap 0 passes although hole 5
    // holds 0, and negative handicaps pass. Par accepts 0 and 3 to 5. Values outside -32768..32767
    // get the range message.
    void hole_checks_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<int>("kind"); // 0 yards, 1 handicap, 2 par
        QTest::addColumn<int>("hole_index");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("message"); // "" for none
        const QString taken_en = "This handicap is associated to another hole.";
        const QString range_en = "The value must be between -32768 and 32767.";
        // Hole 12 (index 11) holds handicap 7 and hole 5 (index 4) handicap 0 in every row.
        QTest::newRow("handicap taken") << false << 1 << 2 << "7" << true << taken_en;
        QTest::newRow("handicap taken, French")
            << true << 1 << 2 << "7" << true
            << QString::fromUtf8("Cette handicap est attri1buée à un autre trou");
        QTest::newRow("handicap rounds to a taken one") << false << 1 << 2 << "6.5" << false << "";
        QTest::newRow("handicap 7.5 rounds to 8") << false << 1 << 2 << "7.5" << false << "";
        QTest::newRow("handicap 0 again") << false << 1 << 2 << "0" << false << "";
        QTest::newRow("handicap negative") << false << 1 << 2 << "-2" << false << "";
        QTest::newRow("handicap 18") << false << 1 << 2 << "18" << false << "";
        QTest::newRow("handicap 19")
            << false << 1 << 2 << "19" << true << "The handicap must be under 19.";
        QTest::newRow("handicap 19, French")
            << true << 1 << 2 << "19" << true
            << QString::fromUtf8("La valeur de l'Handicap doit être inférieure à 19.");
        QTest::newRow("handicap letters") << false << 1 << 2 << "ab" << true << "";
        QTest::newRow("handicap huge negative") << false << 1 << 2 << "-99999" << true << range_en;
        QTest::newRow("par 3") << false << 2 << 0 << "3" << false << "";
        QTest::newRow("par 5") << false << 2 << 0 << "5" << false << "";
        QTest::newRow("par 0") << false << 2 << 0 << "0" << false << "";
        QTest::newRow("par 6") << false << 2 << 0 << "6" << true
                               << "The par must be under 6 and above 2.";
        QTest::newRow("par 2, French")
            << true << 2 << 0 << "2" << true
            << QString::fromUtf8("La Normale doit être inférieure à 6 et supérieur à 2.");
        QTest::newRow("par empty") << false << 2 << 0 << "" << true << "";
        QTest::newRow("yards 400") << false << 0 << 0 << "400" << false << "";
        QTest::newRow("yards letters") << false << 0 << 0 << "far" << true << "";
        QTest::newRow("yards empty") << false << 0 << 0 << "" << true << "";
        QTest::newRow("yards beyond 16 bits") << false << 0 << 0 << "40000" << true << range_en;
    }
    // Sets one box, calls its Validate handler directly, and checks the refusal flag, the box
    // text, the message and the focus.
    void hole_checks() {
        QFETCH(bool, french);
        QFETCH(int, kind);
        QFETCH(int, hole_index);
        QFETCH(QString, value);
        QFETCH(bool, refused);
        QFETCH(QString, message);
        CourseEditorForm& e = start_new_course(french);
        // Hole 12 holds handicap 7 before each row, which is what makes 7 "taken" for hole 3.
        e.txt_hnd[11]->setText("7");
        // Picks the box column by kind; the reference lets one setText and one text check serve
        // all three kinds.
        auto& boxes = kind == 0 ? e.txt_verge : kind == 1 ? e.txt_hnd : e.txt_normal;
        boxes[hole_index]->setText(value);
        // Clears the record, so only messages shown by this validation are compared.
        ui::seam::clear();
        const bool cancel = kind == 0   ? e.txt_verge_Validate(hole_index)
                            : kind == 1 ? e.txt_hnd_Validate(hole_index)
                                        : e.txt_normal_Validate(hole_index);
        QCOMPARE(cancel, refused);
        // A refused value is replaced by "0"; an accepted one is left exactly as typed.
        QCOMPARE(boxes[hole_index]->text(), refused ? QString("0") : value);
        QCOMPARE(ui::seam::shown(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Critical);
        // A refused box keeps the focus, so the user stays on the value to correct.
        if (refused)
            QCOMPARE(e.focusWidget(), boxes[hole_index]);
    }

    // Totals update on each accepted yardage and add the whole column, beyond the 16-bit range of
    // a single hole.
    void yard_totals() {
        CourseEditorForm& e = start_new_course(false);
        e.txt_verge[0]->setText("400");
        QVERIFY(!e.txt_verge_Validate(0));
        e.txt_verge[9]->setText("350");
        QVERIFY(!e.txt_verge_Validate(9));
        QCOMPARE(e.lbl_alle->text(), "400");
        QCOMPARE(e.lbl_retour->text(), "350");
        QCOMPARE(e.lbl_total->text(), "750");
        // Totals beyond 32767 add up without overflow.
        for (int i = 0; i < 18; ++i)
            e.txt_verge[i]->setText("2000");
        // One Validate call recomputes the totals from all eighteen boxes: 18 × 2000 = 36000,
        // above 32767.
        QVERIFY(!e.txt_verge_Validate(17));
        QCOMPARE(e.lbl_total->text(), "36000");
    }

    // A click on OK while a refused value is in the focused box: the message,
    // the box back to 0, and no save question.
    void leaving_a_box_validates_it() {
        // The refused value is entered in a box that holds the focus; it is checked only when the
        // real click on OK moves the focus away.
        CourseEditorForm& e = start_new_course(false);
        e.txt_hnd[11]->setText("7");
        // Tab index 1 shows frame 2, since the frames count from 1 and the tabs from 0, and it
        // puts the focus on hole 1's yards.
        e.TabStrip1->setCurrentIndex(1);
        QCOMPARE(e.curFrame, 2);
        QVERIFY(e.frm[2]->isVisible() && !e.frm[1]->isVisible());
        QCOMPARE(e.focusWidget(), e.txt_verge[0]);
        // Hole 3's handicap is set to 7, which hole 12 already holds.
        e.txt_hnd[2]->setFocus();
        e.txt_hnd[2]->setText("7");
        ui::seam::clear();
        // A real mouse click, unlike calling smdsave_Click, first takes the focus from the box and
        // runs its validation. That shows the message, resets the box to 0 and stops the save, so
        // no question is asked.
        QTest::mouseClick(e.smdsave, Qt::LeftButton);
        QCOMPARE(ui::seam::shown(), QStringList{"This handicap is associated to another hole."});
        QCOMPARE(e.txt_hnd[2]->text(), "0");
        QVERIFY(e.is_loaded());
        // Back to the first tab: the focus goes to the name.
        e.TabStrip1->setCurrentIndex(0);
        // Tab 0 shows frame 1 and returns the focus to the name box.
        QCOMPARE(e.curFrame, 1);
        QCOMPARE(e.focusWidget(), e.text[1]);
    }

    // box indexes the header boxes: 1 name, 0 slope, 2 rating, 3 address. The name drops digits,
    // the apostrophe, é, the hyphen and the point: "Ab2c d'é-f." becomes "Abc df". The slope takes
    // at most six characters, but a point passes past that limit: "113.55" plus "7." gives
    // "113.55.". The rating drops letters and commas: "7a2,b.5" gives "72.5".
    void key_filters_data() {
        QTest::addColumn<int>("box"); // index into text
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name: letters and blanks only")
            << 1 << "" << QString::fromUtf8("Ab2c d'é-f.") << "Abc df";
        QTest::newRow("slope: digits up to six") << 0 << ""
                                                 << "12345678"
                                                 << "123456";
        QTest::newRow("slope: point always passes") << 0 << "113.55"
                                                    << "7."
                                                    << "113.55.";
        QTest::newRow("rating: letters refused") << 2 << ""
                                                 << "7a2,b.5"
                                                 << "72.5";
        QTest::newRow("address: anything") << 3 << "" << QString::fromUtf8("12, rue de l'Église")
                                           << QString::fromUtf8("12, rue de l'Église");
    }
    // Sends one KeyPress per character, carrying its text. Letters use the key code Key_A and
    // every other character uses Key_unknown, so the filter works from the text and accented
    // letters reach it.
    void key_filters() {
        QFETCH(int, box);
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        CourseEditorForm& e = start_new_course(true);
        e.text[box]->setText(start);
        e.text[box]->setFocus();
        // Moves the caret to the end without selecting, so each character is appended after the
        // start text.
        e.text[box]->end(false);
        for (QChar c : typed) {
            // Typed one key at a time, accented letters included.
            QKeyEvent press(QEvent::KeyPress, c.isLetter() ? Qt::Key_A : Qt::Key_unknown,
                            Qt::NoModifier, QString(c));
            QApplication::sendEvent(e.text[box], &press);
        }
        // After the filtered text, Backspace must still remove the last character.
        QCOMPARE(e.text[box]->text(), expected);
        // Backspace passes.
        QTest::keyClick(e.text[box], Qt::Key_Backspace);
        QCOMPARE(e.text[box]->text(), expected.chopped(1));
    }

    // Ctrl+V into the name is refused whole, even though "Oak" alone would pass the letter filter;
    // the address box takes the pasted text as is.
    void paste_keys_refused_in_name() {
        CourseEditorForm& e = start_new_course(true);
        QGuiApplication::clipboard()->setText("Oak2");
        e.text[1]->setFocus();
        QTest::keyClick(e.text[1], Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e.text[1]->text(), "");
        // The address boxes have no filter.
        QTest::keyClick(e.text[3], Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e.text[3]->text(), "Oak2");
    }

    // The window's close box leaves with no save question: nothing is stored, the list closes too,
    // and a later Close from the main window asks nothing.
    void close_box_abandons_without_question() {
        CourseEditorForm& e = start_new_course(false);
        fill_header(e, "Oak", 0, "70", "120");
        ui::seam::clear();
        e.close();
        QVERIFY(!e.is_loaded());
        QVERIFY(ui::seam::shown().isEmpty());
        QVERIFY(!f_c_list_en().is_loaded());
        QCOMPARE(count("qix_fields"), 0);
        // The main window's Close, aimed at the closed editor, asks nothing.
        Main_module::close_active_form();
        QVERIFY(ui::seam::shown().isEmpty());
    }

    // Cancel on the save question, asked through the main window's Close, leaves the editor loaded
    // with its entries.
    void cancel_answer_keeps_the_window() {
        CourseEditorForm& e = start_new_course(false);
        ui::seam::set_next_answer(ui::Answer::Cancel);
        Main_module::close_active_form(); // the main window's Close reaches closeForm
        QCOMPARE(ui::seam::shown().last(), "Do you want to save the modification made ?  ");
        QVERIFY(e.is_loaded());
    }

    // A name of about 5,500 characters is stored whole and listed whole; tee 4 is listed as
    // Bronze.
    void very_long_name_is_stored_and_listed() {
        const QString name = QString("Royal Golf ").repeated(500).trimmed();
        create_course(false, name, 4);
        QCOMPARE(rows("select course_name from qix_fields").at(0).at(0).toString(), name);
        QCOMPARE(list_items(open_list(false)), QStringList{name + ", Bronze"});
    }

    // Both rows are stored together or not at all: a failing second write
    // leaves no holes row behind and the window open.
    void failed_save_stores_nothing() {
        // qix_fields is dropped after the header is filled, so one of the two writes fails on
        // save.
        CourseEditorForm& e = start_new_course(false);
        fill_header(e, "Oak", 0, "70", "120");
        testsupport::TempOdbc::run_sql(db.database(), "drop table qix_fields;");
        ok_and_save(e);
        QVERIFY(e.is_loaded());
        QVERIFY(!e.saveSucceed);
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Critical);
        QVERIFY(!ui::seam::shown().contains("Changes have been saved"));
        // No field_info row is left, so the write that did succeed is undone with the failed one;
        // the window stays open for another try.
        QCOMPARE(count("field_info"), 0);
    }

    // look_up_course_keys reads pairs of key and code. A matching name and tee, in any case, is a
    // duplicate. A name already used on another tee gives its code without the tee as base_code.
    // For example, "Pine Valley" with tee 3 matches "Pine Valley-1" by name only, so it is not a
    // duplicate and the base is "PV". "Oak" matches nothing and gets an empty base.
    void course_keys_look_up_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tee");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<QString>("base");
        QTest::newRow("new name") << "Oak" << 0 << false << "";
        QTest::newRow("same name and tee") << "pine VALLEY" << 1 << true << "PV";
        QTest::newRow("other tee reuses the code") << "Pine Valley" << 3 << false << "PV";
    }
    void course_keys_look_up() {
        QFETCH(QString, name);
        QFETCH(int, tee);
        QFETCH(bool, duplicate);
        QFETCH(QString, base);
        // Each pair is laid out as Main_module::course_keys is: element 0 is the name-tee key and
        // element 1 the code.
        const QList<std::array<QString, 2>> keys{
            {"", ""}, {"Pine Valley-1", "PV-1"}, {"Elm-0", "ELM-0"}};
        const auto found = course_tables::look_up_course_keys(keys, name, tee);
        QCOMPARE(found.duplicate, duplicate);
        QCOMPARE(found.base_code, base);
    }

    // Tab walks each page top to bottom, then the buttons and the tabs, and
    // comes back to where it started.
    void tab_order_follows_the_page_data() {
        // The expected walk lists the object names in Tab order. On a hole page that is yards,
        // handicap and par for each hole in turn, then OK, Cancel and the tab bar. The locked tee
        // box of an existing course is skipped.
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("order");
        QStringList front, back;
        for (int i = 0; i < 9; ++i) {
            for (const char* box : {"txt_verge_%1", "txt_hnd_%1", "txt_normal_%1"}) {
                front << QString(box).arg(i);
                back << QString(box).arg(i + 9);
            }
        }
        const QStringList buttons{"smdsave", "cmdAn", "TabStrip1"};
        QTest::newRow("new course, general page")
            << false << 0
            << QStringList{"text_1", "departure", "text_2", "text_0",
                           "text_3", "text_4",    "text_5"} +
                   buttons;
        QTest::newRow("existing course: the tee box is locked")
            << true << 0
            << QStringList{"text_1", "text_2", "text_0", "text_3", "text_4", "text_5"} + buttons;
        QTest::newRow("front nine") << false << 1 << front + buttons;
        QTest::newRow("back nine") << true << 2 << back + buttons;
    }
    // Shows the editor as the active window, switches to the page, presses Tab once per expected
    // stop, and expects the last press to return to the first widget.
    void tab_order_follows_the_page() {
        QFETCH(bool, existing);
        QFETCH(int, page);
        QFETCH(QStringList, order);
        if (existing) {
            create_course(true, "Pine", 1);
            open_list(true).Command1_Click(0);
        } else {
            start_new_course(true);
        }
        CourseEditorForm& e = *current_course_editor();
        e.show();
        QApplication::setActiveWindow(&e);
        // Real key clicks only move the focus in an active window, so the test waits for
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(&e, testsupport::wait_limit_ms));
        e.TabStrip1->setCurrentIndex(page);
        QStringList walked;
        QWidget* start = QApplication::focusWidget();
        QVERIFY(start);
        walked << start->objectName();
        for (int k = 0; k < order.size(); ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents(); // the hole boxes validate as they are left
            walked << QApplication::focusWidget()->objectName();
        }
        // The walk has one more entry than order, because the starting widget is recorded before
        // the first Tab.
        QCOMPARE(walked, order + QStringList{order.first()});
        // A new course's hole boxes hold nothing refused, so leaving them must show no message; an
        // existing course is not checked here.
        QVERIFY(ui::seam::shown().isEmpty() || existing); // no value was refused
    }

    // Every box is named for assistive tools: by its label, or, in the hole
    // grid, by its hole and its column.
    void every_box_is_named_data() {
        QTest::addColumn<bool>("french");
        QTest::newRow("French") << true;
        QTest::newRow("English") << false;
    }
    // unnamed_boxes returns the boxes that have no accessible name; both the editor and its list
    // must return an empty list.
    void every_box_is_named() {
        QFETCH(bool, french);
        CourseEditorForm& e = start_new_course(french);
        QCOMPARE(accessibility::unnamed_boxes(&e), QStringList());
        QCOMPARE(accessibility::unnamed_boxes(french ? &f_c_list() : &f_c_list_en()),
                 QStringList());
        QAccessibleInterface* rating = QAccessible::queryAccessibleInterface(e.text[2]);
        QCOMPARE(rating->text(QAccessible::Name), french ? "Moyenne :" : "Rating :");
        // Hole names count from 1, so box 11 is named "Hole 12".
        QCOMPARE(QAccessible::queryAccessibleInterface(e.txt_hnd[11])->text(QAccessible::Name),
                 french ? "Trou 12 Handicap" : "Hole 12 Handicap");
    }
};

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestCourseEditor)
#include "test_course_editor.moc"
