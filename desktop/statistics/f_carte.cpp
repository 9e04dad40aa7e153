/*
 * Builds the scorecard window's controls in twips, in French or English by the constructor's flag,
 * and wires its two buttons to f_carte_func through run_command. f_carte and f_carte_en each keep
 * one window per language and build a new one once the old one is deleted. current_scorecard
 * reaches the window through Main_module::cur_carte, and scorecard_terms gives the texts that
 * report a failed read.
 */
#include "desktop/statistics/f_carte.h"

#include "desktop/shell/Main_module.h"
#include "desktop/shell/form_controls.h"
#include "desktop/shell/run_guarded.h"
#include "desktop/statistics/f_carte_func.h"
#include "desktop/statistics/label_fit.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

ScorecardForm::ScorecardForm(bool french, QWidget* parent) : LoadedDialog(parent), french_(french) {
    setObjectName(french ? "f_carte" : "f_carte_en");
    setWindowTitle(french ? QString("Carte de pointage") : QString("Scorecard"));
    ui::resize_twips(this, 6420, 4530);
    Label1 = new QLabel(french ? QString("Choisissez un terrain") : QString("Select a golf course"),
                        this);
    Label1->setObjectName("Label1");
    ui::set_geometry_twips(Label1, 120, 120, 6375, 375);
    Frame1 = new QGroupBox(
        french ? QString("Terrain / Terte") : QString("Golf Course / Teeing Area"), this);
    Frame1->setObjectName("Frame1");
    ui::set_geometry_twips(Frame1, 120, 600, 6015, 3135);
    List1 = new QListWidget(Frame1);
    List1->setObjectName("List1");
    ui::set_geometry_twips(List1, 240, 360, 5535, 2400);
    Label1->setBuddy(List1);
    const QString captions[2] = {QStringLiteral("OK"),
                                 french ? QStringLiteral("Annuler") : QStringLiteral("Cancel")};
    const double lefts[2] = {3720, 5040};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = make_button(this, QString("Command1_%1").arg(i), captions[i]);
        ui::set_geometry_twips(Command1[i], lefts[i], 3960, 1215, 375);
        // OK reads the course's score card; Cancel closes the window without
        // the database.
        connect(Command1[i], &QPushButton::clicked, this, [i] {
            // i is captured by value, so each button keeps its own index. Only index 0 asks
            // run_command for read access.
            run_command(scorecard_terms(),
                        i == 0 ? std::optional(data::Access::Read) : std::nullopt,
                        [i] { f_carte_func::scorecard_command(i); });
        });
    }
    setTabOrder(List1, Command1[0]);
    setTabOrder(Command1[0], Command1[1]);
    cr2 = new report::ReportViewer(this);
    cr2->setObjectName("cr2");
    // Runs last, once every caption exists.
    label_fit::fit_labels(this);
}

void ScorecardForm::design_state() {
    // Loading adds one item per course, so emptying the list here keeps a reloaded window from
    // listing the courses twice.
    List1->clear();
}

void ScorecardForm::closeForm() {
    if (!is_loaded())
        return; // closed already
    // Closing goes through run_guarded, so a failure is reported with scorecard_terms.
    run_guarded(scorecard_terms(), f_carte_func::close_scorecard_form);
}

void ScorecardForm::Form_Load() {
    f_carte_func::load_scorecard_form();
}

void ScorecardForm::Form_Unload() {
    f_carte_func::unload_scorecard_form();
}

ScorecardForm& f_carte() {
    // The QPointer turns null when the window is deleted, so the next call builds a new window and
    // never returns a dangling reference.
    static QPointer<ScorecardForm> instance;
    if (!instance)
        instance = new ScorecardForm(true);
    return *instance;
}

ScorecardForm& f_carte_en() {
    static QPointer<ScorecardForm> instance;
    if (!instance)
        instance = new ScorecardForm(false);
    return *instance;
}

ScorecardForm* current_scorecard() {
    // qobject_cast gives nullptr when cur_carte is empty or holds another kind of window.
    return qobject_cast<ScorecardForm*>(Main_module::cur_carte.data());
}

const data_failure::WindowTerms& scorecard_terms() {
    // In order: what could not be read, what was not stored, false because the window keeps
    // nothing typed, and the way out.
    static const data_failure::WindowTerms terms{
        {"la carte de pointage n'a pas pu être lue", "the score card could not be read"},
        {"rien n'a été enregistré", "nothing was stored"},
        false,
        {"Annuler ferme la fenêtre.", "Cancel closes the window."}};
    return terms;
}
