/*
 * Builds the round-entry window, with one object per language (f_new_round for French,
 * f_new_round_en for English), and wires its controls to f_new_round_func. build creates every
 * control inside a child widget named "design", placed in twips, and picks each caption by the
 * window's fixed language from tables such as panel_rows and grid_columns. design_state deletes
 * that child and builds again, so every control pointer is replaced and connected again.
 * connect_handlers sends edits, tab clicks and button clicks through run_guarded or run_connected
 * with round_window_terms, so failures are reported in the window's terms. Load, activation,
 * query-unload and unload are handed to f_new_round_func, and while the window is loaded, closing
 * it from the title bar or with Escape is refused.
 */
#include "desktop/rounds/f_new_round.h"

#include "desktop/rounds/caption_fit.h"
#include "desktop/rounds/core/hole_counts.h"
#include "desktop/rounds/entry_boxes.h"
#include "desktop/rounds/f_new_round_func.h"
#include "desktop/rounds/f_new_round_shots.h"
#include "desktop/rounds/veto_tab_bar.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/language.h"
#include "desktop/shell/form_controls.h"
#include "desktop/shell/run_guarded.h"
#include "platform/data/data_error.h"
#include "platform/text/number_text.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QValidator>

namespace {

// Gives indexed controls object names such as "Label_22" or "text_qix_3".
QString index_name(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

QGroupBox* make_frame(QWidget* parent, const QString& caption, const QString& name, double left,
                      double top, double width, double height) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    ui::set_geometry_twips(frame, left, top, width, height);
    return frame;
}

QLabel* make_label(QWidget* parent, const QString& caption, const QString& name, double left,
                   double top, double width, double height = 255) {
    QLabel* label = ::make_label(parent, name, caption);
    ui::set_geometry_twips(label, left, top, width, height);
    return label;
}

// A text box; a read-only one is disabled and grey.
QLineEdit* make_box(QWidget* parent, const QString& name, double left, double top, double width,
                    bool enabled, double height = 285) {
    // Only an enabled box whose name starts with "text_" becomes a CountBox. For example,
    // "text_qix_0" and "text_40" are CountBoxes, while the disabled "text_qix_3" and "Text1" are
    // plain line edits.
    QLineEdit* box = enabled && name.startsWith(QLatin1String("text_")) ? new CountBox(parent)
                                                                        : new QLineEdit(parent);
    box->setObjectName(name);
    ui::set_geometry_twips(box, left, top, width, height);
    box->setEnabled(enabled);
    return box;
}

QPushButton* make_button(QWidget* parent, const QString& caption, const QString& name, double left,
                         double top, double width = 1215, double height = 375) {
    QPushButton* b = ::make_button(parent, name, caption);
    ui::set_geometry_twips(b, left, top, width, height);
    return b;
}

// Statistics panel rows: left label French / English, box, right label, box.
struct PanelRow {
    const char* left_fr;
    const char* left_en;
    // Indexes into the Label and text arrays for this row's left label and box. right_label and
    // right_box do the same for the right side.
    int left_label;
    int left_box;
    const char* right_fr;
    const char* right_en;
    int right_label;
    int right_box;
};

// Twelve rows, one per 375 twips. For example, the first row puts Label[68] and text[20] on the
// left and Label[57] and text[32] on the right.
constexpr PanelRow panel_rows[] = {
    {"Nombre de normales :", "Number of Par :", 68, 20,
     "Nombre de normales  4 :", "Number of Par 4 :", 57, 32},
    {"Verts en coup réglementaires :", "Green in Regulation :", 9, 19,
     "Nombre de normales  5 :", "Number of Par 5 :", 58, 31},
    {"1 roulé  réglementaire :", "1 Putt in Regulation :", 47, 18,
     "Moyenne de normales  3 :", "Average Par 3 :", 59, 30},
    {"2 roulés  réglementaires :", "2 Putts in Regulation :", 48, 17,
     "Moyenne de normale  4 :", "Average Par 4 :", 60, 29},
    {"3 roulés  et + réglementaires :", "3+ Putts in Regulation :", 49, 16,
     "Moyenne de normales  5 :", "Average Par 5 :", 61, 28},
    {"Vert en coup non réglementaire :", "Green not in Regulation :", 50, 15,
     "Trous d’un coup :", "Hole in One :", 62, 27},
    {"1 roulés  non réglementaire :", "1 Putt not in Regulation :", 51, 14,
     "Albatros :", "Double eagle :", 63, 26},
    {"2 roulés  non réglementaire :", "2 Putts not in Regulation :", 52, 13, "Aigles :", "Eagle",
     64, 25},
    {"3 roulés et +  non réglementaire :", "3+ Putts not in regulation :", 53, 12,
     "Oiselets :", "Birdie", 65, 24},
    {"Normales non réglementaires :", "Up and Down :", 54, 23, "Bogueys :", "Bogey :", 69, 35},
    {"Approches callés :", "Chip in :", 55, 22, "Doubles :", "Double :", 66, 34},
    {"Nombre de normale  3 :", "Number of Par 3", 56, 21, "Triples et  +  :", "Triple+  :", 67, 33},
};

// Grid columns at design: field, heading French / English.
struct GridColumn {
    // The data field the grid column is bound to.
    const char* field;
    const char* fr;
    const char* en;
};

// The order matters: set_column_button and details_ButtonClick go by position. STICK is column 2,
// SHOT_TYPE is 5, BEYONG_HOLE to DZ are 6 to 9, Faireway is 10 and Penality is 11, so moving a row
// gives a column the wrong popup menu.
constexpr GridColumn grid_columns[] = {
    {"HOLE", "Trou", "Shot"},
    {"Shot", "Coup", "Shot"},
    {"STICK", "Bâton", "Club"},
    {"AFTER", "Distance restante", "Remaining Distance"},
    {"unit", "Unités", "Units"},
    {"SHOT_TYPE", "QIX", "QIX"},
    {"BEYONG_HOLE", "Dépassement", "Beyond hole"},
    {"MISSED", "Raté", "Missed "},
    {"TS", "Trappe de sable", "Sand Trap "},
    {"DZ", "Distance zéro", "Distance zero"},
    {"Faireway", "Allée", "Fairway "},
    {"Penality", "Pénalité", "Penalty "},
    {"Shot", "Shot", "Shot"},
};

} // namespace

