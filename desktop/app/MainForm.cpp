/*
 * Builds and runs the main window: two banners stacked in one grid cell, a toolbar of eight image
 * buttons and a menu bar, all in French as designed. design_state resets every control to that
 * design. MDIForm_Load then applies English captions when the language is not French, and
 * MDIForm_Activate picks the title and which banner shows; load_and_show chains these on every
 * language switch. Each command runs inside run_connected with read or write access and the main
 * window's error terms. The commands that open lists first check that a recordset's query would
 * return a row, and tell the user when it would not.
 */
#include "desktop/app/MainForm.h"

#include "desktop/app/f_about.h"
#include "desktop/app/qt_translations.h"
#include "desktop/app/toolbar_icons.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/child_form_protocol.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/language_setting.h"
#include "desktop/shell/run_guarded.h"
#include "desktop/shell/twins.h"
#include "platform/data/data_access.h"
#include "platform/data/forward_reader.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>

namespace {

// A banner: the logo and the tagline of the language on white.
QPixmap banner(const QString& tagline) {
    // The banner is a fixed-size pixel image; the label centres it, so a larger window shows white
    // around it.
    QPixmap pixmap(805, 615);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QColor(0, 100, 40));
    QFont logo("DejaVu Sans", 56, QFont::Bold);
    p.setFont(logo);
    p.drawText(QRect(0, 150, 805, 160), Qt::AlignCenter, "TEEBOOK");
    p.setPen(Qt::darkGray);
    p.setFont(QFont("DejaVu Sans", 20));
    p.drawText(QRect(0, 320, 805, 80), Qt::AlignCenter, tagline);
    return pixmap;
}

} // namespace

MainForm::MainForm(QWidget* parent) : MainWindow(parent) {
    setObjectName("MainForm");
    build();
    design_state();
}

MainForm::~MainForm() = default;

