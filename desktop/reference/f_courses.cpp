/*
 * Builds and runs the course editor window, a tab bar over three pages: general information, holes
 * 1-9 and holes 10-18. Every handler passes its work to the f_courses_func procedures, through
 * run_guarded when a data access may fail. The event filter adds the checks that the widgets lack:
 * a hole box is validated when the focus leaves it, and before a tab or button click takes effect,
 * and a refused value takes the focus back. The in_design_state_ flag keeps textChanged handlers
 * quiet while design_state resets the boxes, so a reset does not count as an edit.
 */
#include "desktop/reference/f_courses.h"

#include "desktop/reference/f_courses_func.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/language.h"
#include "desktop/shell/form_controls.h"
#include "desktop/shell/run_guarded.h"
#include "desktop/shell/twins.h"
#include "platform/ui/button_keys.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace {

// Every caption is 315 twips high, the same height as the boxes beside it, so a label and its box
// share one row.
QLabel* make_label(QWidget* parent, const QString& caption, const QString& name, double left,
                   double top, double width) {
    QLabel* label = ::make_label(parent, name, caption);
    ui::set_geometry_twips(label, left, top, width, 315);
    return label;
}

// Boxes hold no limits of their own; their values are checked by the key filters and the
// *_Validate handlers.
QLineEdit* make_box(QWidget* parent, const QString& name, double left, double top, double width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    ui::set_geometry_twips(box, left, top, width, 315);
    return box;
}

// A key typed with Ctrl held gives a control character (copy, paste, ...):
// the filtered boxes refuse those too.
bool is_control_character_key(const QEvent* event) {
    // ShortcutOverride is caught as well as KeyPress, because Ctrl+C or Ctrl+V can be handled as
    // shortcuts before a KeyPress ever arrives.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return (key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A &&
           key->key() <= Qt::Key_Z;
}

} // namespace

CourseEditorForm::CourseEditorForm(bool french, QWidget* parent)
    : LoadedDialog(parent), french_(french) {
    // The object name tells the French and the English instance apart.
    setObjectName(french ? "f_courses" : "f_courses_en");
    setWindowTitle(language::pick(french, "Terrains", "Golf Course"));
    build();
}