// The language is fixed for the life of the object. The object name tells the two instances apart.
RoundEntryForm::RoundEntryForm(bool french, QWidget* parent)
    : LoadedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      french_(french) {
    setObjectName(french ? QStringLiteral("f_new_round") : QStringLiteral("f_new_round_en"));
    setModal(true);
    build();
}

void RoundEntryForm::design_state() {
    // Every control back to its design state: the window is built anew.
    for (QObject* child : children())
        if (child->objectName() == QLatin1String("design"))
            delete child;
    build();
}

void RoundEntryForm::build() {
    auto* design = new QWidget(this);
    design->setObjectName(QStringLiteral("design"));
    setWindowTitle(language::pick(french_, "Ronde", "Round"));
    const double client_height = french_ ? 9435 : 9465;
    ui::resize_twips(this, 15135, client_height);
    ui::set_geometry_twips(design, 0, 0, 15360, 10020);
    // Empties the arrays, so that a slot not built this time is null rather than a pointer to a
    // control deleted with the old design.
    text = {};
    Label = {};
    build_header();
    build_hole_line();
    build_quick_entry();
    build_statistics_panel();
    build_detailed_entry();
    build_menus();

    // Indexes 4 and 2 match the command1_click_body(4) and command1_click_body(2) calls in
    // connect_handlers.
    Command1[4] = make_button(design, QStringLiteral("OK"), index_name("Command1", 4), 11400, 9000);
    Command1[2] = make_button(design, language::pick(french_, "Annuler", "Cancel"),
                              index_name("Command1", 2), 12720, 9000);
    // Hidden, but still connected in connect_handlers, so a change of its index runs select_hole.
    cmb_holes = new QComboBox(design);
    cmb_holes->setObjectName(QStringLiteral("cmb_holes"));
    cmb_holes->setEditable(true);
    cmb_holes->setEditText(QStringLiteral("Choisir"));
    cmb_holes->hide();
    // text[1] and text[40] are built but never shown. text[40] starts at "0".
    text[1] = make_box(design, QStringLiteral("text_1"), 0, 0, 100, false);
    text[1]->hide();
    text[40] = make_box(design, QStringLiteral("text_40"), 0, 0, 100, true);
    text[40]->setText(QStringLiteral("0"));
    text[40]->hide();
    connect_handlers();
    // Comes after every build_ step, so that it reaches all the captions just created.
    caption_fit::fit_captions(design);
    design->show();
}

