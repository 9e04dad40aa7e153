/*
 * Builds the statistics selection window: two round lists for the range, course, partner and
 * weather choosers, a progress bar, four launch buttons and Cancel. Label texts and places come
 * from a table with French and English columns, chosen by the constructor's flag. Each button
 * hands off to f_date_range_func, and Cancel runs guarded with statistics_terms. f_date_range and
 * f_date_range_en keep one window per language and build a new one after deletion.
 * current_date_range finds the window held in Main_module::cur_date_range.
 */
#include "desktop/statistics/f_date_range.h"

#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/language.h"
#include "desktop/shell/form_controls.h"
#include "desktop/shell/run_guarded.h"
#include "desktop/statistics/f_date_range_func.h"
#include "desktop/statistics/label_fit.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Left, top, width, height in twips, French then English where they differ.
struct Place {
    double left, top, width, height;
};

} // namespace

DateRangeForm::DateRangeForm(bool french, QWidget* parent) : LoadedDialog(parent), french_(french) {
    setObjectName(french ? "f_date_range" : "f_date_range_en");
    // Both languages get the same French title, here and in design_state.
    setWindowTitle(QString::fromUtf8("Statistiques des coups roulés"));
    // Picks the French or English rectangle by the flag captured at construction.
    const auto place = [french](QWidget* w, Place fr, Place en) {
        const Place& p = french ? fr : en;
        ui::set_geometry_twips(w, p.left, p.top, p.width, p.height);
    };
    QFont bold = font();
    bold.setBold(true);
    // One row per Label1 index: the two texts, whether the label is bold, and a rectangle for each
    // language. The row order is the index order the header documents.
    const struct {
        const char* fr;
        const char* en;
        bool bold;
        Place fr_place, en_place;
    } labels[8] = {
        {"De...", "From...", true, {240, 240, 2415, 255}, {240, 240, 2415, 255}},
        {"À...", "To...", true, {5760, 240, 3015, 255}, {5760, 240, 3015, 255}},
        {"Conditions atmosphériques :",
         "Weather Conditions :",
         false,
         {3960, 4710, 2055, 255},
         {5160, 4710, 1695, 255}},
        {"Terrain :", "Golf Course :", false, {240, 4200, 615, 255}, {240, 4200, 975, 615}},
        {"Partenaire :", "Partners :", false, {5160, 4230, 855, 255}, {6000, 4230, 855, 255}},
        {"Nombre de parties jouées:",
         "Number of rounds :",
         true,
         {240, 3600, 2415, 255},
         {240, 3600, 1695, 255}},
        {"XX", "XX", true, {2640, 3600, 615, 255}, {2040, 3600, 615, 255}},
        {"** Attention : Ces rondes ne sont pas complétées",
         "**Attention : these rounds have not been completed.",
         true,
         {5760, 3600, 4695, 255},
         {5760, 3600, 5415, 255}},
    };
    for (int i = 0; i < 8; ++i) {
        Label1[i] = new QLabel(language::pick(french, labels[i].fr, labels[i].en), this);
        Label1[i]->setObjectName(QString("Label1_%1").arg(i));
        if (labels[i].bold)
            Label1[i]->setFont(bold);
        place(Label1[i], labels[i].fr_place, labels[i].en_place);
    }
    // The note about incomplete rounds (index 7) is drawn in dark red.
    Label1[7]->setStyleSheet("color: #800000");

    // Both round frames share this caption.
    const QString frame_caption =
        language::pick(french, "Date / Heure / Terrain", "Date / Time / Course");
    Frame1 = new QGroupBox(frame_caption, this);
    Frame1->setObjectName("Frame1");
    ui::set_geometry_twips(Frame1, 240, 720, 5175, 2775);
    List1 = new QListWidget(Frame1);
    List1->setObjectName("List1");
    ui::set_geometry_twips(List1, 240, 360, 4695, 2205);
    Frame2 = new QGroupBox(frame_caption, this);
    Frame2->setObjectName("Frame2");
    ui::set_geometry_twips(Frame2, 5760, 720, 5175, 2775);
    List2 = new QListWidget(Frame2);
    List2->setObjectName("List2");
    ui::set_geometry_twips(List2, 240, 360, 4695, 2205);

    cmb_courses = new QListWidget(this);
    cmb_courses->setObjectName("cmb_courses");
    place(cmb_courses, {960, 4200, 2775, 1035}, {1320, 4200, 2775, 1035});
    // A drop-down list: a partner filter always has a chosen item.
    pList = new QComboBox(this);
    pList->setObjectName("pList");
    place(pList, {6120, 4200, 1455, 315}, {6960, 4200, 1455, 315});
    conditions = new QComboBox(this);
    conditions->setObjectName("conditions");
    place(conditions, {6120, 4680, 1455, 315}, {6960, 4680, 1455, 315});
    Label1[0]->setBuddy(List1);
    Label1[1]->setBuddy(List2);
    Label1[2]->setBuddy(conditions);
    Label1[3]->setBuddy(cmb_courses);
    Label1[4]->setBuddy(pList);

    Status = new QProgressBar(this);
    Status->setObjectName("Status");
    Status->setRange(0, 100);
    place(Status, {120, 5400, 8175, 375}, {0, 5400, 8295, 375});

    Command1 = make_button(this, "Command1", "OK");
    Command2 = make_button(this, "Command2", "OK");
    Command3 = make_button(this, "Command3", "OK");
    OKButton = make_button(this, "OKButton", "OK");
    // All four launch buttons get the same rectangle, so they overlap; design_state shows every
    // one of them again.
    for (QPushButton* b : {Command1, Command2, Command3, OKButton})
        ui::set_geometry_twips(b, 8400, 5400, 1215, 375);
    CancelButton = make_button(this, "CancelButton", language::pick(french, "Annuler", "Cancel"));
    ui::set_geometry_twips(CancelButton, 9720, 5400, 1215, 375);
    // The lambdas capture nothing, because the procedures find the window themselves through
    // current_date_range.
    connect(Command1, &QPushButton::clicked, this, [] { f_date_range_func::launch_stat_sticks(); });
    connect(Command2, &QPushButton::clicked, this, [] { f_date_range_func::launch_stat_rounds(); });
    connect(Command3, &QPushButton::clicked, this, [] { f_date_range_func::launch_stat_cost(); });
    connect(OKButton, &QPushButton::clicked, this, [] { f_date_range_func::launch_stat_putts(); });
    // Only Cancel is wrapped here; the launch procedures report their own failures.
    connect(CancelButton, &QPushButton::clicked, this,
            [] { run_guarded(statistics_terms(), f_date_range_func::stats_cancel); });

    cr1 = new report::ReportViewer(this);
    cr1->setObjectName("cr1");
    cr2 = new report::ReportViewer(this);
    cr2->setObjectName("cr2");
    cr3 = new report::ReportViewer(this);
    cr3->setObjectName("cr3");
    // The designed size is set after every child is placed and before fit_labels. Loading may
    // widen the window beyond 11265 twips but never makes it narrower.
    ui::resize_twips(this, 11265, 6350);
    label_fit::fit_labels(this);
    setTabOrder(List1, List2);
    setTabOrder(List2, cmb_courses);
    setTabOrder(cmb_courses, pList);
    setTabOrder(pList, conditions);
}

