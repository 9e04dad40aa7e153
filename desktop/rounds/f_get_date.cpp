/*
 * The tee-off dialog turns a calendar date and an hour, minute and second into a round key, checks
 * the key, and stamps it into the pending rows of the current round-entry window. build lays out
 * the calendar, three time boxes and two buttons in twips and connects the calendar click and both
 * buttons. design_state sets the French captions and the 12:00:00 default, and Form_Activate
 * changes the captions to English only when the interface is English. OK does all its checking
 * inside run_connected with read access under tee_off_terms, so a lost connection is opened again
 * before games is queried. Cancel only marks the round-entry window's get_date_canceled and
 * unloads.
 */
#include "desktop/rounds/f_get_date.h"

#include "desktop/rounds/Round_functions.h"
#include "desktop/rounds/core/round_key.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/form_controls.h"
#include "desktop/shell/run_guarded.h"
#include "platform/system/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

// True when a stored round of the database already has the key.
bool key_stored(const QString& key) {
    // The key is sent as a bound parameter. An empty result counts as not stored, the same as a
    // zero count.
    const auto rows = DataEnvironment1().Connection1.query(
        QStringLiteral("SELECT count(*) FROM games WHERE date = ?"), {key});
    return !rows.isEmpty() && rows.first().value(0).toLongLong() > 0;
}

// The calendar and the date it gives follow the interface language.
QLocale interface_locale() {
    // The region is always Canada and only the language changes. The short date written into the
    // round-entry window uses the same locale.
    return QLocale(Main_module::lang_fr ? QLocale::French : QLocale::English, QLocale::Canada);
}

} // namespace

TeeOffDateForm::TeeOffDateForm(QWidget* parent)
    : LoadedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("f_get_date"));
    setModal(true);
    build();
}

void TeeOffDateForm::build() {
    ui::resize_twips(this, 4800, 4680);
    round_date = new QCalendarWidget(this);
    round_date->setObjectName(QStringLiteral("round_date"));
    ui::set_geometry_twips(round_date, 120, 120, 4500, 2880);
    // Puts each label 270 twips above its box at the same left. The label comes back through the
    // reference and the box is the return value.
    const auto time_box = [this](const char* name, const char* label, double left, QLabel*& l) {
        l = new QLabel(QString::fromLatin1(label), this);
        ui::set_geometry_twips(l, left, 3120, 615, 255);
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        ui::set_geometry_twips(box, left, 3390, 615, 315);
        return box;
    };
    // The three boxes sit 720 twips apart: 840, 1560 and 2280.
    Text1 = time_box("Text1", "h", 840, Label1);
    Text2 = time_box("Text2", "min", 1560, Label2);
    Text3 = time_box("Text3", "s", 2280, Label3);
    OKbut = make_button(this, QStringLiteral("OKbut"), QStringLiteral("OK"));
    ui::set_geometry_twips(OKbut, 1920, 4080, 1215, 375);
    Command1 = make_button(this, QStringLiteral("Command1"), QString());
    ui::set_geometry_twips(Command1, 3360, 4080, 1215, 375);
    connect(round_date, &QCalendarWidget::clicked, this, &TeeOffDateForm::round_date_DateClick);
    connect(OKbut, &QPushButton::clicked, this, &TeeOffDateForm::OKbut_Click);
    connect(Command1, &QPushButton::clicked, this, &TeeOffDateForm::Command1_Click);
    design_state();
}

// The English texts are not set here. They replace these only in Form_Activate.
void TeeOffDateForm::design_state() {
    setWindowTitle(QStringLiteral("Date et heure du coup de départ"));
    Command1->setText(QStringLiteral("Annuler"));
    Text1->setText(QStringLiteral("12"));
    Text2->setText(QStringLiteral("00"));
    Text3->setText(QStringLiteral("00"));
}

void TeeOffDateForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs only after a load, so showing an unloaded dialog does not change its captions or focus.
    if (is_loaded())
        Form_Activate();
}

void TeeOffDateForm::Form_Load() {
    round_date->setLocale(interface_locale());
    // Each load starts the calendar on today's date, whatever was picked the last time.
    round_date->setSelectedDate(clock_seam::today());
}

void TeeOffDateForm::Form_Activate() {
    if (!Main_module::lang_fr) {
        Command1->setText(QStringLiteral("Cancel"));
        setWindowTitle(QStringLiteral("Tee Off Date and Time"));
    }
    OKbut->setFocus();
}

void TeeOffDateForm::round_date_DateClick(const QDate& date) {
    round_date->setSelectedDate(date);
    OKbut->setFocus();
}

void TeeOffDateForm::OKbut_Click() {
    // The key is looked for among the stored rounds.
    run_connected(tee_off_terms(), data::Access::Read, [this] {
        const bool fr = Main_module::lang_fr;
        const auto time =
            round_key::parse_tee_off_time(Text1->text(), Text2->text(), Text3->text());
        // A time that does not parse leaves the dialog open with what was typed.
        if (!time) {
            ui::message_box(round_key::bad_time_message(fr));
            return;
        }
        const QDate date = round_date->selectedDate();
        const QString key = round_key::make_key(date, *time);
        // The key is refused when Round_functions::date_is_free refuses it or when a stored round
        // already has it. Either way the dialog stays open.
        if (!Round_functions::date_is_free(key) || key_stored(key)) {
            ui::message_box(round_key::already_exists_message(fr));
            return;
        }
        const ui::Answer answer = ui::message_box(
            fr ? QStringLiteral("Cette date est définitive. Êtes vous sûr de la date et l'heure "
                                "enregistrée ? ")
               : QStringLiteral("You will not be able to change this date afterwards. Do you "
                                "want to use this date and time? "),
            ui::Buttons::YesNo);
        if (answer != ui::Answer::Yes)
            return;
        // Without a round-entry window the confirmed date has nowhere to go, and the dialog stays
        // open.
        RoundEntryForm* w = current_round_form();
        if (!w)
            return;
        // Writes the date into text[2] and the time into text[3], stamps the key into the round's
        // rows and keeps it in date_value. It then disables b_getdat so the date cannot be picked
        // again.
        w->text[2]->setText(interface_locale().toString(date, QLocale::ShortFormat));
        w->text[3]->setText(round_key::time_text(*time));
        round_saving::stamp_round_key(Round_functions::round_rows(), key);
        w->date_value = key;
        w->b_getdat->setEnabled(false);
        unload();
    });
}

void TeeOffDateForm::Command1_Click() {
    if (RoundEntryForm* w = current_round_form())
        w->get_date_canceled = true;
    unload();
}

TeeOffDateForm& f_get_date() {
    // Created on first use and kept for the rest of the program. The same object serves both
    // languages.
    static auto* dialog = new TeeOffDateForm();
    return *dialog;
}

const data_failure::WindowTerms& tee_off_terms() {
    static const data_failure::WindowTerms terms{
        {"la date et l'heure n'ont pas pu être vérifiées",
         "the date and time could not be checked"},
        {"rien n'a été enregistré", "nothing was stored"},
        true,
        {"Annuler quitte la ronde sans rien enregistrer.",
         "Cancel leaves the round without storing anything."}};
    return terms;
}