void MainForm::build() {
    ui::resize_twips(this, 14940, 8625);

    auto* client = new QWidget(this);
    auto* layout = new QGridLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    Picture1 = new QLabel(client);
    Picture1->setObjectName("Picture1");
    // Picture1 carries the French tagline and Picture2 the English one; MDIForm_Activate shows
    // only the one for the current language.
    Picture1->setPixmap(banner(QString::fromUtf8("Vos rondes de golf, vos statistiques")));
    Picture2 = new QLabel(client);
    Picture2->setObjectName("Picture2");
    Picture2->setPixmap(banner("Your golf rounds, your statistics"));
    for (QLabel* picture : {Picture1, Picture2}) {
        picture->setAlignment(Qt::AlignCenter);
        picture->setStyleSheet("background: white");
        // Both labels go into cell 0,0, so they overlap, and hiding one leaves the other in the
        // same place.
        layout->addWidget(picture, 0, 0);
    }
    setCentralWidget(client);

    Toolbar1 = new QToolBar(Picture2);
    Toolbar1->setObjectName("Toolbar1");
    ui::set_geometry_twips(Toolbar1, 0, 0, 11880, 660);
    Toolbar1->setIconSize(QSize(32, 32));
    const char* const tips[8] = {
        "Ajouter une ronde", "Gestion des rondes",  "Gestion des terrain", "Enregistrer", "Fermer",
        "Mes partenaires",   "Gestion des battons", "Carte de jeux"};
    // Buttons are named B1 to B8 and use icon i+1. Toolbar1_ButtonClick dispatches on these names,
    // so the order here fixes which command each button runs.
    for (int i = 0; i < 8; ++i) {
        QAction* b = Toolbar1->addAction(toolbar_icon(i + 1), QString());
        b->setObjectName(QString("B%1").arg(i + 1));
        b->setToolTip(QString::fromUtf8(tips[i]));
        toolbar_buttons[i] = b;
    }
    // actionTriggered passes the action, so one slot handles all eight buttons.
    connect(Toolbar1, &QToolBar::actionTriggered, this, &MainForm::Toolbar1_ButtonClick);

    QMenuBar* bar = menuBar();
    // The helper adds an item with an empty caption, names it and binds it to a MainForm member;
    // captions are set later by design_state and MDIForm_Load.
    auto item = [this](QMenu* menu, QAction*& action, const char* name, void (MainForm::*click)()) {
        action = menu->addAction(QString());
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, click] { (this->*click)(); });
    };
    mfile = bar->addMenu(QString());
    mnSave = mfile->addAction(QString());
    mnSave->setObjectName("mnSave");
    // mnSave's handler takes an index, so it is connected by hand with 1 rather than through item.
    connect(mnSave, &QAction::triggered, this, [this] { mnSave_Click(1); });
    item(mfile, mClose, "mClose", &MainForm::mClose_Click);
    item(mfile, mEn, "mEn", &MainForm::mEn_Click);
    item(mfile, mfr, "mfr", &MainForm::mfr_Click);
    item(mfile, mQuit, "mQuit", &MainForm::mQuit_Click);
    item(mfile, mcoh, "mcoh", &MainForm::mcoh_Click);
    mEn->setCheckable(true);
    mfr->setCheckable(true);
    Rondes = bar->addMenu(QString());
    item(Rondes, mOpen, "mOpen", &MainForm::mOpen_Click);
    item(Rondes, mnOPenr, "mnOPenr", &MainForm::mnOPenr_Click);
    mCourses = bar->addMenu(QString());
    item(mCourses, mManagF, "mManagF", &MainForm::mManagF_Click);
    item(mCourses, mCarte, "mCarte", &MainForm::mCarte_Click);
    batons = bar->addMenu(QString());
    item(batons, mnBat, "mnBat", &MainForm::mnBat_Click);
    partenaires = bar->addMenu(QString());
    item(partenaires, mpartners, "mpartners", &MainForm::mpartners_Click);
    mnstat = bar->addMenu(QString());
    item(mnstat, mnStabat, "mnStabat", &MainForm::mnStabat_Click);
    item(mnstat, mnStatcr, "mnStatcr", &MainForm::mnStatcr_Click);
    item(mnstat, mnstatr, "mnstatr", &MainForm::mnstatr_Click);
    item(mnstat, mncouts, "mncouts", &MainForm::mncouts_Click);
    // maprop is an action placed directly on the menu bar, not inside a menu.
    maprop = bar->addAction(QString());
    maprop->setObjectName("maprop");
    connect(maprop, &QAction::triggered, this, &MainForm::maprop_Click);
    mfile->setObjectName("mfile");
    Rondes->setObjectName("Rondes");
    mCourses->setObjectName("mCourses");
    batons->setObjectName("batons");
    partenaires->setObjectName("partenaires");
    mnstat->setObjectName("mnstat");
}

