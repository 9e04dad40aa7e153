/*
 * Builds the clubs window: fourteen name and average edits for the bag, a renaming warning that
 * shows only while a name edit has focus, and a criteria frame with round range, course, partner
 * and weather choosers for refreshing the averages. Its buttons call f_sticks_func through
 * run_guarded, or run_connected for Actualiser, with clubs_terms. The title bar has no close
 * button and reject does nothing, so Escape leaves the window open. f_sticks and f_sticks_en keep
 * one window per language, and current_sticks finds the window in Main_module::cur_sticks.
 */
#include "desktop/statistics/f_sticks.h"

#include "desktop/shell/Main_module.h"
#include "desktop/shell/child_form_protocol.h"
#include "desktop/shell/core/language.h"
#include "desktop/shell/form_controls.h"
#include "desktop/shell/run_guarded.h"
#include "desktop/statistics/f_sticks_func.h"
#include "desktop/statistics/label_fit.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

SticksForm::SticksForm(bool french, QWidget* parent)
    : LoadedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      french_(french) {
    setObjectName(french ? "f_sticks" : "f_sticks_en");
    setWindowTitle(language::pick(french, "Mes  bâtons", "My Golf Clubs"));
    ui::resize_twips(this, 8040, 7000);
    head = make_label(this, "head", QString());
    head->setWordWrap(true);
    ui::set_geometry_twips(head, 120, 120, 7800, 615);
    Label2 = make_label(
        this, "Label2",
        language::pick(french,
                       "Attention, le changement du nom de votre bâton n'est pas équivalent à "
                       "l'ajout d'un nouveau bâton. Les statistiques de l'ancien bâton suivront la "
                       "nouvelle appellation.",
                       "Please note:Former club statistics will remain associated with "
                       "corresponding new club names."));
    Label2->setWordWrap(true);
    Label2->setStyleSheet("color: #c00000");
    ui::set_geometry_twips(Label2, 120, 780, 7800, 615);

    Frame2 = new QGroupBox(language::pick(french, "Sac de golf", "Golf Bag"), this);
    Frame2->setObjectName("Frame2");
    ui::set_geometry_twips(Frame2, 120, 1440, 7800, 4320);
    // Three columns: slots 1-5, 6-10, 11-14.
    for (int i = 0; i < 14; ++i) {
        // i / 5 picks the column and i % 5 the row. For i = 7 (slot 8): left 120 + 2580 = 2700,
        // top 360 + 2 * 780 = 1920.
        const double left = 120 + (i / 5) * 2580;
        const double top = 360 + (i % 5) * 780;
        sn[i] = new QLineEdit(Frame2);
        sn[i]->setObjectName(QString("sn_%1").arg(i));
        sn[i]->setStyleSheet("color: #008000");
        sn[i]->setAccessibleName(
            language::pick(french, "Nom du bâton %1", "Club %1 name").arg(i + 1));
        ui::set_geometry_twips(sn[i], left, top, 1500, 315);
        // Lets eventFilter show or hide Label2 as this name edit gains or loses focus.
        sn[i]->installEventFilter(this);
        Text1[i] = new QLineEdit(Frame2);
        Text1[i]->setObjectName(QString("Text1_%1").arg(i));
        Text1[i]->setAccessibleName(
            language::pick(french, "Moyenne du bâton %1", "Club %1 average").arg(i + 1));
        // The average edit starts 1560 twips right of its name edit, leaving a 60-twip gap after
        // the 1500-twip name.
        ui::set_geometry_twips(Text1[i], left + 1560, top, 840, 315);
    }
    Command1 = make_button(this, "Command1",
                           language::pick(french, "Actualiser les moyennes >>", "Update Averages"));
    ui::set_geometry_twips(Command1, 120, 5940, 2775, 375);
    enr = make_button(this, "enr", "OK");
    ui::set_geometry_twips(enr, 5400, 5940, 1215, 375);
    Fer = make_button(this, "Fer", language::pick(french, "Annuler", "Cancel"));
    ui::set_geometry_twips(Fer, 6705, 5940, 1215, 375);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    // At top 6480 with height 3600, the frame reaches past the designed window height of 7000
    // twips; design_state hides it.
    ui::set_geometry_twips(Frame1, 120, 6480, 7800, 3600);
    const QString frame_caption =
        language::pick(french, "Date / Heure / Terrain", "Date / Time / Course");
    Fr1 = new QGroupBox(frame_caption, Frame1);
    Fr1->setObjectName("Fr1");
    ui::set_geometry_twips(Fr1, 120, 360, 3780, 1800);
    List1 = new QListWidget(Fr1);
    List1->setObjectName("List1");
    ui::set_geometry_twips(List1, 120, 300, 3540, 1380);
    Fr2 = new QGroupBox(frame_caption, Frame1);
    Fr2->setObjectName("Fr2");
    ui::set_geometry_twips(Fr2, 3960, 360, 3720, 1800);
    List2 = new QListWidget(Fr2);
    List2->setObjectName("List2");
    ui::set_geometry_twips(List2, 120, 300, 3480, 1380);
    const char* const labels_fr[] = {"De...",     "À...",         "",
                                     "Terrain :", "Partenaire :", "Conditions atmosphériques :"};
    const char* const labels_en[] = {"From...",       "To...",      "",
                                     "Golf Course :", "Partners :", "Weather Conditions :"};
    // Label1[2] has no text and is placed at 0,0, then hidden. It is still created so that indices
    // 3 to 5 keep their places.
    const double label_places[6][2] = {{120, 120},  {3960, 120},  {0, 0},
                                       {120, 2280}, {3960, 2280}, {3960, 2760}};
    for (int i = 0; i < 6; ++i) {
        Label1[i] = make_label(Frame1, QString("Label1_%1").arg(i),
                               language::pick(french, labels_fr[i], labels_en[i]));
        ui::set_geometry_twips(Label1[i], label_places[i][0], label_places[i][1], 1800, 255);
    }
    Label1[2]->hide();
    cmb_courses = new QListWidget(Frame1);
    cmb_courses->setObjectName("cmb_courses");
    ui::set_geometry_twips(cmb_courses, 120, 2580, 3780, 915);
    pList = new QComboBox(Frame1);
    pList->setObjectName("pList");
    ui::set_geometry_twips(pList, 5880, 2250, 1800, 315);
    conditions = new QComboBox(Frame1);
    conditions->setObjectName("conditions");
    ui::set_geometry_twips(conditions, 5880, 2730, 1800, 315);
    // Text1 slots 14 to 17 are created hidden inside Frame1, after the fourteen visible averages.
    for (int i = 14; i < 18; ++i) {
        Text1[i] = new QLineEdit(Frame1);
        Text1[i]->setObjectName(QString("Text1_%1").arg(i));
        Text1[i]->hide();
    }
    Actualiser = make_button(Frame1, "Actualiser", language::pick(french, "Actualiser", "Update"));
    ui::set_geometry_twips(Actualiser, 6465, 3150, 1215, 375);
    Label1[0]->setBuddy(List1);
    Label1[1]->setBuddy(List2);
    Label1[3]->setBuddy(cmb_courses);
    Label1[4]->setBuddy(pList);
    Label1[5]->setBuddy(conditions);

    connect(Command1, &QPushButton::clicked, this,
            [] { run_guarded(clubs_terms(), f_sticks_func::show_average_criteria); });
    connect(Actualiser, &QPushButton::clicked, this, [] {
        // Actualiser gets read access through run_connected; Command1 only runs guarded.
        run_connected(clubs_terms(), data::Access::Read, f_sticks_func::refresh_stick_averages);
    });
    // OK asks whether to keep the bag; Yes connects to the server again when
    // it was lost, No and Cancel leave without the database.
    connect(enr, &QPushButton::clicked, this,
            [] { run_guarded(clubs_terms(), f_sticks_func::sticks_ok); });
    connect(Fer, &QPushButton::clicked, this,
            [] { run_guarded(clubs_terms(), f_sticks_func::sticks_cancel); });
    label_fit::fit_labels(this);
}