void RoundEntryForm::build_header() {
    // Each build_ step finds "design" by name, so it must run after build has created it.
    // design_state deletes the old one first, so only one child has that name.
    QWidget* design = findChild<QWidget*>(QStringLiteral("design"));
    const bool fr = french_;
    Frame8 = make_frame(design, language::pick(fr, "Paramètres", "Parameters"), "Frame8", 120, 120,
                        14895, 1935);
    Frame9 = make_frame(Frame8, language::pick(fr, "Date / Heure", "Date / Time"), "Frame9", 1920,
                        240, 2415, 1455);
    Frame10 = make_frame(Frame8, language::pick(fr, "Terrain", "Golf Course"), "Frame10", 4440, 240,
                         2655, 1455);
    Frame11 =
        make_frame(Frame8, language::pick(fr, "Conditions atmosphériques", "Weather Conditions "),
                   "Frame11", 7200, 240, 2175, 1455);
    Frame12 =
        make_frame(Frame8, language::pick(fr, "Coûts", "Costs"), "Frame12", 9480, 240, 1215, 1455);
    Frame3 = make_frame(Frame8, language::pick(fr, "Partenaires", "Partners"), "Frame3", 10800, 240,
                        3855, 1455);

    b_getdat = make_button(Frame9, language::pick(fr, "Choisir", "Select"), "b_getdat", 120, 240,
                           975, 315);
    D[0] = make_label(Frame9, QStringLiteral("Date :"), "D_0", 120, 660, 615);
    D[1] = make_label(Frame9, language::pick(fr, "Heure :", "Time :"), "D_1", 120, 1020, 615);
    // Read-only. They are filled by the tee-off dialog's OK, which writes text[2] and text[3].
    text[2] = make_box(Frame9, "text_2", 840, 630, 1455, false);
    text[3] = make_box(Frame9, "text_3", 840, 990, 1455, false);

    cmb_courses = new QListWidget(Frame10);
    cmb_courses->setObjectName(QStringLiteral("cmb_courses"));
    cmb_courses->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::set_geometry_twips(cmb_courses, 120, 240, 2415, 1095);

    conditions = new QComboBox(Frame11);
    conditions->setObjectName(QStringLiteral("conditions"));
    conditions->setEditable(true);
    conditions->setInsertPolicy(QComboBox::NoInsert);
    conditions->setEditText(QStringLiteral("Combo1"));
    ui::set_geometry_twips(conditions, 120, 300, 1935, 315);
    Label4[4] = make_label(Frame11, QStringLiteral("Temp. :"), "Label4_4", 120, 840, 615);
    Text1 = make_box(Frame11, "Text1", 840, 810, 855, true);
    UpDown1 = new TemperatureBox(fr, Frame11);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    // The spin box holds the temperature from -30 to 50. UpDown1_Change copies its value into
    // Text1.
    UpDown1->setRange(-30, 50);
    UpDown1->setSingleStep(1);
    UpDown1->setValue(0);
    ui::set_geometry_twips(UpDown1, 1695, 810, 375, 285);
    // Only its arrows show: Text1 beside it shows the value.
    UpDown1->setFrame(false);
    // Hides the spin box's own number field, so only its arrows remain.
    if (auto* number_box = UpDown1->findChild<QLineEdit*>())
        number_box->hide();

    Command2 =
        make_button(Frame12, language::pick(fr, "Détails", "Details"), "Command2", 120, 300, 975);
    text[7] = make_box(Frame12, "text_7", 120, 840, 735, false);
    Label4[0] = make_label(Frame12, QStringLiteral("$"), "Label4_0", 900, 870, 195);

    pList = new QListWidget(Frame3);
    pList->setObjectName(QStringLiteral("pList"));
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui::set_geometry_twips(pList, 120, 240, 3615, 1095);
}

