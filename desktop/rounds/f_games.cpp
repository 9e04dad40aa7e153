/*
 * Builds the round list dialog in code: a frame holding the list and the Open, Add and Remove
 * buttons, OK below it, and the note on unfinished rounds, all laid out in twips. Its window flags
 * give a title bar with no close box, and reject is overridden so Escape does nothing. Each button
 * runs f_games_func::round_list_command through run_command with the database access it needs,
 * while load, unload and close go to f_games_func. One French and one English instance are built
 * on demand, and show_round_list publishes the chosen one in Main_module::cur_games before loading
 * it.
 */
#include "desktop/rounds/f_games.h"

#include "desktop/rounds/f_games_func.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/form_controls.h"
#include "desktop/shell/run_guarded.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

RoundListForm::RoundListForm(bool french, QWidget* parent)
    : LoadedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::MSWindowsFixedSizeDialogHint),
      french_(french) {
    setObjectName(french ? QStringLiteral("f_games") : QStringLiteral("f_games_en"));
    setWindowTitle(french ? QStringLiteral("Gestion des rondes")
                          : QStringLiteral("Round Management "));
    setModal(true);
    ui::resize_twips(this, 7440, 5400);
    setFixedSize(size());

    Frame1 = new QGroupBox(french ? QStringLiteral("Date / Heure / Terrain")
                                  : QStringLiteral("Date / Time / Course"),
                           this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    ui::set_geometry_twips(Frame1, 120, 120, 7200, 4200);
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // One line of text per round: laid out without measuring each of them.
    List1->setUniformItemSizes(true);
    ui::set_geometry_twips(List1, 120, 300, 5280, 3780);
    // A double-click opens the chosen round, as Open does.
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });

    const char* captions[4][2] = {
        {"Ouvrir", "Open"}, {"Ajouter", "Add"}, {"OK", "OK"}, {"Supprimer", "Remove"}};
    for (int i = 0; i < 4; ++i) {
        // OK sits outside the frame, bottom right.
        QWidget* parent_widget = i == 2 ? static_cast<QWidget*>(this) : Frame1;
        Command1[i] = make_button(parent_widget, QString("Command1_%1").arg(i),
                                  QString::fromUtf8(captions[i][french ? 0 : 1]));
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    // The index order is not the screen order: Remove (3) sits under Add (1), and OK (2) is at the
    // bottom right.
    ui::set_geometry_twips(Command1[0], 5640, 300, 1335, 375);
    ui::set_geometry_twips(Command1[1], 5640, 780, 1335, 375);
    ui::set_geometry_twips(Command1[3], 5640, 1260, 1335, 375);
    ui::set_geometry_twips(Command1[2], 5880, 4860, 1335, 375);

    Label1[7] =
        new QLabel(french ? QStringLiteral("** Attention : Ces rondes ne sont pas complétées")
                          : QStringLiteral("**Attention : these rounds have not been "
                                           "completed."),
                   this);
    Label1[7]->setObjectName(QStringLiteral("Label1_7"));
    Label1[7]->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold"));
    ui::set_geometry_twips(Label1[7], 120, 4440, 5640, 315);
}

void RoundListForm::closeForm() {
    // Closing through the child-window protocol runs the same close procedure, under
    // round_list_terms.
    run_guarded(round_list_terms(), f_games_func::close_round_list);
}

void RoundListForm::design_state() {
    // Lines left from an earlier load are cleared.
    List1->clear();
}

void RoundListForm::Form_Load() {
    f_games_func::load_round_list();
}

void RoundListForm::Form_Unload() {
    f_games_func::unload_round_list();
}

void RoundListForm::Command1_Click(int index) {
    // Remove writes; Open and Add read; OK closes the list without the
    // database.
    const std::optional<data::Access> access =
        index == 2 ? std::nullopt
                   : std::optional(index == 3 ? data::Access::Write : data::Access::Read);
    run_command(round_list_terms(), access, [index] { f_games_func::round_list_command(index); });
}

void RoundListForm::List1_DblClick() {
    Command1_Click(0);
}

RoundListForm& f_games() {
    // QPointer turns null when the dialog is destroyed, so the next call builds a new one.
    static QPointer<RoundListForm> instance;
    if (!instance)
        instance = new RoundListForm(true);
    return *instance;
}

RoundListForm& f_games_en() {
    static QPointer<RoundListForm> instance;
    if (!instance)
        instance = new RoundListForm(false);
    return *instance;
}

RoundListForm* current_round_list() {
    return qobject_cast<RoundListForm*>(Main_module::cur_games.data());
}

void show_round_list() {
    RoundListForm& list = Main_module::lang_fr ? f_games() : f_games_en();
    // cur_games is set before load, since the load procedure reaches the list through it.
    Main_module::cur_games = &list;
    list.load();
    // When the load does not keep the list loaded (no rounds), it is not shown.
    if (list.is_loaded())
        ui::show_modal(&list);
}

const data_failure::WindowTerms& round_list_terms() {
    static const data_failure::WindowTerms terms{
        {"la ronde n'a pas pu être ouverte", "the round could not be opened"},
        {"la ronde n'a pas été supprimée", "the round was not removed"},
        false,
        {"OK ferme la liste.", "OK closes the list."}};
    return terms;
}
