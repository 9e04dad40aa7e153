/*
 * Builds the costs dialog in code: twelve amount rows and a total row in a frame, laid out in
 * twips, and an OK button. It wires each box's key filter, change signal and focus filter to the
 * f_cost_func procedures. One French and one English instance are built on demand.
 * show_cost_window publishes the chosen one in Main_module::cur_cost before loading it, because
 * the procedures reach the window only through that pointer. design_state puts the design text
 * back without running the change procedure.
 */
#include "desktop/rounds/f_cost.h"

#include "desktop/rounds/f_cost_func.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/language.h"
#include "desktop/shell/form_controls.h"
#include "desktop/shell/run_guarded.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/twips.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

struct AmountCaption {
    const char* french;
    const char* english;
};

// cost(0) to cost(11), top to bottom.
constexpr AmountCaption amount_captions[12] = {
    {"Frais de jeu :", "Green Fees :"},
    {"Chariot Manuel :", "Hand Cart :"},
    {"Voiturette :", "Golf Cart :"},
    {"Frais de transport :", "Transportation costs :"},
    {"Balles :", "Balls :"},
    {"Tee :", "Tees :"},
    {"Terrain d'exercice :", "Practice Range :"},
    {"Nourriture :", "Food :"},
    {"Leçon de golf :", "Golf Lessons :"},
    {"Bâtons et sac :", "Golf Clubs and Bag :"},
    {"Vêtements:", "Clothes :"},
    {"Autres :", "Other :"},
};

// In twips: each row sits 360 below the last, the first 240 from the frame's top.
constexpr double row_height = 360;
constexpr double first_row_top = 240;

// One row of the frame: its caption on the left (the box's buddy), the box,
// "$" on the right.
QLabel* add_row(QWidget* frame, int row, const QString& caption, const QString& label_name,
                QLineEdit* box) {
    // Example: row 13, the total, has top 240 + 13 × 360 = 4920; row 12 is never used, leaving a
    // gap under the last amount.
    const double top = first_row_top + row * row_height;
    auto* label = new QLabel(caption, frame);
    label->setObjectName(label_name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(box);
    ui::set_geometry_twips(label, 120, top, 2520, 285);
    ui::set_geometry_twips(box, 2760, top, 1080, 285);
    auto* dollar = new QLabel(QStringLiteral("$"), frame);
    // The unit label is named after its caption, so the three widgets of a row share a name stem.
    dollar->setObjectName(label_name + QStringLiteral("_unit"));
    ui::set_geometry_twips(dollar, 3900, top, 240, 285);
    return label;
}

} // namespace

CostForm::CostForm(bool french, QWidget* parent)
    : LoadedDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), french_(french) {
    setObjectName(french ? QStringLiteral("f_cost") : QStringLiteral("f_cost_en"));
    setWindowTitle(language::pick(french, "Coûts", "Costs"));
    setModal(true);
    ui::resize_twips(this, 5160, 6600);
    // The twips size becomes the fixed size.
    setFixedSize(size());

    Label2 = new QLabel(
        language::pick(french, "Arrondir à l'unité près.", "To be rounded without decimals."),
        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ui::set_geometry_twips(Label2, 240, 120, 4680, 255);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    ui::set_geometry_twips(Frame1, 240, 420, 4680, 5160);

    for (int i = 0; i < 12; ++i) {
        cost[i] = new QLineEdit(Frame1);
        cost[i]->setObjectName(QString("cost_%1").arg(i));
        Label1[i] =
            add_row(Frame1, i,
                    language::pick(french, amount_captions[i].french, amount_captions[i].english),
                    QString("Label1_%1").arg(i), cost[i]);
        // The dialog sees the box's focus events first, so it can call cost_GotFocus after the
        // box's own handling; see eventFilter.
        cost[i]->installEventFilter(this);
        ui::install_key_filter(cost[i], [this, i](int& key) { cost_KeyPress(i, key); });
        // The guard keeps design_state's resets to "0" from running cost_changed, which would look
        // the window up through cur_cost.
        connect(cost[i], &QLineEdit::textChanged, this, [this, i] {
            if (!in_design_state_)
                cost_Change(i);
        });
    }
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setStyleSheet(QStringLiteral("background: #c0c0c0"));
    // Label1[12] names the total, placed at row 13.
    Label1[12] = add_row(Frame1, 13, QStringLiteral("Total :"), QStringLiteral("Label1_12"), Text1);

    OKButton = make_button(this, QStringLiteral("OKButton"), QStringLiteral("OK"));
    ui::set_geometry_twips(OKButton, 1920, 5760, 1215, 375);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });

    design_state();
}