void CourseEditorForm::build() {
    const bool fr = french_;
    // Sizes and positions are in twips, converted by the ui helpers.
    ui::resize_twips(this, 10410, 8700);
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->addTab(language::pick(fr, "Information générale", "General Information"));
    TabStrip1->addTab(language::pick(fr, "Aller", "Front Nine"));
    TabStrip1->addTab(language::pick(fr, "Retour", "Back Nine"));
    TabStrip1->setFocusPolicy(Qt::TabFocus);
    ui::set_geometry_twips(TabStrip1, 240, 240, 9840, 420);
    // The filter lets a mouse press on a tab be refused when the hole box being left holds a bad
    // value.
    TabStrip1->installEventFilter(this);
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] {
        if (!in_design_state_)
            TabStrip1_Click();
    });

    // frm[0] is never created: pages are indexed 1 to 3, so that curFrame and the tab number (Qt
    // index + 1) can index frm directly.
    for (int f = 1; f <= 3; ++f) {
        frm[f] = new QFrame(this);
        frm[f]->setObjectName(QString("frm_%1").arg(f));
        ui::set_geometry_twips(frm[f], 360, 800, 9600, 5880);
    }

    // General information.
    const char* captions[6][2] = {{"Difficulté :", "Slope :"}, {"Nom :", "Name :"},
                                  {"Moyenne :", "Rating :"},   {"Adresse :", "Address :"},
                                  {"Adresse :", "Address :"},  {"Adresse :", "Address :"}};
    // Rows top to bottom: name, tee, rating, slope, address lines 1-3.
    const int row_of[6] = {3, 0, 2, 4, 5, 6};
    for (int i = 0; i < 6; ++i) {
        // Each row is 540 twips below the one before it. For example, slope is text[0] with row_of
        // 3, so its top is 360 + 3 * 540 = 1980; row 1 is left for the tee combo box.
        const double top = 360 + row_of[i] * 540;
        lbl_text[i] = make_label(frm[1], language::pick(fr, captions[i][0], captions[i][1]),
                                 QString("lbl_text_%1").arg(i), 360, top, 1560);
        // The three address lines (i >= 3) are wider, 6240 twips against 4680.
        text[i] = make_box(frm[1], QString("text_%1").arg(i), 2040, top, i >= 3 ? 6240 : 4680);
        lbl_text[i]->setBuddy(text[i]);
        text[i]->installEventFilter(this);
        connect(text[i], &QLineEdit::textChanged, this, [this, i] {
            if (!in_design_state_)
                text_Change(i);
        });
        // Only name, rating and slope have a key filter; the address lines take any key.
        if (i <= 2)
            ui::install_key_filter(text[i], [this, i](int& key) { text_KeyPress(i, key); });
    }
    lbl_departure = make_label(frm[1], language::pick(fr, "Départ :", "Teeing Area :"),
                               "lbl_departure", 360, 360 + 540, 1560);
    departure = new QComboBox(frm[1]);
    departure->setObjectName("departure");
    ui::set_geometry_twips(departure, 2040, 360 + 540, 2400, 315);
    lbl_departure->setBuddy(departure);

    // Holes 1-9 on frm(2), 10-18 on frm(3).
    for (int f = 2; f <= 3; ++f) {
        const QString hole = language::pick(fr, "Trou", "Hole");
        const QString yards = language::pick(fr, "Distance (verges) ", "Distance (yards)");
        const QString par = language::pick(fr, "Normale", "Par");
        make_label(frm[f], hole, "lbl_hole", 240, 120, 720);
        make_label(frm[f], yards, "lbl_yards", 1200, 120, 2040);
        make_label(frm[f], "Handicap", "lbl_handicap", 3600, 120, 1440);
        make_label(frm[f], par, "lbl_par", 5400, 120, 1440);
        for (int row = 0; row < 9; ++row) {
            // f = 2 gives holes 0-8 and f = 3 gives 9-17. For example, f = 3, row 4 gives i = 13,
            // shown as hole 14 at top 600 + 4 * 540 = 2760.
            const int i = (f - 2) * 9 + row;
            const double top = 600 + row * 540;
            QLabel* number = make_label(frm[f], QString::number(i + 1),
                                        QString("lbl_hole_%1").arg(i + 1), 360, top, 600);
            txt_verge[i] = make_box(frm[f], QString("txt_verge_%1").arg(i), 1200, top, 1440);
            txt_hnd[i] = make_box(frm[f], QString("txt_hnd_%1").arg(i), 3600, top, 1080);
            txt_normal[i] = make_box(frm[f], QString("txt_normal_%1").arg(i), 5400, top, 1080);
            // A box of the grid is named by its row and its column.
            number->setBuddy(txt_verge[i]);
            // The accessible name joins the row and column captions, for example "Hole 14 Par".
            const QString row_name = hole + " " + QString::number(i + 1) + " ";
            txt_verge[i]->setAccessibleName(row_name + yards.trimmed());
            txt_hnd[i]->setAccessibleName(row_name + "Handicap");
            txt_normal[i]->setAccessibleName(row_name + par);
            for (QLineEdit* box : {txt_verge[i], txt_hnd[i], txt_normal[i]})
                box->installEventFilter(this);
            // Only par boxes react to each change; yards and handicap react only when they are
            // validated.
            connect(txt_normal[i], &QLineEdit::textChanged, this, [this, i] {
                if (!in_design_state_)
                    txt_normal_Change(i);
            });
        }
    }

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    ui::set_geometry_twips(Frame1, 360, 6780, 9600, 720);
    make_label(Frame1, language::pick(fr, "Aller :", "Front :"), "lbl_alle_caption", 240, 240, 960);
    lbl_alle = make_label(Frame1, "0", "lbl_alle", 1260, 240, 1200);
    make_label(Frame1, language::pick(fr, "Retour :", "Back :"), "lbl_retour_caption", 3240, 240,
               960);
    lbl_retour = make_label(Frame1, "0", "lbl_retour", 4260, 240, 1200);
    make_label(Frame1, "Total :", "lbl_total_caption", 6240, 240, 960);
    lbl_total = make_label(Frame1, "0", "lbl_total", 7260, 240, 1200);

    // Both buttons are parents of the dialog itself, so they stay visible whichever page is shown.
    smdsave = new QPushButton("OK", this);
    smdsave->setObjectName("smdsave");
    ui::set_geometry_twips(smdsave, 7320, 7680, 1215, 375);
    cmdAn = new QPushButton(language::pick(fr, "Annuler", "Cancel"), this);
    cmdAn->setObjectName("cmdAn");
    ui::set_geometry_twips(cmdAn, 8760, 7680, 1215, 375);
    // A click on a button leaves the focus where it is, so the box being left
    // is validated first and a refusal stops the click.
    for (QPushButton* b : {smdsave, cmdAn}) {
        // TabFocus means a click does not move the focus, so validate_focused_box still sees the
        // hole box being left. With autoDefault off, Enter in a box does not press OK;
        // press_on_enter lets Enter press a button that has the focus.
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoDefault(false);
        ui::press_on_enter(b);
    }
    connect(smdsave, &QPushButton::clicked, this, &CourseEditorForm::smdsave_Click);
    connect(cmdAn, &QPushButton::clicked, this, &CourseEditorForm::cmdAn_Click);

    // Tab goes down each page (the boxes of another page are hidden and
    // skipped), then to the buttons and the tabs.
    QList<QWidget*> chain{TabStrip1, text[1], departure, text[2],
                          text[0],   text[3], text[4],   text[5]};
    // The hole boxes follow each other row by row, yards, handicap, par, from hole 1 to hole 18.
    for (int i = 0; i < 18; ++i)
        chain << txt_verge[i] << txt_hnd[i] << txt_normal[i];
    chain << smdsave << cmdAn;
    for (qsizetype k = 0; k + 1 < chain.size(); ++k)
        setTabOrder(chain[k], chain[k + 1]);
    // The freshly built window starts in the same state as a reset.
    design_state();
}

