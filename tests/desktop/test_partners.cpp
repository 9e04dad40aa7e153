/*
 * Exercises the partners window through its widgets and its grid's model, and checks the rows in
 * the partners table, the messages, icons and titles recorded by the dialog seam, and whether the
 * form stays loaded. Each test starts from reset globals and a fresh database. open() picks the
 * French or English twin from the language flag, records it as the current partners window, then
 * loads and shows it. Edits go through the model's setData, and answers to questions are queued on
 * the seam before the click that asks. cleanup unloads any twin still loaded, cancelling its
 * pending batch when the first unload refuses.
 */
#include "accessibility.h"
#include "desktop/app/MainForm.h"
#include "desktop/reference/f_partners.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"
#include "tests/desktop/core/fresh_teesync.h"
#include "tests/support/temp_odbc.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QtTest>
#include <memory>

// The partners window end to end, offscreen, on a fresh TeeSync database.
class TestPartners : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TeeSyncDatabase> db;

    // These are the expected message texts, defined at the end of the file; the two not_stored
    // texts are only prefixes that the database's own reason follows.
    static const QString required_fr;
    static const QString required_en;
    static const QString not_stored_fr;
    static const QString not_stored_en;

    // Every write to the database fails from now on (as on a read-only
    // file), or works again.
    static void read_only(bool on) {
        DataEnvironment1().Connection1.execute(on ? "PRAGMA query_only = 1"
                                                  : "PRAGMA query_only = 0");
    }

    // The three ways of leaving the window; the failed-close test passes them as int data and
    // casts them back.
    enum class Leave { OkButton, CloseForm, CloseBox };
    static void leave(PartnersForm& w, Leave how) {
        switch (how) {
        case Leave::OkButton:
            w.cmdSave->click();
            break;
        case Leave::CloseForm:
            Main_module::close_active_form();
            break;
        case Leave::CloseBox:
            w.close();
            break;
        }
    }

    // Runs SQL through the test data source helper rather than Connection1, so rows or a trigger
    // can be in place before the window loads.
    void seed(const QString& sql) { testsupport::TempOdbc::run_sql(db->database(), sql); }

    // Rows come back in insertion order, not in the window's last-name order, so an added partner
    // is always last.
    QList<QVariantList> stored() {
        return DataEnvironment1().Connection1.query(
            "SELECT NAME, SURNAME, code FROM partners ORDER BY rowid");
    }

    // Sets the language flag and the matching twin together so they agree, then loads the twin
    // (opening rspartners) and shows it. Each language gives the same form object on every call,
    // which lets a test reopen a window after unloading it.
    PartnersForm& open(bool french) {
        Main_module::lang_fr = french;
        PartnersForm& w = french ? f_partners() : f_partners_en();
        Main_module::cur_partners = &w;
        w.load();
        w.show();
        return w;
    }

    static QAbstractItemModel* grid_model(PartnersForm& w) { return w.pgrid->model(); }

    // Types into a cell of the grid as the user does (setData is what the
    // grid's editor calls when the edit is committed).
    static bool edit(PartnersForm& w, int row, const QString& field, const QString& text) {
        // The cell is made current first, as a click does before typing.
        const int column = w.pgrid->column_of_field(field);
        w.pgrid->setCurrentIndex(grid_model(w)->index(row, column));
        // Returns setData's result so that callers' QVERIFY fails at once on a refused edit.
        return grid_model(w)->setData(grid_model(w)->index(row, column), text);
    }

    static QString cell(PartnersForm& w, int row, const QString& field) {
        return w.pgrid->bound_model()->cell_text(row, w.pgrid->column_of_field(field));
    }

    // Mirrors the code that the form gives a partner: the sum of the UTF-16 code units of the
    // upper-cased last name followed by the first name, plus twice their length. For example,
    // "DURANDANNE" sums to 736, plus 20, giving 756. It matches only for characters that are not
    // counted as "?", which is why the Greek case builds its number by hand.
    static int key_of(const QString& upper_text) {
        int sum = 0;
        for (QChar c : upper_text)
            sum += c.unicode();
        return sum + 2 * int(upper_text.size());
    }

