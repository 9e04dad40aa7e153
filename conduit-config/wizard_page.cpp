/*
 * Builds the frame shared by every wizard page and drives navigation between pages. The
 * constructor lays out the banner, title, index, instructions and a bottom strip of up to five
 * buttons; which buttons exist and which start enabled depend on the step number. Derived pages
 * add their own controls in twips with place and add_label. A button click records the window
 * position in modWizNav, runs the page's hooks, and then moves to another step or back to the main
 * list. The page is closed through unload, so closeEvent can tell a program close from a user
 * close.
 */
#include "conduit-config/wizard_page.h"

#include "conduit-config/core/modGeneral2.h"
#include "conduit-config/frmMain.h"
#include "conduit-config/modWizNav.h"
#include "platform/ui/button_keys.h"
#include "platform/ui/twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using modGeneral2::run_step;

namespace {

// Client area of every page and the navigation strip, in twips.
constexpr int page_width = 7155;
constexpr int page_height = 5055;
constexpr int nav_height = 570;

// Each button's caption and left edge in twips, indexed by the Button enum values.
struct NavButton {
    const char* caption;
    int left;
};
constexpr NavButton nav_buttons[5] = {
    {"Help", 108}, {"Cancel", 2250}, {"< &Back", 3435}, {"&Next >", 4545}, {"&Finish", 5910}};

QFont tahoma(int point_size, bool bold = false) {
    QFont f("Tahoma", point_size);
    f.setBold(bold);
    return f;
}

} // namespace