// Every control as designed: French captions, hidden items hidden, French
// checked, everything enabled, both banners in place.
void MainForm::design_state() {
    setWindowTitle("Teebook for PC");
    const struct {
        QMenu* menu;
        const char* caption;
    } menus[] = {{mfile, "&Fichier"}, {Rondes, "&Rondes"},           {mCourses, "&Terrains"},
                 {batons, "&Bâtons"}, {partenaires, "&Partenaires"}, {mnstat, "&Statistiques"}};
    // Each menu is re-enabled and shown as well as retitled, so a reload undoes any earlier change
    // to these flags.
    for (const auto& m : menus) {
        m.menu->setTitle(QString::fromUtf8(m.caption));
        m.menu->menuAction()->setEnabled(true);
        m.menu->menuAction()->setVisible(true);
    }
    const struct {
        QAction* action;
        const char* caption;
    } items[] = {{mnSave, "&Enregistrer"},
                 {mClose, "&Fermer"},
                 {mEn, "English"},
                 {mfr, "Français"},
                 {mQuit, "&Quitter"},
                 {mcoh, "TEST"},
                 {mOpen, "&Nouvelle ronde"},
                 {mnOPenr, "&Gestion des rondes"},
                 {mManagF, "&Gestion des terrains"},
                 {mCarte, "&Carte de pointage"},
                 {mnBat, "&Mes bâtons"},
                 {mpartners, "&Gestion des partenaires"},
                 {mnStabat, "Statistiques des &bâtons"},
                 {mnStatcr, "Statistiques des coups &roulés"},
                 {mnstatr, "Statistiques des r&ondes"},
                 {mncouts, "Satistiques des coû&ts"},
                 {maprop, "&A propos"}};
    for (const auto& i : items) {
        i.action->setText(QString::fromUtf8(i.caption));
        i.action->setEnabled(true);
        i.action->setVisible(true);
    }
    // Save, Close and the TEST item stay hidden after every reset; Save and Close are still
    // reachable through toolbar buttons B4 and B5.
    for (QAction* hidden : {mnSave, mClose, mcoh})
        hidden->setVisible(false);
    mEn->setChecked(false);
    mfr->setChecked(true);
    for (QAction* b : toolbar_buttons) {
        b->setEnabled(true);
        b->setVisible(true);
    }
    // The accessible names follow whatever language is current at this point.
    name_toolbar_buttons();
    Picture1->show();
    Picture2->show();
}

// The order matters: design_state first restores the French captions, then MDIForm_Load overrides
// them when English is in use. The reverse order would leave French text showing.
void MainForm::load() {
    design_state();
    MDIForm_Load();
}

void MainForm::load_and_show() {
    load();
    // A window that is already visible gets no showEvent, so the title and banner are refreshed
    // directly; otherwise show reaches MDIForm_Activate through showEvent.
    if (isVisible())
        MDIForm_Activate();
    else
        show();
}

void MainForm::MDIForm_Load() {
    // French needs nothing, since the design captions are already French. The English pass leaves
    // Save, Close, TEST and the two language items untouched.
    if (Main_module::lang_fr)
        return;
    mfile->setTitle("&File");
    Rondes->setTitle("&Rounds");
    mCourses->setTitle("&Golf Courses");
    batons->setTitle("&Golf Clubs");
    partenaires->setTitle("&Partners");
    mnstat->setTitle("&Statistics");
    const std::pair<QAction*, const char*> items[] = {{mQuit, "&Exit"},
                                                      {mOpen, "&New Round"},
                                                      {mnOPenr, "&Round Management"},
                                                      {mManagF, "&Golf Course Management"},
                                                      {mCarte, "&Scorecard"},
                                                      {mnBat, "&My Golf Clubs"},
                                                      {mpartners, "&Partner Management"},
                                                      {mnStabat, "Club Statistics"},
                                                      {mnStatcr, "Putt Statistics"},
                                                      {mnstatr, "Round Statistics"},
                                                      {mncouts, "Cost Statistics"},
                                                      {maprop, "&About"}};
    for (const auto& [action, caption] : items)
        action->setText(caption);
    mEn->setChecked(true);
    mfr->setChecked(false);
}

// The toolbar shows images only: each button carries the name of its
// command, in the interface language, for assistive tools.
void MainForm::name_toolbar_buttons() {
    // Rows follow the B1 to B8 order; column 0 is French and column 1 English, and in_language
    // chooses between them.
    const char* const names[8][2] = {{"Nouvelle ronde", "New Round"},
                                     {"Gestion des rondes", "Round Management"},
                                     {"Gestion des terrains", "Golf Course Management"},
                                     {"Enregistrer", "Save"},
                                     {"Fermer", "Close"},
                                     {"Gestion des partenaires", "Partner Management"},
                                     {"Mes bâtons", "My Golf Clubs"},
                                     {"Carte de pointage", "Scorecard"}};
    for (int i = 0; i < 8; ++i)
        if (QWidget* button = Toolbar1->widgetForAction(toolbar_buttons[i]))
            button->setAccessibleName(Main_module::in_language(names[i][0], names[i][1]));
}