void CourseEditorForm::design_state() {
    // While this flag is set, the textChanged and currentChanged lambdas do nothing, so the
    // clearing below neither sets needtosave nor runs a tab click.
    in_design_state_ = true;
    TabStrip1->setCurrentIndex(0);
    for (int f = 1; f <= 3; ++f) {
        // Frames are boxed and all visible here; load_course_form then removes the boxes and hides
        // pages 2 and 3.
        frm[f]->setFrameShape(QFrame::Box);
        frm[f]->setVisible(true);
    }
    for (QLineEdit* box : text)
        box->clear();
    for (int i = 0; i < 18; ++i)
        for (QLineEdit* box : {txt_verge[i], txt_hnd[i], txt_normal[i]})
            box->setText("0");
    departure->clear();
    departure->setEnabled(true);
    for (QLabel* total : {lbl_alle, lbl_retour, lbl_total})
        total->setText("0");
    in_design_state_ = false;
}

void CourseEditorForm::closeForm() {
    // The main window's Close reaches the window recorded last, which may
    // have closed already: then there is nothing to close.
    if (!is_loaded())
        return;
    // run_guarded reports a failed data access using the editor's terms.
    run_guarded(course_editor_terms(), f_courses_func::close_course_form);
}

void CourseEditorForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The focus goes to the name box only after a load; a show before the window is loaded leaves
    // the focus alone.
    if (is_loaded())
        Form_Activate();
}

void CourseEditorForm::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier still reaches QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CourseEditorForm::Form_Load() {
    // These three handlers only forward to the procedures that work on the editor found in
    // Main_module::cur_courses.
    f_courses_func::load_course_form();
}

void CourseEditorForm::Form_Activate() {
    text[1]->setFocus();
}

void CourseEditorForm::Form_Unload() {
    f_courses_func::unload_course_form();
}

void CourseEditorForm::TabStrip1_Click() {
    run_guarded(course_editor_terms(), f_courses_func::course_tab_click);
}

// OK and Cancel both ask whether to save; the save connects to the server
// again when it was lost (No leaves without the database).
void CourseEditorForm::smdsave_Click() {
    // The save question is asked only when the focused hole box was accepted, or when the focus is
    // not on a hole box.
    if (validate_focused_box())
        run_guarded(course_editor_terms(), f_courses_func::course_ok);
}

void CourseEditorForm::cmdAn_Click() {
    // Cancel runs the same course_ok as OK; the answer to the save question decides what happens.
    if (validate_focused_box())
        run_guarded(course_editor_terms(), f_courses_func::course_ok);
}

void CourseEditorForm::text_Change(int) {
    // Any edit of name, rating, slope or address marks the course as unsaved; the index does not
    // matter.
    needtosave = true;
}

void CourseEditorForm::text_GotFocus(int index) {
    // Selects at most 50 characters forward from the caret; with the caret at 0 this is the whole
    // box.
    text[index]->setSelection(text[index]->cursorPosition(), 50);
}

void CourseEditorForm::text_KeyPress(int index, int& key_ascii) {
    f_courses_func::course_text_keypress(index, key_ascii);
}

void CourseEditorForm::txt_verge_GotFocus(int index) {
    // The hole boxes select 5 characters from the caret, the same length that a refusal selects.
    txt_verge[index]->setSelection(txt_verge[index]->cursorPosition(), 5);
}

