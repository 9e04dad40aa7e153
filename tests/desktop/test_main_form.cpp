/*
 * Drives the main window of the desktop program end to end against a temporary ODBC database. It
 * checks the window's captions in both interface languages, its toolbar images, language switching
 * and what the switch stores, refusals on empty tables, the routing of Save and Close to the last
 * recorded child window, child placement and the About box. Each test calls start, which restores
 * the database, writes the wanted language into encryp, runs the program's start-up and returns
 * the main form. Messages and modal windows go through the ui::seam hooks: a test queues a
 * callback with set_next_modal before the call that opens a window, then reads shown(),
 * shown_titles() and shown_icons() afterwards.
 */
#include "desktop/app/MainForm.h"
#include "desktop/app/f_about.h"
#include "desktop/app/start_up.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/child_form.h"
#include "desktop/shell/child_form_protocol.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"
#include "tests/support/temp_odbc.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>

namespace {

// A child window of the protocol that records what the main window asks.
class FakeChild : public QDialog, public ChildForm {
public:
    // Counters let a test see whether the main window's Save and Close reached this window, and
    // how many times.
    int saves = 0;
    int closes = 0;
    void save() override { ++saves; }
    void closeForm() override { ++closes; }
    // What a list window does when it loads.
    void load() {
        // Recording this window as the active form is what lets the main window's Save and Close
        // find it; the placement test checks that place_child_form also locks the navigation
        // items.
        Main_module::active_form = this;
        teeBook_tools::place_child_form(this);
    }
    // QDialog's accept and reject both end in the virtual done, so every way out of the dialog
    // unlocks the main menu before the dialog finishes.
    void done(int r) override {
        teeBook_tools::unlock_main_menu();
        QDialog::done(r);
    }
};

// Returns true when every action has the wanted enabled state; an empty list also gives true.
bool all_enabled(const std::vector<QAction*>& items, bool enabled) {
    for (QAction* a : items)
        if (a->isEnabled() != enabled)
            return false;
    return true;
}

// Texts that Qt itself gives: the Yes / No / Cancel buttons of a message
// box and the first items of a text box's context menu.
QStringList qt_texts() {
    // A throwaway box with the three standard buttons, whose texts come from the translator Qt has
    // installed at that moment.
    QMessageBox box(QMessageBox::Question, "t", "x",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QStringList texts;
    for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        texts << box.button(b)->text();
    // The first five actions of a line edit's standard menu include a separator that is skipped,
    // so four menu texts follow the three button texts, as the expected lists show.
    QLineEdit edit;
    // createStandardContextMenu hands over a menu the caller must delete; the unique_ptr deletes
    // it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    for (QAction* a : menu->actions().mid(0, 5))
        if (!a->isSeparator())
            texts << a->text().section('\t', 0, 0); // without the shortcut
    return texts;
}

// Reads the language column of the first encryp row through a fresh connection; with no rows both
// value(0) calls fall back to defaults and give an invalid QVariant.
QVariant stored_language() {
    return DataEnvironment1().Connection1.query("select language from encryp").value(0).value(0);
}

} // namespace

class TestMainForm : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TeeSyncDatabase> db;

    // Starts the program on a fresh database whose stored language is given.
    MainForm& start(int language, const QString& sql = {}) {
        // One data source for the whole class (unixODBC keeps what it read),
        // a fresh copy of its database for each start.
        testsupport::make_or_restore(db);
        // The optional sql runs in the same batch after the language update, so a test can seed
        // more rows before start-up.
        db->run_sql(db->database(),
                    QString("update encryp set language = %1; %2").arg(language).arg(sql));
        // A failed start-up aborts the run and lists what it showed; the recorded messages are
        // then cleared so each test sees only its own.
        if (!Main_module::Main())
            qFatal("start-up failed: %s", qPrintable(ui::seam::shown().join(" / ")));
        ui::seam::clear();
        return main_form();
    }

private slots:
    // Every test starts with the test seam in place, module globals reset and a fresh data
    // environment, so no recordset or flag carries over from the previous test.
    void init() {
        testsupport::use_test_seam();
        Main_module::reset_globals();
        reset_DataEnvironment1();
    }
    void cleanup() { reset_DataEnvironment1(); }