void RoundEntryForm::build_hole_line() {
    QWidget* design = findChild<QWidget*>(QStringLiteral("design"));
    const bool fr = french_;
    TabStrip1 = new VetoTabBar(design);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    // Eighteen tabs, so tab index 0 is hole 1.
    for (int h = 1; h <= 18; ++h)
        TabStrip1->addTab(QString::number(h));
    ui::set_geometry_twips(TabStrip1, 120, 2280, 14895, 360);
    TabStrip2 = new VetoTabBar(design);
    TabStrip2->setObjectName(QStringLiteral("TabStrip2"));
    TabStrip2->addTab(language::pick(fr, "Entrée rapide", "Quick entry"));
    TabStrip2->addTab(language::pick(fr, "Entrée détaillée", "Detailed Entry"));
    ui::set_geometry_twips(TabStrip2, fr ? 480 : 360, 3120, 13995, 360);

    Frame2 = make_frame(design, QString(), "Frame2", 3840, 2640, 6975, 615);
    Label[3] = make_label(Frame2, language::pick(fr, "Trou :", "Hole :"), "Label_3", 120, 240, 615);
    Label[4] = make_label(Frame2, QStringLiteral("X"), "Label_4", 735, 240, 375);
    for (int i : {3, 4}) {
        QFont bold = Label[i]->font();
        bold.setBold(true);
        Label[i]->setFont(bold);
    }
    Label[0] =
        make_label(Frame2, language::pick(fr, "Verges :", "Yards :"), "Label_0", 1200, 240, 855);
    text[39] = make_box(Frame2, "text_39", 2055, 225, 615, false);
    Label[1] =
        make_label(Frame2, language::pick(fr, "Normale :", "Par :"), "Label_1", 2880, 240, 855);
    text[38] = make_box(Frame2, "text_38", 3735, 225, 495, false);
    Label[2] = make_label(Frame2, QStringLiteral("Handicap :"), "Label_2", 4440, 240, 975);
    text[0] = make_box(Frame2, "text_0", 5415, 225, 495, false);

    Frame7 = make_frame(design, QString(), "Frame7", 10920, 2520, 3615, 855);
    // Puts Label[22], [23], [24] and [26] 855 twips apart. For example, Label[26] sits at 120 + 3
    // × 855 = 2685.
    const char* headings[] = {"Brut", "Handicap", "Net", "+/-"};
    const int heading_labels[] = {22, 23, 24, 26};
    for (int i = 0; i < 4; ++i) {
        Label[heading_labels[i]] =
            make_label(Frame7, QString::fromUtf8(headings[i]),
                       index_name("Label", heading_labels[i]), 120 + i * 855, 120, 855);
        Label[heading_labels[i]]->setAlignment(Qt::AlignCenter);
    }
    l_brut[0] = make_label(Frame7, QStringLiteral("Brut"), "l_brut_0", 120, 480, 855);
    l_hand[0] = make_label(Frame7, QStringLiteral("Handicap"), "l_hand_0", 975, 480, 855);
    l_net[29] = make_label(Frame7, QStringLiteral("Net"), "l_net_29", 1830, 480, 855);
    l_plus[30] = make_label(Frame7, QStringLiteral("+/-"), "l_plus_30", 2685, 480, 855);
    // Aligns each value label under its heading. The whole frame starts hidden.
    for (QLabel* l : {l_brut[0], l_hand[0], l_net[29], l_plus[30]})
        l->setAlignment(Qt::AlignCenter);
    Frame7->hide();
}