// Runs on show and on each activation, so the title and the visible banner follow lang_fr after it
// changes.
void MainForm::MDIForm_Activate() {
    // The banners fill the client area (the layout gives them its height).
    if (Main_module::lang_fr) {
        setWindowTitle("Teebook pour PC version 1.4");
        Picture1->show();
        Picture2->hide();
    } else {
        setWindowTitle("Teebook for PC version 1.4");
        Picture1->hide();
        Picture2->show();
    }
}

void MainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    MDIForm_Activate();
}

void MainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // ActivationChange fires both when the window gains focus and when it loses it; only gaining
    // focus refreshes the window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        MDIForm_Activate();
}

// --- Commands ---------------------------------------------------------------

void MainForm::Toolbar1_ButtonClick(QAction* button) {
    // A null action gives an empty key, which matches no button.
    const QString key = button ? button->objectName() : QString();
    if (key == "B1")
        mOpen_Click();
    else if (key == "B2")
        mnOPenr_Click();
    else if (key == "B3")
        mManagF_Click();
    else if (key == "B4")
        mnSave_Click(1);
    else if (key == "B5")
        mClose_Click();
    else if (key == "B6")
        mpartners_Click();
    else if (key == "B7")
        mnBat_Click();
    else if (key == "B8")
        mCarte_Click();
}

void MainForm::mnSave_Click(int /*index*/) {
    // Saving the active form runs with write access.
    run_connected(main_window_terms(), data::Access::Write, &Main_module::save_active_form);
}

void MainForm::mClose_Click() {
    run_guarded(main_window_terms(), [] {
        teeBook_tools::unlock_main_menu();
        Main_module::close_active_form();
    });
}

// The check marks change first. The setting is then stored through the rsencryp recordset, lang_fr
// is set, and Qt's translations and the club names are reloaded. All of this happens before the
// window reloads, so its captions see the new lang_fr.
void MainForm::switch_language(bool french) {
    mEn->setChecked(!french);
    mfr->setChecked(french);
    language_setting::switch_language(DataEnvironment1().rsencryp, french);
    Main_module::lang_fr = french;
    Main_module::use_qt_translations(french);
    Main_module::load_club_names();
    // Reload in place: every control back to its design state, then the
    // language's captions, title and banner.
    load_and_show();
}

void MainForm::mEn_Click() {
    // Switching language writes the setting, so it runs with write access.
    run_connected(main_window_terms(), data::Access::Write, [this] { switch_language(false); });
}

void MainForm::mfr_Click() {
    run_connected(main_window_terms(), data::Access::Write, [this] { switch_language(true); });
}

void MainForm::mQuit_Click() {
    close();
}

void MainForm::mcoh_Click() {
    // The hidden TEST item purges orphan shots, also with write access.
    run_connected(main_window_terms(), data::Access::Write, &Main_module::purge_orphan_shots);
}

void MainForm::mOpen_Click() {
    // Commands that only open windows run with read access.
    run_connected(main_window_terms(), data::Access::Read, [this] { open_new_round(); });
}

void MainForm::mManagF_Click() {
    run_connected(main_window_terms(), data::Access::Read, [this] { open_course_list(); });
}

void MainForm::mnBat_Click() {
    run_connected(main_window_terms(), data::Access::Read, [this] { open_clubs(); });
}

void MainForm::mpartners_Click() {
    run_connected(main_window_terms(), data::Access::Read, [this] { open_partners(); });
}

namespace {

// True when the recordset would open on a row: its command runs and only
// its first row is read (opening rsgames would read every round's row, to
// drop them all again).
bool has_rows(data::Recordset& rs) {
    try {
        // Only a DataError is caught here; it is rethrown carrying read access, and any other
        // exception passes through unchanged.
        return data::query_has_rows(rs.connection(), rs.command_text());
    } catch (const data::DataError& e) {
        data::rethrow_with_access(e, data::Access::Read);
    }
}

using Main_module::in_language;

} // namespace