bool CourseEditorForm::txt_verge_Validate(int index) {
    return f_courses_func::validate_hole_yards(index);
}

void CourseEditorForm::txt_hnd_GotFocus(int index) {
    txt_hnd[index]->setSelection(txt_hnd[index]->cursorPosition(), 5);
}

bool CourseEditorForm::txt_hnd_Validate(int index) {
    return f_courses_func::validate_hole_handicap(index);
}

void CourseEditorForm::txt_normal_GotFocus(int index) {
    txt_normal[index]->setSelection(txt_normal[index]->cursorPosition(), 5);
}

void CourseEditorForm::txt_normal_Change(int index) {
    // After each change of a par value, the selection is set again from the caret.
    txt_normal_GotFocus(index);
}

bool CourseEditorForm::txt_normal_Validate(int index) {
    return f_courses_func::validate_hole_par(index);
}

// A linear search over the 54 hole boxes; nullptr or any other widget gives {-1, -1}.
std::pair<int, int> CourseEditorForm::hole_box(const QObject* box) const {
    for (int i = 0; i < 18; ++i) {
        if (box == txt_verge[i])
            return {0, i};
        if (box == txt_hnd[i])
            return {1, i};
        if (box == txt_normal[i])
            return {2, i};
    }
    return {-1, -1};
}

bool CourseEditorForm::validate_hole_box(int kind, int index) {
    switch (kind) {
    case 0:
        return txt_verge_Validate(index);
    case 1:
        return txt_hnd_Validate(index);
    case 2:
        return txt_normal_Validate(index);
    // An unknown kind counts as refused.
    default:
        return false;
    }
}

bool CourseEditorForm::validate_focused_box() {
    // focusWidget() may be nullptr or a widget that is not a hole box; both give kind -1 and let
    // the action go ahead.
    const auto [kind, index] = hole_box(focusWidget());
    return kind < 0 || !validate_hole_box(kind, index);
}

bool CourseEditorForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TabStrip1) {
        // The box being left is validated before the tab changes; a refusal
        // stops the click.
        if (event->type() == QEvent::MouseButtonPress && !validate_focused_box())
            return true;
        return QDialog::eventFilter(watched, event);
    }
    // Ctrl+letter is eaten only in the three key-filtered boxes: name, rating and slope.
    for (int i = 0; i <= 2; ++i)
        if (watched == text[i] && is_control_character_key(event))
            return true;
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A mouse click sets its own caret, so the selection below is made only when the focus
        // arrives by keyboard or from code.
        if (reason == Qt::MouseFocusReason)
            return QDialog::eventFilter(watched, event);
        for (int i = 0; i < 6; ++i)
            if (watched == text[i])
                text_GotFocus(i);
        const auto [kind, index] = hole_box(watched);
        if (kind == 0)
            txt_verge_GotFocus(index);
        else if (kind == 1)
            txt_hnd_GotFocus(index);
        else if (kind == 2)
            txt_normal_GotFocus(index);
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const auto [kind, index] = hole_box(watched);
        // Focus lost to another window, to a popup or to the menu bar is not a real leave, and the
        // value is not checked then.
        if (kind >= 0 && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            reason != Qt::MenuBarFocusReason) {
            // Validated once the focus has moved; a refusal brings it back.
            QTimer::singleShot(0, this, [this, kind = kind, index = index] {
                if (is_loaded() && isVisible())
                    validate_hole_box(kind, index);
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

CourseEditorForm& f_courses() {
    // The French instance, obtained through twin with true; f_courses_en below passes false.
    return twin<CourseEditorForm>(true);
}

CourseEditorForm& f_courses_en() {
    return twin<CourseEditorForm>(false);
}

CourseEditorForm* current_course_editor() {
    // qobject_cast gives nullptr when cur_courses is empty or holds another type of window.
    return qobject_cast<CourseEditorForm*>(Main_module::cur_courses.data());
}

const data_failure::WindowTerms& course_editor_terms() {
    // Built once, on the first call. The fields give, in French and English, what could not be
    // read, what was not stored, true, and the way out of the window.
    static const data_failure::WindowTerms terms{
        {"le terrain n'a pas pu être lu", "the golf course could not be read"},
        {"le terrain n'a pas été enregistré", "the golf course was not stored"},
        true,
        {"Pour quitter la fenêtre sans rien enregistrer, choisissez Annuler, puis Non.",
         "To leave the window without storing anything, choose Cancel, then No."}};
    return terms;
}