void RoundEntryForm::build_quick_entry() {
    QWidget* design = findChild<QWidget*>(QStringLiteral("design"));
    const bool fr = french_;
    Frame5[0] = make_frame(design, language::pick(fr, "Entrée rapide", "Quick Entry"), "Frame5_0",
                           480, 3480, 6135, 4935);
    struct Box {
        const char* fr;
        const char* en;
        int label;
    };
    const Box qix[] = {{"Long :", "Long :", 21},
                       {"Approche :", "Approach :", 45},
                       {"Putt  :", "Putt  :", 46},
                       {"Nombre de coups :", "Number of Shots :", 10}};
    for (int i = 0; i < 4; ++i) {
        Label[qix[i].label] =
            make_label(Frame5[0], language::pick(fr, qix[i].fr, qix[i].en),
                       index_name("Label", qix[i].label), 240, 330 + i * 375, 1815);
        // Rows are 375 twips apart. Only text_qix[3], the number of shots, is disabled and starts
        // empty.
        text_qix[i] =
            make_box(Frame5[0], index_name("text_qix", i), 2160, 300 + i * 375, 735, i != 3);
        text_qix[i]->setText(i == 3 ? QString() : QStringLiteral("Text1"));
    }
    Frame4[1] = make_frame(Frame5[0], language::pick(fr, "Situation", "Position"), "Frame4_1", 240,
                           1920, 2775, 2415);
    const Box positions[] = {{"Allée :", "Fairway Shots :", 11},
                             {"Fosse de sable :", "Sand Trap Shots :", 12},
                             {"Coups ratés :", "Missed Shots :", 13},
                             {"C. de redressement :", "Adjustment Shots :", 14}};
    for (int i = 0; i < 4; ++i) {
        const Box& b = positions[i];
        Label[b.label] = make_label(Frame4[1], language::pick(fr, b.fr, b.en),
                                    index_name("Label", b.label), 120, 390 + i * 480, 1755);
        // Indexes 3 to 6, which the hook loop in connect_handlers and next_entry_box go by.
        text_p[i + 3] =
            make_box(Frame4[1], index_name("text_p", i + 3), 1920, 360 + i * 480, 735, true);
        text_p[i + 3]->setText(QStringLiteral("Text1"));
    }
    Frame5[1] = make_frame(Frame5[0], language::pick(fr, "Pénalités", "Penalties"), "Frame5_1",
                           3120, 1920, 2775, 2415);
    const Box penalties[] = {{"Pénalité eau :", "Water Hazard :", 16},
                             {"Pénalité balle perdue :", "Lost Ball :", 17},
                             {"Pén.  (règlement) :", "Rules :", 18},
                             {"Pénalité hors limites :", "Out of Bound :", 19},
                             {"Total pénalités :", "Total :", 20}};
    for (int i = 0; i < 5; ++i) {
        const Box& b = penalties[i];
        Label[b.label] = make_label(Frame5[1], language::pick(fr, b.fr, b.en),
                                    index_name("Label", b.label), 120, 360 + i * 390, 1755);
        // The first four penalty boxes are the editable text_s[8] to text_s[11]. The fifth, the
        // total, is the read-only text[36].
        QLineEdit* box = make_box(Frame5[1], i < 4 ? index_name("text_s", i + 8) : "text_36", 1920,
                                  330 + i * 390, 735, i < 4);
        if (i < 4) {
            text_s[i + 8] = box;
            box->setText(QStringLiteral("Text1"));
        } else {
            text[36] = box;
        }
    }
}

void RoundEntryForm::build_statistics_panel() {
    QWidget* design = findChild<QWidget*>(QStringLiteral("design"));
    Frame1 = make_frame(design, language::pick(french_, "Statistiques", "Statistics "), "Frame1",
                        7080, 3480, 6375, 4935);
    for (int row = 0; row < 12; ++row) {
        const PanelRow& r = panel_rows[row];
        // Each box sits 15 twips above its label, so their text lines up.
        const double top = 300 + row * 375;
        Label[r.left_label] = make_label(Frame1, language::pick(french_, r.left_fr, r.left_en),
                                         index_name("Label", r.left_label), 120, top, 2535);
        text[r.left_box] =
            make_box(Frame1, index_name("text", r.left_box), 2700, top - 15, 495, false);
        Label[r.right_label] = make_label(Frame1, language::pick(french_, r.right_fr, r.right_en),
                                          index_name("Label", r.right_label), 3300, top, 2415);
        text[r.right_box] =
            make_box(Frame1, index_name("text", r.right_box), 5760, top - 15, 495, false);
    }
}

void RoundEntryForm::build_detailed_entry() {
    QWidget* design = findChild<QWidget*>(QStringLiteral("design"));
    const bool fr = french_;
    Framedet =
        make_frame(design, language::pick(fr, "Coups", "Shot"), "Framedet", 480, 3480, 14415, 4575);
    details = new ui::BoundGrid(Framedet);
    details->setObjectName(QStringLiteral("details"));
    ui::set_geometry_twips(details, fr ? 240 : 120, fr ? 360 : 480, 14175, 3375);
    std::vector<ui::BoundColumn> columns;
    for (const GridColumn& c : grid_columns) {
        ui::BoundColumn column;
        column.data_field = QString::fromUtf8(c.field);
        column.caption = language::pick(fr, c.fr, c.en);
        columns.push_back(std::move(column));
    }
    details->set_columns(std::move(columns));
    details->set_boolean_texts(ui::boolean_texts(fr));
    // The grid gets its recordset by command name from DataEnvironment1 when its data member is
    // set in Form_Load.
    details->set_data_source(
        [](const QString& name) { return DataEnvironment1().by_command(name); });
    // These columns show a button. A click on it opens the menu that details_ButtonClick picks for
    // that column.
    for (int c : {2, 5, 6, 7, 8, 9, 10, 11})
        details->set_column_button(c, true);
    CommandSuiv = make_button(Framedet, language::pick(fr, "Coup suivant", "Next Shot"),
                              "CommandSuiv", 240, 3900, 1455);
    CommandSup = make_button(Framedet, language::pick(fr, "Supprimer", "Remove Shot"), "CommandSup",
                             1815, 3900, 1455);
    b_carte = make_button(
        Framedet,
        language::pick(fr, "Fin - Rafraichir carte de pointage", "Update your score card"),
        "b_carte", 10200, 3900, 3975);
    // The window opens on quick entry: the detailed-entry frame and its score-card button start
    // hidden.
    b_carte->hide();
    Framedet->hide();
}