void CostForm::design_state() {
    // Raised only around the resets; Text1 needs no guard since nothing is connected to its
    // changes.
    in_design_state_ = true;
    for (QLineEdit* box : cost)
        box->setText(QStringLiteral("0"));
    Text1->setText(QStringLiteral("0"));
    in_design_state_ = false;
}

void CostForm::Form_Load() {
    f_cost_func::load_costs();
}

void CostForm::Form_Activate() {
    cost[0]->setFocus(Qt::OtherFocusReason);
}

void CostForm::Form_Unload() {
    f_cost_func::hand_back_total();
}

void CostForm::cost_GotFocus(int index) {
    // Selects the first four characters, as many digits as an amount holds.
    cost[index]->setSelection(0, 4);
}

void CostForm::cost_KeyPress(int index, int& key_ascii) {
    f_cost_func::cost_keypress(index, key_ascii);
}

void CostForm::cost_Change(int index) {
    f_cost_func::cost_changed(index);
}

void CostForm::OKButton_Click() {
    f_cost_func::save_costs();
}

void CostForm::showEvent(QShowEvent* event) {
    LoadedDialog::showEvent(event);
    // Each show counts as an activation, so the first amount takes the focus every time the window
    // appears.
    Form_Activate();
}

bool CostForm::eventFilter(QObject* watched, QEvent* event) {
    // A focus by mouse is left to the box so the click places the caret; any other focus reason,
    // such as Tab, ends in cost_GotFocus.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
        for (int i = 0; i < 12; ++i)
            if (watched == cost[i]) {
                // The box's own focus handling (which may select all) first.
                watched->event(event);
                cost_GotFocus(i);
                return true;
            }
    }
    return LoadedDialog::eventFilter(watched, event);
}

CostForm& f_cost() {
    // QPointer turns null when the dialog is destroyed, so the next call builds a new one.
    static QPointer<CostForm> instance;
    if (!instance)
        instance = new CostForm(true);
    return *instance;
}

CostForm& f_cost_en() {
    static QPointer<CostForm> instance;
    if (!instance)
        instance = new CostForm(false);
    return *instance;
}

CostForm* current_cost_form() {
    return qobject_cast<CostForm*>(Main_module::cur_cost.data());
}

void show_cost_window() {
    // cur_cost is set before load, since Form_Load reaches the window only through it.
    CostForm& form = Main_module::lang_fr ? f_cost() : f_cost_en();
    Main_module::cur_cost = &form;
    form.load();
    // A window whose load did not keep it loaded is not shown.
    if (form.is_loaded())
        ui::show_modal(&form);
}

const data_failure::WindowTerms& costs_terms() {
    // true: after a failed access the window still holds the amounts typed, and the close box is
    // the way out without storing.
    static const data_failure::WindowTerms terms{
        {"les coûts n'ont pas pu être lus", "the costs could not be read"},
        {"les coûts n'ont pas été enregistrés", "the costs were not stored"},
        true,
        {"Pour quitter la fenêtre sans les enregistrer, fermez-la avec sa case de fermeture.",
         "To leave the window without storing them, close it with its close box."}};
    return terms;
}