WizardPage::WizardPage(int step, const QString& window_name, const QString& title,
                       const QString& index, const QString& instructions)
    : QDialog(nullptr), step_(step) {
    setObjectName(window_name);
    // Closing schedules the page's deletion, so each visit to a step builds a fresh page.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Mobilux Synqora Wizard");
    setFixedSize(ui::to_pixels(page_width), ui::to_pixels(page_height));
    setModal(false);
    setFont(tahoma(8));

    // The banner: the same picture on every page.
    picBanner = new QLabel("Synqora", this);
    picBanner->setObjectName("picBanner");
    picBanner->setAlignment(Qt::AlignCenter);
    picBanner->setStyleSheet("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1f3f7f, "
                             "stop:1 #4f8fcf); color: white; font: bold 11pt 'Tahoma';");
    ui::set_geometry_twips(picBanner, 120, 120, 1575, 1080);

    lblTitle = new QLabel(title, this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setFont(tahoma(10, true));
    ui::set_geometry_twips(lblTitle, content_left, 120, 4395, 300);

    lblIndex = new QLabel(index, this);
    lblIndex->setObjectName("lblIndex");
    lblIndex->setAlignment(Qt::AlignRight | Qt::AlignTop);
    ui::set_geometry_twips(lblIndex, 6300, 120, 735, 255);
    lblIndex->setVisible(!index.isEmpty());

    lblInstructions = new QLabel(instructions, this);
    lblInstructions->setObjectName("lblInstructions");
    lblInstructions->setWordWrap(true);
    lblInstructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::set_geometry_twips(lblInstructions, content_left, 480, content_width, 780);
    lblInstructions->setVisible(!instructions.isEmpty());

    picNav = new QFrame(this);
    picNav->setObjectName("picNav");
    ui::set_geometry_twips(picNav, 0, page_height - nav_height, page_width, nav_height);
    auto* line = new QFrame(picNav);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    ui::set_geometry_twips(line, 0, 0, page_width, 30);

    // Which buttons the page has and how they start.
    const bool has[5] = {true, step != 8, step >= 1 && step <= 7, step <= 6, true};
    // Worked per step: Cancel is missing only on step 8, Back exists on steps 1 to 7, and Next on
    // steps up to 6. So step 0 has Help, Cancel, Next and Finish; step 7 has Help, Cancel, Back
    // and Finish; step 8 has only Help and Finish, captioned OK.
    for (int i = 0; i < 5; ++i) {
        if (!has[i])
            continue;
        QString caption =
            i == Finish && step == 8 ? QString("&OK") : QString(nav_buttons[i].caption);
        auto* b = new QPushButton(caption, picNav);
        b->setObjectName(QString("cmdNav_%1").arg(i));
        b->setFont(QFont("MS Sans Serif", 8));
        // With autoDefault off, only the button made default below answers Enter on the dialog.
        b->setAutoDefault(false);
        ui::press_on_enter(b);
        ui::set_geometry_twips(b, nav_buttons[i].left, 120, 1092, 312);
        // i is captured by value, so each button reports its own slot to cmdNav_Click.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdNav_Click(i); });
        cmdNav[i] = b;
    }
    // Next starts enabled only on steps 0, 4 and 6. Other pages enable it themselves, as
    // stepTables does once a table is checked.
    if (cmdNav[Next]) {
        cmdNav[Next]->setEnabled(step == 0 || step == 4 || step == 6);
        cmdNav[Next]->setDefault(true);
    }
    // Finish always exists but is enabled, and made default, only from step 7; on earlier steps
    // Next is the default.
    cmdNav[Finish]->setEnabled(step >= 7);
    if (step >= 7)
        cmdNav[Finish]->setDefault(true);
}

WizardPage::~WizardPage() = default;

// For example, page stepTables with "Form_Load" gives "SQConfig.stepTables.Form_Load".
QString WizardPage::procedure(const char* name) const {
    return "SQConfig." + objectName() + "." + name;
}

void WizardPage::place_widget(QWidget* widget, const QString& name, int left, int top, int width,
                              int height) {
    // A widget created with a parent, such as one inside Frame1, keeps it, and its twip
    // coordinates are then relative to that parent.
    if (!widget->parent())
        widget->setParent(this);
    widget->setObjectName(name);
    ui::set_geometry_twips(widget, left, top, width, height);
}

QLabel* WizardPage::add_label(const QString& name, const QString& text, int left, int top,
                              int width, int height, QWidget* parent) {
    auto* label = place(new QLabel(text, parent ? parent : this), name, left, top, width, height);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void WizardPage::cmdNav_Click(int index) {
    // A busy page ignores every button, Help included, before anything is recorded.
    if (!accepts_navigation())
        return;
    const QString name = nav_procedure();
    run_step(name, [&] {
        // The position is recorded whichever button was pressed, rounded half to even in twips.
        modWizNav::gWizardLeft = modWizNav::round_half_even(ui::left_twips(this));
        modWizNav::gWizardTop = modWizNav::round_half_even(ui::top_twips(this));
    });
    switch (index) {
    case Help:
        run_step(name, [] { modWizNav::ShowHelp(); });
        break;
    case Cancel:
        // after_cancel_or_back runs before the list is shown on Cancel, but only after the
        // previous page is shown on Back.
        run_step(name, [&] { after_cancel_or_back(); });
        run_step(name, [&] { back_to_list(); });
        break;
    case Back:
        run_step(name, [&] { go_to(modWizNav::gCurrentStep - 1); });
        run_step(name, [&] { after_cancel_or_back(); });
        break;
    case Next: {
        bool stored = false;
        // If store_step returns false, the wizard stays on this page.
        run_step(name, [&] { stored = store_step(); });
        if (stored)
            run_step(name, [&] { go_to(modWizNav::gCurrentStep + 1); });
        break;
    }
    case Finish:
        finish();
        break;
    default:
        break;
    }
}

void WizardPage::go_to(int step) {
    // gCurrentStep changes before ShowStep, and this page closes only after the next page is up.
    // For example, Next on step 3 sets 4, shows step 4, and then closes step 3.
    modWizNav::gCurrentStep = step;
    modWizNav::ShowStep(modWizNav::gCurrentStep);
    unload();
}

void WizardPage::back_to_list() {
    frmMain::instance().show();
    unload();
}

void WizardPage::unload() {
    // The flag marks the close as the program's, so closeEvent skips the busy check and the return
    // to the main list.
    closing_by_program_ = true;
    close();
}

void WizardPage::Form_QueryUnload() {
    run_step(procedure("Form_QueryUnload"), [] { frmMain::instance().show(); });
}

void WizardPage::closeEvent(QCloseEvent* event) {
    // Not QDialog's: closing a page is not a rejection.
    if (!closing_by_program_) {
        if (!accepts_navigation()) {
            event->ignore();
            return;
        }
        Form_QueryUnload();
    }
    // Every accepted close, by the program or by the user, clears loaded_.
    loaded_ = false;
    event->accept();
}

void WizardPage::reject() {
    // Esc is the Cancel button; the finished page has none.
    if (cmdNav[Cancel] && cmdNav[Cancel]->isEnabled())
        cmdNav[Cancel]->click();
}