void RoundEntryForm::build_menus() {
    QWidget* design = findChild<QWidget*>(QStringLiteral("design"));
    const bool fr = french_;
    const auto menu = [design](const char* name) {
        auto* m = new QMenu(design);
        m->setObjectName(QString::fromUtf8(name));
        return m;
    };
    const auto item = [](QMenu* m, const char* name, int index, const QString& caption) {
        QAction* a = m->addAction(caption);
        a->setObjectName(index_name(name, index));
        return a;
    };
    mSticks = menu("mSticks");
    // ms1 is filled from index 1, so ms1[i] has the caption "s" followed by i.
    for (int i = 1; i <= 14; ++i)
        ms1[i] = item(mSticks, "ms1", i, QStringLiteral("s%1").arg(i));
    mshot = menu("mshot");
    mshots[1] = item(mshot, "mshots", 1, QStringLiteral("Long"));
    mshots[2] = item(mshot, "mshots", 2, language::pick(fr, "Approche", "Approach"));
    mshots[3] = item(mshot, "mshots", 3, QStringLiteral("Putt"));
    mon = menu("mon");
    mb[0] = item(mon, "mb", 0, language::pick(fr, "Oui", "Yes"));
    mb[1] = item(mon, "mb", 1, language::pick(fr, "Non", "No"));
    mAlle = menu("mAlle");
    ma[1] = item(mAlle, "ma", 1, language::pick(fr, "Dans l'allé", "Fairway"));
    ma[2] = item(mAlle, "ma", 2, language::pick(fr, "Gauche", "Left"));
    ma[3] = item(mAlle, "ma", 3, language::pick(fr, "Droite", "Right"));
    mpen = menu("mpen");
    mp[1] = item(mpen, "mp", 1, language::pick(fr, "Eau", "Water Hazard"));
    mp[2] = item(mpen, "mp", 2, language::pick(fr, "Balle perdue", "Lost Ball"));
    mp[3] = item(mpen, "mp", 3, language::pick(fr, "Règlement", "Rules"));
    mp[4] = item(mpen, "mp", 4, language::pick(fr, "Hors limites", "Out of Bounds"));
    mp[5] = item(mpen, "mp", 5, QStringLiteral(" "));
}

namespace {

// A quick-entry box takes nothing that is not a count: pasted letters or a
// number beyond a 16-bit count are refused whole.
class CountValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Returns Invalid rather than Intermediate, so a paste that is not a count is refused whole
    // instead of being kept partly.
    State validate(QString& input, int&) const override {
        return fits_count_box(input) ? Acceptable : Invalid;
    }
};

} // namespace