void MainForm::mnOPenr_Click() {
    run_connected(main_window_terms(), data::Access::Read, [this] {
        // Round management opens only when rsgames' query yields a row. Otherwise an information
        // box in the current language explains why, and nothing opens.
        if (!has_rows(DataEnvironment1().rsgames)) {
            ui::message_box(
                in_language("Il n'y a pas de ronde enregistrée", "There is no round registered"),
                ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        open_round_list();
    });
}

void MainForm::mCarte_Click() {
    run_connected(main_window_terms(), data::Access::Read, [this] {
        // The scorecard needs at least one row from rsqix_fields; otherwise a critical box is
        // shown and nothing opens.
        if (!has_rows(DataEnvironment1().rsqix_fields)) {
            ui::message_box(
                in_language(
                    "Teebook n'a trouver aucun terrain. Il faut au moins un terrain pour "
                    "imprimmer une carte",
                    "Teebook found no golf course. There has to be at least one registered"),
                ui::Buttons::Ok, ui::Icon::Critical);
            return;
        }
        open_scorecard();
    });
}

// All four statistics menu items share this check on rsgames and differ only in the Statistic
// passed to open_statistics.
void MainForm::run_statistics(Statistic which) {
    run_connected(main_window_terms(), data::Access::Read, [this, which] {
        if (!has_rows(DataEnvironment1().rsgames)) {
            ui::message_box(
                in_language("Teebook n'a trouvé aucune ronde", "Teebook did not find any round"),
                ui::Buttons::Ok, ui::Icon::Critical);
            return;
        }
        open_statistics(which);
    });
}

void MainForm::mnStabat_Click() {
    run_statistics(Statistic::Clubs);
}
void MainForm::mnStatcr_Click() {
    run_statistics(Statistic::Putts);
}
void MainForm::mnstatr_Click() {
    run_statistics(Statistic::Rounds);
}
void MainForm::mncouts_Click() {
    run_statistics(Statistic::Costs);
}

// Shows only the launch button for the chosen statistic and titles the form for it. For example,
// Statistic::Costs shows Command3, hides OKButton, Command1 and Command2, and in English sets the
// title to "Cost Statistics". A button the form lacks is skipped, and a null form does nothing.
void MainForm::prepare_date_range(QWidget* form, Statistic which) {
    if (!form)
        return;
    const struct {
        Statistic statistic;
        const char* button;
        const char* french;
        const char* english;
    } launchers[] = {
        {Statistic::Putts, "OKButton", "Statistiques des coups roulés", "Putt Statistics"},
        {Statistic::Clubs, "Command1", "Statistiques des bâtons", "Club Statistics"},
        {Statistic::Rounds, "Command2", "Statistiques des rondes", "Round Statistics"},
        {Statistic::Costs, "Command3", "Statistiques des coûts", "Cost Statistics"},
    };
    for (const auto& l : launchers) {
        if (auto* button = form->findChild<QWidget*>(l.button))
            button->setVisible(l.statistic == which);
        if (l.statistic == which)
            form->setWindowTitle(in_language(l.french, l.english));
    }
}

void MainForm::maprop_Click() {
    // The about form comes from twin_in_use and is shown modally.
    ui::show_modal(&twin_in_use<AboutForm>());
}

// When no main form exists, one is created here; the reference returned is whatever current()
// gives afterwards.
MainForm& main_form() {
    if (!MainForm::current())
        new MainForm;
    return *MainForm::current();
}

const data_failure::WindowTerms& main_window_terms() {
    // Built once, on the first call. Each text pair gives French first, then English, the same
    // order in_language takes.
    static const data_failure::WindowTerms terms{
        {"la fenêtre n'a pas pu être ouverte", "the window could not be opened"},
        {"rien n'a été enregistré", "nothing was stored"},
        false,
        {}};
    return terms;
}