private slots:
    void init() {
        testsupport::use_test_seam();
        Main_module::reset_globals();
        testsupport::open_fresh_teesync(db);
    }

    void cleanup() {
        // Both twins are checked because a test may have opened either one. unload returns false
        // while names are missing or a refused change is kept, so the batch is cancelled and
        // unload is tried again.
        for (PartnersForm* w : {&f_partners(), &f_partners_en()}) {
            if (w->is_loaded() && !w->unload()) {
                DataEnvironment1().rspartners.cancel_batch();
                w->unload();
            }
        }
        reset_DataEnvironment1();
    }

    void load_shows_the_partners_by_last_name_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("captions");
        // Martin is seeded before Durand, yet Durand is shown in row 0, so the grid is sorted by
        // last name. The English title ends with a space and is compared exactly.
        QTest::newRow("French") << true << "Partenaires"
                                << QStringList{"Nom",       "Prénom",   "Adresse", "Ville",
                                               "Téléphone", "Courriel", "code"};
        QTest::newRow("English") << false << "Partner Management "
                                 << QStringList{"Last Name", "First Name", "Address", "City",
                                                "Telephone", "Email",      "code"};
    }
    void load_shows_the_partners_by_last_name() {
        QFETCH(bool, french);
        QFETCH(QString, title);
        QFETCH(QStringList, captions);
        seed("INSERT INTO partners VALUES ('Martin', 'Paul', NULL, NULL, NULL, NULL, 1);"
             "INSERT INTO partners VALUES ('Durand', 'Anne', '1 rue', 'Lyon', '555', 'a@b', 2);");
        PartnersForm& w = open(french);
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(Main_module::active_form.data(), &w);
        // The size is checked in twips through the ui helpers, not in pixels.
        QCOMPARE(ui::width_twips(&w), 12000.0);
        QCOMPARE(ui::height_twips(&w), 5700.0);
        QVERIFY(DataEnvironment1().rspartners.is_open());
        QCOMPARE(grid_model(w)->rowCount(), 2);
        QStringList shown;
        for (int c = 0; c < grid_model(w)->columnCount(); ++c)
            shown << grid_model(w)->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, captions);
        QCOMPARE(cell(w, 0, "NAME"), QString("Durand"));
        QCOMPARE(cell(w, 0, "AD2"), QString("Lyon"));
        QCOMPARE(cell(w, 1, "SURNAME"), QString("Paul"));
        QCOMPARE(w.pgrid->current_row(), 0);
        QVERIFY(!w.cmdAn->isVisibleTo(&w));
    }

    // Add stores an empty row with a random code at once; typed names give
    // it the code of its names; OK stores it and closes the window.
    void add_then_type_names() {
        PartnersForm& w = open(true);
        // Add writes the row at once, before any name is typed: both names are NULL and the code
        // lies between 0 and 9900.
        w.add->click();
        QCOMPARE(stored().size(), 1);
        const QVariantList fresh = stored().first();
        QVERIFY(fresh.value(0).isNull() && fresh.value(1).isNull());
        QVERIFY(fresh.value(2).toInt() >= 0 && fresh.value(2).toInt() <= 9900);
        // The new row becomes current with the cursor on the last-name column, ready for typing.
        QCOMPARE(w.pgrid->current_row(), 0);
        QCOMPARE(w.pgrid->current_column(), w.pgrid->column_of_field("NAME"));

        // The last name typed on the keyboard, the first name in lower case.
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        w.pgrid->setFocus();
        // The first letter goes to the grid and opens its editor, which then takes the focus, so
        // the rest of the name and Return go to focusWidget(). processEvents lets the committed
        // value reach the model.
        QTest::keyClicks(w.pgrid, "D");
        QTest::keyClicks(QApplication::focusWidget(), "URAND");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(cell(w, 0, "NAME"), QString("DURAND"));
        // The spaces and lower case stay in the stored first name, but the code is that of
        // "DURANDANNE".
        QVERIFY(edit(w, 0, "SURNAME", "  anne "));
        QCOMPARE(cell(w, 0, "code"), QString::number(key_of("DURANDANNE")));
        // Pins key_of itself, so an error in the helper cannot pass unnoticed by matching the form
        // on both sides.
        QCOMPARE(key_of("DURANDANNE"), 756);

        w.cmdSave->click();
        // A complete partner saves without any message; the window unloads and hides, and
        // rspartners is closed.
        QVERIFY(ui::seam::shown().isEmpty());
        QVERIFY(!w.is_loaded());
        QVERIFY(!w.isVisible());
        QVERIFY(!DataEnvironment1().rspartners.is_open());
        QCOMPARE(stored(), QList<QVariantList>({{"DURAND", "  anne ", 756}}));
    }

    // Letters outside Windows-1252 count as "?", so names of equal length
    // give one code: a partner added with a taken code gets the next free
    // one, while stored partners keep theirs, also two that share one.
    void a_taken_code_gives_the_next_free_one() {
        // Each of the four "?" counts 63, plus 2 * 4, giving 260. Both "ΑΒΓ"+"Δ" and "ΕΖΗ"+"Θ" are
        // four characters counted as "?", so both seeded partners share 260.
        const int question_marks = 4 * '?' + 2 * 4; // "????"
        seed(QString("INSERT INTO partners VALUES ('ΑΒΓ', 'Δ', NULL, NULL, NULL, NULL, %1);"
                     "INSERT INTO partners VALUES ('ΕΖΗ', 'Θ', NULL, NULL, NULL, NULL, %1);")
                 .arg(question_marks));
        PartnersForm& w = open(false);
        // Editing another field of the second partner that shares the code leaves its code at 260
        // rather than moving it.
        QVERIFY(edit(w, 1, "MAIL", "e@example.org"));
        QCOMPARE(cell(w, 1, "code").toInt(), question_marks);
        w.add->click();
        const int added = w.pgrid->current_row();
        // "ΝΞΟ"+"Π" would also give 260, which is taken, so the added partner gets 261.
        QVERIFY(edit(w, added, "NAME", "ΝΞΟ"));
        QVERIFY(edit(w, added, "SURNAME", "Π"));
        QCOMPARE(cell(w, added, "code").toInt(), question_marks + 1);
        w.cmdSave->click();
        QVERIFY(!w.is_loaded());
        QCOMPARE(stored().value(2), QVariantList({"ΝΞΟ", "Π", question_marks + 1}));
        // The second seeded partner still has 260 after the batch is saved.
        QCOMPARE(stored().value(1).value(2).toInt(), question_marks);
    }

    void code_typed_by_hand_is_replaced() {
        seed("INSERT INTO partners VALUES ('Smith', 'John', NULL, NULL, NULL, NULL, 1);");
        PartnersForm& w = open(false);
        // A typed code is overwritten from the names: "SMITHJOHN" sums to 692, plus 18, giving
        // 710.
        QVERIFY(edit(w, 0, "code", "5"));
        QCOMPARE(cell(w, 0, "code"), QString("710"));
        w.cmdSave->click();
        QCOMPARE(stored().first().value(2).toInt(), 710);
    }

    void names_with_quotes_and_accents_are_kept() {
        seed("INSERT INTO partners VALUES ('x', 'y', NULL, NULL, NULL, NULL, 1);");
        PartnersForm& w = open(true);
        QVERIFY(edit(w, 0, "NAME", "O'Brien-Lévesque"));
        QVERIFY(edit(w, 0, "SURNAME", "éric \"Rick\""));
        QVERIFY(edit(w, 0, "MAIL", "o'b@exemple.fr"));
        // The é is upper-cased to É for the code, while the stored names keep the case as typed.
        const int expected = key_of("O'BRIEN-LÉVESQUEÉRIC \"RICK\"");
        QCOMPARE(cell(w, 0, "code").toInt(), expected);
        w.cmdSave->click();
        QVERIFY(!w.is_loaded());
        QCOMPARE(stored(), QList<QVariantList>({{"O'Brien-Lévesque", "éric \"Rick\"", expected}}));
        // Reopening reads the row back through the form, so the quotes must survive both the write
        // and the load.
        PartnersForm& again = open(true);
        QCOMPARE(cell(again, 0, "NAME"), QString("O'Brien-Lévesque"));
        QCOMPARE(cell(again, 0, "MAIL"), QString("o'b@exemple.fr"));
    }

    void incomplete_partner_keeps_the_window_open_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("message");
        QTest::newRow("French") << true << required_fr;
        QTest::newRow("English") << false << required_en;
    }
    void incomplete_partner_keeps_the_window_open() {
        QFETCH(bool, french);
        QFETCH(QString, message);
        // In last-name order these are rows 0 to 2. Bruno's surname made of spaces counts as
        // missing, like Carl's NULL.
        seed("INSERT INTO partners VALUES ('Abel', 'Rose', NULL, NULL, NULL, NULL, 1);"
             "INSERT INTO partners VALUES ('Bruno', '   ', NULL, NULL, NULL, NULL, 2);"
             "INSERT INTO partners VALUES ('Carl', NULL, NULL, NULL, NULL, NULL, 3);");
        PartnersForm& w = open(french);
        QVERIFY(edit(w, 0, "AD1", "changed"));
        w.cmdSave->click();
        // Two incomplete partners still give a single message, with a critical icon and the
        // application name as title.
        QCOMPARE(ui::seam::shown(), QStringList{message}); // one message only
        QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::Critical);
        QCOMPARE(ui::seam::shown_titles().value(0), QApplication::applicationName());
        QVERIFY(w.is_loaded());
        QCOMPARE(w.pgrid->current_row(), 2); // after the incomplete partner
        // The pending changes were stored anyway.
        QCOMPARE(DataEnvironment1()
                     .Connection1.query("SELECT AD1 FROM partners WHERE NAME = 'Abel'")
                     .first()
                     .value(0)
                     .toString(),
                 QString("changed"));
        // Completing both partners lets the window close.
        QVERIFY(edit(w, 1, "SURNAME", "Marc"));
        QVERIFY(edit(w, 2, "SURNAME", "Luc"));
        // Cleared so that the check below sees only what this save shows.
        ui::seam::clear();
        w.cmdSave->click();
        QVERIFY(ui::seam::shown().isEmpty());
        QVERIFY(!w.is_loaded());
    }

    void added_partner_without_names_is_stored_and_refused() {
        PartnersForm& w = open(true);
        w.add->click();
        w.closeForm(); // the main window's Close reaches the same check
        QCOMPARE(ui::seam::shown(), QStringList{required_fr});
        QVERIFY(w.is_loaded());
        // The nameless row stays in the table although the window refuses to close.
        QCOMPARE(stored().size(), 1);
    }

    void empty_table_closes() {
        PartnersForm& w = open(true);
        // With no rows, nothing can be incomplete, so the main window's Close unloads the window
        // at once.
        Main_module::close_active_form();
        QVERIFY(ui::seam::shown().isEmpty());
        QVERIFY(!w.is_loaded());
    }

    void remove_asks_and_deletes_at_the_next_batch_update_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("question");
        QTest::newRow("French")
            << true << "Supprimer  Durand Anne"
            << "Attention : Toutes les données relatives à cette personne seront supprimées. "
               "Voulez-vous continuer ? ";
        QTest::newRow("English")
            << false << "Remove  Durand Anne"
            << "All data relative to this contact will be removed. Do you want to continue?";
    }
    void remove_asks_and_deletes_at_the_next_batch_update() {
        QFETCH(bool, french);
        QFETCH(QString, title);
        QFETCH(QString, question);
        seed("INSERT INTO partners VALUES ('Durand', 'Anne', NULL, NULL, NULL, NULL, 756);"
             "INSERT INTO partners VALUES ('Martin', 'Paul', NULL, NULL, NULL, NULL, 2);");
        PartnersForm& w = open(french);
        // Answering No leaves both rows in the grid.
        ui::seam::set_next_answer(ui::Answer::No);
        w.Del->click();
        QCOMPARE(ui::seam::shown(), QStringList{question});
        QCOMPARE(ui::seam::shown_titles(), QStringList{title});
        QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::None);
        QCOMPARE(grid_model(w)->rowCount(), 2);

        ui::seam::set_next_answer(ui::Answer::Yes);
        w.Del->click();
        QCOMPARE(stored().size(), 2); // pending until the batch update
        // The delete reaches the table only through the batch update that OK runs.
        w.cmdSave->click();
        QVERIFY(!w.is_loaded());
        QCOMPARE(stored(), QList<QVariantList>({{"Martin", "Paul", 2}}));
    }

    void remove_without_current_partner_does_nothing() {
        PartnersForm& w = open(true);
        // With the grid empty nothing is current, so no question is asked.
        w.Del->click();
        QVERIFY(ui::seam::shown().isEmpty());
        // Seeded while the window is open, so the row appears only after unloading and reopening.
        seed("INSERT INTO partners VALUES ('Solo', 'Han', NULL, NULL, NULL, NULL, 1);");
        w.unload();
        PartnersForm& again = open(true);
        // move_next leaves the recordset past its only row, where Del must not ask about anyone.
        DataEnvironment1().rspartners.move_next(); // past the last row
        again.Del->click();
        QVERIFY(ui::seam::shown().isEmpty());
    }

    // A save the database refuses is reported and, when the golfer keeps
    // the changes, the window stays open with the edits; once mended, OK
    // closes.
    void refused_save_keeps_the_window_and_the_edits() {
        // The trigger aborts any update that sets NAME to 'REFUSE', and its reason 'partner
        // refused' must appear in the message.
        seed("INSERT INTO partners VALUES ('Abel', 'Rose', NULL, NULL, NULL, NULL, 1);"
             "CREATE TRIGGER no_refuse BEFORE UPDATE ON partners WHEN NEW.NAME = 'REFUSE' "
             "BEGIN SELECT RAISE(ABORT, 'partner refused'); END;");
        PartnersForm& w = open(true);
        QVERIFY(edit(w, 0, "NAME", "REFUSE"));
        ui::seam::set_next_answer(ui::Answer::No); // keep the changes
        w.cmdSave->click();
        QCOMPARE(ui::seam::shown().size(), 1);
        QVERIFY(ui::seam::last_shown().startsWith(not_stored_fr));
        QVERIFY(ui::seam::last_shown().contains("partner refused"));
        QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::Critical);
        QVERIFY(w.is_loaded());
        // The grid keeps the refused edit while the table still holds Abel.
        QCOMPARE(cell(w, 0, "NAME"), QString("REFUSE"));
        QCOMPARE(stored().first().value(0).toString(), QString("Abel"));
        // Unloading asks too, rather than lose the edit silently.
        ui::seam::set_next_answer(ui::Answer::No);
        QVERIFY(!w.unload());
        QVERIFY(w.is_loaded());
        // An empty list of unanswered questions shows that the queued No was used, so unload did
        // ask.
        QVERIFY(ui::seam::unanswered().isEmpty());

        ui::seam::clear();
        // Once the name is allowed, the same pending change is stored and OK closes the window.
        QVERIFY(edit(w, 0, "NAME", "Abelard"));
        w.cmdSave->click();
        QVERIFY(ui::seam::shown().isEmpty());
        QVERIFY(!w.is_loaded());
        QCOMPARE(stored().first().value(0).toString(), QString("Abelard"));
    }

    // With the database read-only, Add reports that the new row could not be
    // stored; whether the golfer discards it or keeps it, the window can
    // still be left.
    void failed_add_leaves_a_way_out_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<bool>("discard");
        QTest::newRow("French, discarded") << true << true;
        QTest::newRow("French, kept then removed") << true << false;
        QTest::newRow("English, discarded") << false << true;
        QTest::newRow("English, kept then removed") << false << false;
    }
    void failed_add_leaves_a_way_out() {
        QFETCH(bool, french);
        QFETCH(bool, discard);
        MainForm& m = main_form();
        // The main window is loaded so that its Partners command can be checked after leaving.
        m.load();
        PartnersForm& w = open(french);
        // Writes are refused only after the window has loaded, so only the add fails.
        read_only(true);
        ui::seam::set_next_answer(discard ? ui::Answer::Yes : ui::Answer::No);
        w.add->click();
        QCOMPARE(ui::seam::shown().size(), 1);
        QVERIFY(ui::seam::last_shown().startsWith(french ? not_stored_fr : not_stored_en));
        QVERIFY(ui::seam::last_shown().contains("readonly"));
        // The question offers No as its default.
        QCOMPARE(ui::seam::shown_defaults().value(0), std::optional(ui::Answer::No));
        QVERIFY(w.is_loaded());
        if (discard) {
            QCOMPARE(grid_model(w)->rowCount(), 0);
        } else {
            QCOMPARE(grid_model(w)->rowCount(), 1); // the blank row, pending
            ui::seam::set_next_answer(ui::Answer::Yes);
            w.Del->click();
            // Removing the pending blank row empties the grid.
            QCOMPARE(grid_model(w)->rowCount(), 0);
        }
        ui::seam::clear();
        // With nothing pending, OK closes the window without writing, even though the database is
        // still read-only.
        w.cmdSave->click();
        QVERIFY(ui::seam::shown().isEmpty());
        QVERIFY(!w.is_loaded());
        QVERIFY(m.mpartners->isEnabled());
        read_only(false);
        // Nothing from the failed add reached the table.
        QCOMPARE(stored().size(), 0);
    }

    // Leaving with changes the database refuses: every way out asks; Yes
    // drops the changes and leaves with what was stored, No stays with them
    // and a later try stores them.
    void failed_close_offers_discard_or_retry_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("discard");
        QTest::newRow("OK, discarded") << int(Leave::OkButton) << true;
        QTest::newRow("OK, kept") << int(Leave::OkButton) << false;
        QTest::newRow("main window's Close, discarded") << int(Leave::CloseForm) << true;
        QTest::newRow("close box, discarded") << int(Leave::CloseBox) << true;
        QTest::newRow("close box, kept") << int(Leave::CloseBox) << false;
    }
    void failed_close_offers_discard_or_retry() {
        QFETCH(int, how);
        QFETCH(bool, discard);
        seed("INSERT INTO partners VALUES ('Abel', 'Rose', NULL, NULL, NULL, NULL, 1);");
        PartnersForm& w = open(false);
        QVERIFY(edit(w, 0, "NAME", "Abelard"));
        read_only(true);
        ui::seam::set_next_answer(discard ? ui::Answer::Yes : ui::Answer::No);
        // Each way out tries to store the pending edit, which query_only refuses. Yes drops the
        // edit and the form unloads; No keeps the form loaded with the edit.
        leave(w, Leave(how));
        QCOMPARE(ui::seam::shown().size(), 1);
        QVERIFY(ui::seam::last_shown().startsWith(not_stored_en));
        QCOMPARE(w.is_loaded(), !discard);
        // Writes are allowed again before the retry, so leaving the same way can store the kept
        // edit.
        read_only(false);
        if (discard) {
            QCOMPARE(stored().first().value(0).toString(), QString("Abel"));
            return;
        }
        QCOMPARE(cell(w, 0, "NAME"), QString("Abelard"));
        leave(w, Leave(how));
        // The seam was not cleared, so a size of one means the retry showed nothing new.
        QCOMPARE(ui::seam::shown().size(), 1); // nothing more to say
        QVERIFY(!w.is_loaded());
        QCOMPARE(stored().first().value(0).toString(), QString("Abelard"));
    }

    // The window manager's close box runs the same check as OK; Escape does
    // not leave.
    void close_box_checks_the_names() {
        PartnersForm& w = open(true);
        w.add->click();
        // Escape must not unload. close() runs the name check and returns false while the names
        // are missing.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.is_loaded());
        QVERIFY(ui::seam::shown().isEmpty());
        QVERIFY(!w.close());
        QCOMPARE(ui::seam::shown(), QStringList{required_fr});
        QVERIFY(w.is_loaded());
        QVERIFY(w.isVisible());
        QVERIFY(edit(w, 0, "NAME", "Durand"));
        QVERIFY(edit(w, 0, "SURNAME", "Anne"));
        QVERIFY(w.close());
        QVERIFY(!w.is_loaded());
        // The code is 756 again, from "DURANDANNE".
        QCOMPARE(stored(), QList<QVariantList>({{"Durand", "Anne", 756}}));
    }

    // Every column is wide enough for its caption, and the frame fills the
    // window with the same margin all round.
    void grid_and_frame_fit_data() {
        QTest::addColumn<bool>("french");
        QTest::newRow("French") << true;
        QTest::newRow("English") << false;
    }
    void grid_and_frame_fit() {
        QFETCH(bool, french);
        PartnersForm& w = open(french);
        QHeaderView* header = w.pgrid->horizontalHeader();
        for (int c = 0; c < header->count(); ++c)
            QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                     qPrintable(grid_model(w)->headerData(c, Qt::Horizontal).toString()));
        // QRect's bottom and right are the last pixels inside the frame, so height - bottom - 1 is
        // the bottom margin, compared with the top margin; the same holds for right against left.
        const QRect frame = w.Frame1->geometry();
        QCOMPARE(w.height() - frame.bottom() - 1, frame.top());
        QCOMPARE(w.width() - frame.right() - 1, frame.left());
        for (QWidget* b : {static_cast<QWidget*>(w.add), static_cast<QWidget*>(w.cmdSave)})
            QVERIFY(w.Frame1->rect().contains(b->geometry()));
        // accessibility::unnamed_boxes must report an empty list for this window.
        QCOMPARE(accessibility::unnamed_boxes(&w), QStringList());
    }

    // The main window's Partners command opens the twin of the interface
    // language modally, with the main menus locked until OK.
    void main_window_opens_the_twin_of_the_language_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("twin");
        QTest::newRow("French") << true << "f_partners";
        QTest::newRow("English") << false << "f_partners_en";
    }
    void main_window_opens_the_twin_of_the_language() {
        QFETCH(bool, french);
        QFETCH(QString, twin);
        Main_module::lang_fr = french;
        MainForm& m = main_form();
        m.load();
        QWidget* shown = nullptr;
        bool locked = false;
        // The callback runs when the window is shown modally. It records the window, notes whether
        // the Partners command and Button(6) are disabled while it is up, and clicks OK so that
        // trigger() can return.
        ui::seam::set_next_modal([&](QWidget* window) {
            shown = window;
            locked = !m.mpartners->isEnabled() && !m.Button(6)->isEnabled();
            static_cast<PartnersForm*>(window)->cmdSave->click();
        });
        m.mpartners->trigger();
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), twin);
        QCOMPARE(Main_module::cur_partners.data(), shown);
        QVERIFY(locked);
        QVERIFY(!static_cast<PartnersForm*>(shown)->is_loaded());
        // After OK, the Partners command is enabled again.
        QVERIFY(m.mpartners->isEnabled());
    }

    void ok_closes_the_rounds_recordset() {
        PartnersForm& w = open(true);
        // The test opens rsgames itself; OK must close it as well as unloading the window.
        DataEnvironment1().rsgames.open();
        w.cmdSave->click();
        QVERIFY(!w.is_loaded());
        QVERIFY(!DataEnvironment1().rsgames.is_open());
    }
};

const QString TestPartners::required_fr =
    "Le nom et le prénom sont des champs obligatoires pour chaque partenaire.";
const QString TestPartners::required_en =
    "First and last names are required fields for each partner.";
// Only the prefix is fixed; the failed save appends the database's reason after the colon.
const QString TestPartners::not_stored_fr =
    "Les modifications des partenaires n'ont pas pu être enregistrées :";
const QString TestPartners::not_stored_en = "The changes to the partners could not be stored:";

QTEST_MAIN(TestPartners)
#include "test_partners.moc"