void SticksForm::design_state() {
    // Hides the warning and the criteria frame and empties every list, chooser and edit before a
    // new load.
    Label2->hide();
    Frame1->hide();
    for (QListWidget* l : {List1, List2, cmb_courses})
        l->clear();
    pList->clear();
    conditions->clear();
    for (QLineEdit* e : sn)
        e->clear();
    for (QLineEdit* e : Text1)
        e->clear();
}

bool SticksForm::eventFilter(QObject* watched, QEvent* event) {
    // Moving focus from one name edit to another sends FocusOut and then FocusIn, so the warning
    // stays shown. It hides only when focus leaves the names.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        for (QLineEdit* name : sn)
            if (watched == name)
                Label2->setVisible(event->type() == QEvent::FocusIn);
    // The event is passed on, so the watched edits still handle it normally.
    return LoadedDialog::eventFilter(watched, event);
}

// Left empty, so Escape does not close the dialog.
void SticksForm::reject() {}

void SticksForm::save() {
    // Saving runs guarded, so a failure is reported with clubs_terms.
    run_guarded(clubs_terms(), f_sticks_func::save_sticks);
}

void SticksForm::closeForm() {
    if (!is_loaded())
        return; // closed already
    run_guarded(clubs_terms(), f_sticks_func::close_sticks_form);
}

void SticksForm::Form_Load() {
    f_sticks_func::load_sticks_form();
}

void SticksForm::Form_Unload() {
    // Unloading here only enables the main menus again.
    teeBook_tools::unlock_main_menu();
}

SticksForm& f_sticks() {
    static QPointer<SticksForm> instance;
    // The QPointer turns null when the window is deleted, so the next call builds a new one.
    if (!instance)
        instance = new SticksForm(true);
    return *instance;
}

SticksForm& f_sticks_en() {
    static QPointer<SticksForm> instance;
    if (!instance)
        instance = new SticksForm(false);
    return *instance;
}

SticksForm* current_sticks() {
    // qobject_cast gives nullptr when cur_sticks is empty or holds another kind of window.
    return qobject_cast<SticksForm*>(Main_module::cur_sticks.data());
}

const data_failure::WindowTerms& clubs_terms() {
    // true: the window still holds what was typed, and the way out it names is Cancel.
    static const data_failure::WindowTerms terms{
        {"les moyennes n'ont pas pu être calculées", "the averages could not be computed"},
        {"les bâtons et leurs moyennes n'ont pas été enregistrés",
         "the clubs and their averages were not stored"},
        true,
        {"Pour quitter la fenêtre sans rien enregistrer, choisissez Annuler.",
         "To leave the window without storing anything, choose Cancel."}};
    return terms;
}