void RoundEntryForm::connect_handlers() {
    using namespace f_new_round_func;
    // Wraps the work in run_guarded and drops any arguments the signal carries.
    const auto guarded = [](auto work) {
        return [work](auto&&...) { run_guarded(round_window_terms(), work); };
    };
    // A command that reads the round's rows or its course from its first
    // step connects to the server again first when it was lost. (A hole
    // change, OK and Cancel do so in the round's save.)
    const auto reading = [](auto work) {
        return [work](auto&&...) { run_connected(round_window_terms(), data::Access::Read, work); };
    };
    // Each quick-entry box gets the count validator, a key filter that calls entry_box_key with
    // its array code, and a guarded change handler that receives its index.
    const auto hook_box = [this](QLineEdit* box, int array, int index, auto change) {
        box->setValidator(new CountValidator(box));
        ui::install_key_filter(
            box, [this, array, index](int& key) { entry_box_key(array, index, key); });
        connect(box, &QLineEdit::textChanged, this,
                [change, index] { run_guarded(round_window_terms(), [&] { change(index); }); });
    };
    // Array codes 0, 1 and 2 are the ones entry_box_key and next_entry_box use to pick text_qix,
    // text_p or text_s.
    for (int i = 0; i <= 3; ++i)
        hook_box(text_qix[i], 0, i, qix_changed);
    for (int i = 3; i <= 6; ++i)
        hook_box(text_p[i], 1, i, positions_changed);
    for (int i = 8; i <= 11; ++i)
        hook_box(text_s[i], 2, i, penalties_changed);
    connect(cmb_holes, &QComboBox::currentIndexChanged, this, guarded(select_hole));
    connect(cmb_courses, &QListWidget::currentRowChanged, this, [reading](int row) {
        // Row -1, as when the list is cleared, selects no course.
        if (row >= 0)
            reading(select_course)();
    });
    // The before-click handler may set cancel, which keeps the current hole tab.
    TabStrip1->set_before_click(
        [](bool& cancel) { run_guarded(round_window_terms(), [&] { hole_tab_before(cancel); }); });
    connect(TabStrip1, &VetoTabBar::tab_clicked, this, guarded(hole_tab_click));
    TabStrip2->set_before_click(
        [](bool& cancel) { run_guarded(round_window_terms(), [&] { entry_tab_before(cancel); }); });
    connect(TabStrip2, &VetoTabBar::tab_clicked, this, reading(switch_entry_tab));
    // The weather list takes typed text; its index follows the text, -1 when
    // no item has that text.
    connect(conditions, &QComboBox::editTextChanged, this, [this](const QString& typed) {
        // If a typed text matches no item, the index becomes -1. The edit text is written back
        // because changing the index replaces it, and the blocker keeps that write from running
        // this handler again.
        const int index = conditions->findText(typed);
        if (index == conditions->currentIndex())
            return;
        const QSignalBlocker block(conditions);
        conditions->setCurrentIndex(index);
        conditions->setEditText(typed);
    });
    connect(UpDown1, &QSpinBox::valueChanged, this, &RoundEntryForm::UpDown1_Change);
    connect(Command2, &QPushButton::clicked, this, guarded(open_costs));
    connect(Command1[4], &QPushButton::clicked, this,
            [] { run_guarded(round_window_terms(), [] { command1_click_body(4); }); });
    connect(Command1[2], &QPushButton::clicked, this,
            [] { run_guarded(round_window_terms(), [] { command1_click_body(2); }); });
    connect(details, &ui::BoundGrid::button_clicked, this, &RoundEntryForm::details_ButtonClick);
    connect_shot_grid(*this);
}

void RoundEntryForm::Form_Load() {
    try {
        // A failure here is reported, but the load still goes on to round_form_load.
        details->set_data_member(QStringLiteral("Stat_rounds"));
    } catch (const data::DataError& e) {
        ui::message_box(error_description(e, round_window_terms()), ui::Buttons::Ok,
                        ui::Icon::Critical);
    }
    f_new_round_func::round_form_load();
}

void RoundEntryForm::Form_Activate() {
    // activating_ stops a second run while one is in progress, for example when a dialog opened
    // during activation gives the focus back and changeEvent fires.
    if (activating_ || !is_loaded())
        return;
    activating_ = true;
    run_guarded(round_window_terms(), f_new_round_func::round_form_activate);
    activating_ = false;
}

void RoundEntryForm::Form_QueryUnload(bool& cancel) {
    // The unload is cancelled whenever store_before_unload returns false.
    cancel = !f_new_round_func::store_before_unload();
}

void RoundEntryForm::Form_Unload() {
    f_new_round_func::round_form_unload();
}

void RoundEntryForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The activation may close the window (a cancelled tee-off): it runs once
    // the modal loop runs, never inside the show that starts it.
    if (ui::seam::test_mode())
        Form_Activate();
    else
        QTimer::singleShot(0, this, &RoundEntryForm::Form_Activate);
}

void RoundEntryForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Runs on every return of the focus to the visible window, for example after the costs window
    // or the tee-off dialog closes.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        Form_Activate();
}

void RoundEntryForm::keyPressEvent(QKeyEvent* event) {
    // Escape is swallowed, so that QDialog does not reject the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RoundEntryForm::closeEvent(QCloseEvent* event) {
    // Only the window's buttons leave it.
    if (is_loaded())
        event->ignore();
    else
        event->accept();
}

void RoundEntryForm::entry_box_focus(QLineEdit* box) {
    // Selects up to four characters from the cursor, so the next digit typed replaces them.
    if (box && box->hasFocus())
        box->setSelection(box->cursorPosition(), 4);
}