    void interface_follows_the_language_data() {
        // Language 1 is the French interface and 2 the English one; stored_language reads back the
        // same values after a switch.
        QTest::addColumn<int>("language");
        QTest::newRow("French") << 1;
        QTest::newRow("English") << 2;
    }
    void interface_follows_the_language() {
        QFETCH(int, language);
        const bool french = language == 1;
        MainForm& m = start(language);
        QCOMPARE(m.windowTitle(), french ? QString("Teebook pour PC version 1.4")
                                         : QString("Teebook for PC version 1.4"));
        // French shows Picture1 and hides the toolbar; English shows Picture2 and the toolbar.
        QCOMPARE(m.Picture1->isVisibleTo(&m), french);
        QCOMPARE(m.Picture2->isVisibleTo(&m), !french);
        QCOMPARE(m.Toolbar1->isVisibleTo(&m), !french);
        QCOMPARE(m.mfr->isChecked(), french);
        QCOMPARE(m.mEn->isChecked(), !french);
        QCOMPARE(m.mfile->title(), french ? QString("&Fichier") : QString("&File"));
        QCOMPARE(m.mQuit->text(), french ? QString("&Quitter") : QString("&Exit"));
        QCOMPARE(m.mncouts->text(),
                 french ? QString("Satistiques des coû&ts") : QString("Cost Statistics"));
        QCOMPARE(m.maprop->text(), french ? QString("&A propos") : QString("&About"));
        // Captions that stay French in both interfaces.
        QCOMPARE(m.mEn->text(), QString("English"));
        QCOMPARE(m.mfr->text(), QString("Français"));
        QCOMPARE(m.Button(1)->toolTip(), QString("Ajouter une ronde"));
        QCOMPARE(m.Button(3)->toolTip(), QString("Gestion des terrain"));
        // Save, Close and mcoh exist as actions but are hidden in both languages.
        for (QAction* hidden : {m.mnSave, m.mClose, m.mcoh})
            QVERIFY(!hidden->isVisible());
        // The image-only toolbar buttons carry the names of their commands.
        const QStringList names =
            french ? QStringList{"Nouvelle ronde",
                                 "Gestion des rondes",
                                 "Gestion des terrains",
                                 "Enregistrer",
                                 "Fermer",
                                 "Gestion des partenaires",
                                 "Mes bâtons",
                                 "Carte de pointage"}
                   : QStringList{
                         "New Round", "Round Management",   "Golf Course Management", "Save",
                         "Close",     "Partner Management", "My Golf Clubs",          "Scorecard"};
        // Button(1) to Button(8) are the toolbar actions; their widgets exist even while the
        // toolbar is hidden in French, so the accessible names can be read in both rows.
        for (int i = 0; i < 8; ++i) {
            QWidget* button = m.Toolbar1->widgetForAction(m.Button(i + 1));
            QVERIFY(button);
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                     names[i]);
        }
    }

    // Each toolbar image is its own, and in colour when its button is
    // enabled (an enabled button never looks greyed out).
    void toolbar_images_are_distinct_and_coloured() {
        MainForm& m = start(2);
        QList<QImage> images;
        for (int i = 1; i <= 8; ++i) {
            // Each icon is rendered at 32 by 32 pixels and scanned pixel by pixel.
            const QImage image = m.Button(i)->icon().pixmap(32, 32).toImage();
            QVERIFY2(!image.isNull(), qPrintable(QString::number(i)));
            int coloured = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // A pixel counts as coloured when it is mostly opaque and its HSV saturation
                    // is above 100 of 255; a greyed icon has almost no saturation, so more than 20
                    // such pixels means the icon is in colour.
                    if (c.alpha() > 128 && c.hsvSaturation() > 100)
                        ++coloured;
                }
            QVERIFY2(coloured > 20, qPrintable(QString("B%1").arg(i)));
            // QImage compares by content, so an icon identical to an earlier one fails here,
            // naming the button.
            QVERIFY2(!images.contains(image), qPrintable(QString("B%1").arg(i)));
            images << image;
        }
    }

    void language_switch_stores_and_reloads() {
        MainForm& m = start(1);
        // Detailed round entry disables Save and Close; a reload brings them back.
        m.Button(4)->setEnabled(false);
        m.Button(5)->setEnabled(false);
        // A club name is changed behind the program's back to show that the switch reloads
        // club_names from the database.
        db->run_sql(db->database(), "update sticknames set club_name_1 = 'Big Bertha'");
        m.mEn_Click();
        QVERIFY(!Main_module::lang_fr);
        QCOMPARE(stored_language(), QVariant(2));
        QCOMPARE(Main_module::club_names.value(0), QString("Big Bertha"));
        QCOMPARE(m.mfile->title(), QString("&File"));
        QVERIFY(m.mEn->isChecked() && !m.mfr->isChecked());
        QVERIFY(m.Picture2->isVisibleTo(&m) && !m.Picture1->isVisibleTo(&m));
        QVERIFY(m.Button(4)->isEnabled() && m.Button(5)->isEnabled());
        QVERIFY(m.isVisible());
        // The recordset used to write the language is closed again after the switch.
        QVERIFY(!DataEnvironment1().rsencryp.is_open());

        m.mEn_Click(); // the language in use: written again, still English
        QCOMPARE(stored_language(), QVariant(2));
        QVERIFY(m.mEn->isChecked());

        m.mfr_Click();
        QVERIFY(Main_module::lang_fr);
        QCOMPARE(stored_language(), QVariant(1));
        QCOMPARE(m.mfile->title(), QString("&Fichier"));
        QCOMPARE(m.mQuit->text(), QString("&Quitter"));
        QVERIFY(m.mfr->isChecked() && !m.mEn->isChecked());
        QVERIFY(m.Picture1->isVisibleTo(&m) && !m.Picture2->isVisibleTo(&m));
        // No message is shown anywhere along the three switches.
        QVERIFY(ui::seam::shown().isEmpty());
    }

    // Qt's own texts (message box buttons, context menus of text boxes)
    // follow the interface language, at start-up and at each switch.
    void qt_texts_follow_the_language() {
        // The three message box buttons come first, then four context menu texts with their
        // mnemonics and without shortcuts.
        const QStringList french{"&Oui",      "&Non",    "Annuler", "&Annuler",
                                 "&Rétablir", "Co&uper", "Cop&ier"};
        const QStringList english{"&Yes", "&No", "Cancel", "&Undo", "&Redo", "Cu&t", "&Copy"};
        MainForm& m = start(1);
        QCOMPARE(qt_texts(), french);
        m.mEn_Click();
        QCOMPARE(qt_texts(), english);
        m.mfr_Click();
        QCOMPARE(qt_texts(), french);
    }

    void failed_language_switch_keeps_the_language() {
        MainForm& m = start(1);
        // With no encryp row the language cannot be stored, so the switch shows one critical
        // message and the interface stays French.
        db->run_sql(db->database(), "delete from encryp");
        m.mEn_Click();
        QCOMPARE(ui::seam::shown().size(), 1);
        QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::Critical);
        QVERIFY(Main_module::lang_fr);
        QVERIFY(!DataEnvironment1().rsencryp.is_open());
    }

    void commands_refuse_without_rows_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // Refusals that mean no round exists yet use the information icon; the statistics and
        // scorecard refusals use the critical icon.
        const int info = int(ui::Icon::Information), critical = int(ui::Icon::Critical);
        QTest::newRow("rounds, French") << 1 << "mnOPenr"
                                        << "Il n'y a pas de ronde enregistrée" << info;
        QTest::newRow("rounds, English toolbar") << 2 << "B2"
                                                 << "There is no round registered" << info;
        QTest::newRow("club statistics") << 1 << "mnStabat"
                                         << "Teebook n'a trouvé aucune ronde" << critical;
        QTest::newRow("cost statistics, English") << 2 << "mncouts"
                                                  << "Teebook did not find any round" << critical;
        QTest::newRow("scorecard, French")
            << 1 << "mCarte"
            << "Teebook n'a trouver aucun terrain. Il faut au moins un terrain pour imprimmer une "
               "carte"
            << critical;
        QTest::newRow("scorecard, English toolbar")
            << 2 << "B8"
            << "Teebook found no golf course. There has to be at least one registered" << critical;
    }
    void commands_refuse_without_rows() {
        QFETCH(int, language);
        QFETCH(QString, command);
        QFETCH(QString, message);
        QFETCH(int, icon);
        MainForm& m = start(language);
        // Commands are found by object name, so menu items and toolbar buttons such as B2 and B8
        // go through the same trigger path.
        m.findChild<QAction*>(command)->trigger();
        QCOMPARE(ui::seam::shown(), QStringList{message});
        QCOMPARE(int(ui::seam::shown_icons().value(0)), icon);
        // Every refusal is titled with the application name, and the recordsets opened to count
        // rows are closed again.
        QCOMPARE(ui::seam::shown_titles().value(0), QCoreApplication::applicationName());
        QVERIFY(!DataEnvironment1().rsgames.is_open());
        QVERIFY(!DataEnvironment1().rsqix_fields.is_open());
    }

    void save_and_close_reach_the_window_recorded_last() {
        MainForm& m = start(2);
        FakeChild child;
        // The callback runs while the child is shown modally: navigation is locked, but Save
        // (Button 4) and Close (Button 5) stay usable; closing the window calls done, which
        // unlocks.
        ui::seam::set_next_modal([&](QWidget* w) {
            QVERIFY(all_enabled(m.navigation_items(), false)); // locked while open
            QVERIFY(m.Button(4)->isEnabled() && m.Button(5)->isEnabled());
            w->close();
        });
        child.load();
        ui::show_modal(&child);
        QVERIFY(all_enabled(m.navigation_items(), true));

        m.Button(4)->trigger(); // Save
        QCOMPARE(child.saves, 1);
        QCOMPARE(child.closes, 0);
        // Locking first shows that Close enables the navigation items itself before it calls
        // closeForm.
        teeBook_tools::lock_main_menu();
        m.Button(5)->trigger(); // Close: menus enabled first, then closeForm
        QCOMPARE(child.closes, 1);
        QVERIFY(all_enabled(m.navigation_items(), true));
        // mnSave_Click reaches the same active form as the toolbar Save.
        m.mnSave_Click(1);
        QCOMPARE(child.saves, 2);
    }

    void save_and_close_without_a_child_window_do_nothing() {
        MainForm& m = start(2);
        m.mnSave_Click(1);
        m.mClose_Click();
        // A plain QWidget recorded as active is not a ChildForm, so Save and Close must pass over
        // it without any message.
        QWidget not_a_child; // recorded but offering neither member
        Main_module::active_form = &not_a_child;
        m.mnSave_Click(1);
        m.mClose_Click();
        QVERIFY(ui::seam::shown().isEmpty());
    }

    void child_window_is_placed_below_the_toolbar_centred() {
        MainForm& m = start(1);
        FakeChild child;
        child.resize(401, 200); // odd difference in pixels
        child.load();
        // The expected position is in global coordinates: the central widget's top-left corner,
        // moved right by the centring offset that child_left_twips computes from both widths in
        // twips, and down by 40 twips, each converted to pixels.
        const QPoint origin = m.centralWidget()->mapToGlobal(QPoint(0, 0));
        const int left_twips =
            teeBook_tools::child_left_twips(ui::width_twips(&m), ui::width_twips(&child));
        QCOMPARE(child.pos(), origin + QPoint(ui::to_pixels(left_twips), ui::to_pixels(40)));
        // Placing a child locks the navigation items but leaves the File menu and both language
        // items enabled; the menu is unlocked at the end so the lock does not outlast the test.
        QVERIFY(all_enabled(m.navigation_items(), false));
        QVERIFY(m.mfile->menuAction()->isEnabled() && m.mEn->isEnabled() && m.mfr->isEnabled());
        teeBook_tools::unlock_main_menu();
    }

    void about_box_in_each_language() {
        MainForm& m = start(1);
        teeBook_tools::lock_main_menu(); // the box enables the menus when it closes
        QString title;
        // The box is checked from inside its modal run: the system information button shows a
        // message while the box stays open, and then OK closes it.
        ui::seam::set_next_modal([&](QWidget* w) {
            auto* about = qobject_cast<AboutForm*>(w);
            QVERIFY(about);
            title = about->windowTitle();
            QCOMPARE(about->cmdSysInfo->text(), QString("&Infos système"));
            about->cmdSysInfo->click();
            QVERIFY(about->isVisible()); // the box stays open after the message
            about->cmdOK->click();
        });
        m.maprop_Click();
        QCOMPARE(title, QString("À propos de TEEBOOK"));
        QCOMPARE(ui::seam::shown(), QStringList{"System Information Is Unavailable At This Time"});
        // Once closed, the box is hidden and the navigation items are enabled again.
        QVERIFY(!f_about().isVisible());
        QVERIFY(all_enabled(m.navigation_items(), true));

        // After the switch to English, the same command triggered through its action opens the box
        // with the English title.
        m.mEn_Click();
        ui::seam::set_next_modal([&](QWidget* w) {
            title = w->windowTitle();
            QCOMPARE(static_cast<AboutForm*>(w)->lblTitle->text(), QString("TEEBOOK for PC"));
            w->close();
        });
        m.maprop->trigger();
        QCOMPARE(title, QString("About TEEBOOK"));
    }

    void quit_closes_the_main_window() {
        MainForm& m = start(1);
        QVERIFY(m.isVisible());
        // Quit is checked only by the main window becoming hidden.
        m.mQuit->trigger();
        QVERIFY(!m.isVisible());
    }
};

// QTEST_MAIN builds the application and runs each private slot, with init and cleanup around each
// test and each data-driven test once per row of its _data slot.
QTEST_MAIN(TestMainForm)
#include "test_main_form.moc"