void DateRangeForm::design_state() {
    // Returns the window to its designed state for a new load: lists and choosers emptied, the
    // round count back to XX, the progress bar hidden at 0 and every launch button shown.
    setWindowTitle(QString::fromUtf8("Statistiques des coups roulés"));
    for (QListWidget* l : {List1, List2, cmb_courses})
        l->clear();
    pList->clear();
    conditions->clear();
    Label1[6]->setText("XX");
    Status->hide();
    Status->setValue(0);
    for (QPushButton* b : {Command1, Command2, Command3, OKButton})
        b->show();
}

void DateRangeForm::closeForm() {
    if (!is_loaded())
        return; // closed already
    // Closing runs under run_guarded, so a failure is reported with statistics_terms.
    run_guarded(statistics_terms(), f_date_range_func::close_stats_form);
}

void DateRangeForm::Form_Load() {
    f_date_range_func::load_stats_form();
}

void DateRangeForm::Form_Unload() {
    f_date_range_func::unload_stats_form();
}

DateRangeForm& f_date_range() {
    static QPointer<DateRangeForm> instance;
    // The QPointer turns null when the window is deleted, so the next call builds a new one.
    if (!instance)
        instance = new DateRangeForm(true);
    return *instance;
}

DateRangeForm& f_date_range_en() {
    static QPointer<DateRangeForm> instance;
    if (!instance)
        instance = new DateRangeForm(false);
    return *instance;
}

DateRangeForm* current_date_range() {
    // qobject_cast gives nullptr when cur_date_range is empty or holds another kind of window.
    return qobject_cast<DateRangeForm*>(Main_module::cur_date_range.data());
}

const data_failure::WindowTerms& statistics_terms() {
    // In order: what could not be read, what was not stored, false because no typed input is kept,
    // and the way out.
    static const data_failure::WindowTerms terms{
        {"la statistique n'a pas pu être lue", "the statistic could not be read"},
        {"rien n'a été enregistré", "nothing was stored"},
        false,
        {"Annuler ferme la fenêtre.", "Cancel closes the window."}};
    return terms;
}