void RoundEntryForm::text_qix_GotFocus(int index) {
    entry_box_focus(text_qix[index]);
}

void RoundEntryForm::text_p_GotFocus(int index) {
    entry_box_focus(text_p[index]);
}

void RoundEntryForm::text_s_GotFocus(int index) {
    entry_box_focus(text_s[index]);
}

void RoundEntryForm::text_qix_KeyPress(int index, int& key_ascii) {
    entry_box_key(0, index, key_ascii);
}

void RoundEntryForm::text_p_KeyPress(int index, int& key_ascii) {
    entry_box_key(1, index, key_ascii);
}

void RoundEntryForm::text_s_KeyPress(int index, int& key_ascii) {
    entry_box_key(2, index, key_ascii);
}

QWidget* RoundEntryForm::next_entry_box(int array, int index) const {
    // The focus order is text_qix 0, 1, 2, then text_p 3 to 6, then text_s 8 to 11, then OK.
    // text_qix[3] is skipped, since it is disabled. For example, index 2 of array 0 goes to
    // text_p[3].
    if (array == 0)
        return index >= 2 ? text_p[3] : text_qix[index + 1];
    if (array == 1)
        return index >= 6 ? text_s[8] : text_p[index + 1];
    return index >= 11 ? static_cast<QWidget*>(Command1[4]) : text_s[index + 1];
}

// Backspace passes; a digit goes into this box and the focus moves on to
// the next one; any other key is refused.
void RoundEntryForm::entry_box_key(int array, int index, int& key_ascii) {
    if (key_ascii == ui::key_backspace)
        return;
    if (key_ascii >= '0' && key_ascii <= '9') {
        QLineEdit* box = array == 0 ? text_qix[index] : array == 1 ? text_p[index] : text_s[index];
        const QChar digit = QChar(char16_t(key_ascii));
        // The digit is inserted here. Setting the key to the bell code keeps the box from
        // inserting it a second time.
        key_ascii = ui::key_bell; // entered here, not by the box's own handling
        // A CountBox that asks for its count to be replaced gets all its text selected, so the
        // digit replaces the count instead of being added to it.
        if (auto* count = dynamic_cast<CountBox*>(box); count && count->replaces_count())
            box->selectAll();
        box->insert(QString(digit));
        if (QWidget* next = next_entry_box(array, index))
            next->setFocus();
        return;
    }
    key_ascii = ui::key_bell;
}

void RoundEntryForm::UpDown1_Change() {
    // Writes the spin value as a signed number followed by " C" into Text1, which is the box that
    // shows the temperature.
    Text1->setText(text::signed_number_text(UpDown1->value()) + QStringLiteral(" C"));
}

void RoundEntryForm::details_ButtonClick(int column) {
    QMenu* menu = nullptr;
    // Picks the menu by column: 2 for the clubs, 5 for the shot types, 6 to 9 for yes/no, 10 for
    // the fairway and 11 for the penalties. Any other column opens nothing.
    if (column == 2)
        menu = mSticks;
    else if (column == 5)
        menu = mshot;
    else if (column >= 6 && column <= 9)
        menu = mon;
    else if (column == 10)
        menu = mAlle;
    else if (column == 11)
        menu = mpen;
    if (menu)
        menu->popup(QCursor::pos());
}

RoundEntryForm& f_new_round() {
    // Created on first use and kept for the rest of the program. The French and English windows
    // are two separate objects.
    static auto* form = new RoundEntryForm(true);
    return *form;
}

RoundEntryForm& f_new_round_en() {
    static auto* form = new RoundEntryForm(false);
    return *form;
}

RoundEntryForm* current_round_form() {
    // Null when cur_round holds nothing or holds something that is not a RoundEntryForm.
    return qobject_cast<RoundEntryForm*>(Round_functions::cur_round.data());
}

RoundEntryForm& current_round() {
    RoundEntryForm* w = current_round_form();
    // Callers that cannot go on without a window get a logic_error here instead of a null pointer.
    if (!w)
        throw std::logic_error("no round-entry window");
    return *w;
}

const data_failure::WindowTerms& round_window_terms() {
    static const data_failure::WindowTerms terms{
        {"la ronde n'a pas pu être lue", "the round could not be read"},
        {"rien n'a été enregistré", "nothing was stored"},
        true,
        {"Pour quitter une ronde sans rien enregistrer, choisissez Annuler, puis Non.",
         "To leave a round without storing anything, choose Cancel, then No."}};
    return terms;
}
