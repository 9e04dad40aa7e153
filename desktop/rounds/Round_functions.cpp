/*
 * Fills and reads the round entry window. start_round_entry starts a new round, fills the course
 * list from rsqix_fields, loads the French or English twin into cur_round and shows it modally.
 * The load_ and show_ functions copy stored values from rsgames, rsgames2, rscost and rsfield_info
 * into the boxes. header_on_screen, hole_entry_on_screen and hole_counts read the boxes back for
 * round_saving. The file-level shown records the hole last loaded and its unreadable stored
 * values: reloading the same hole of the same round does not warn again, and a box left empty
 * keeps its stored value. calc_round_score gathers the holes' counts and pars and scores them with
 * the course's rating and slope.
 */
#include "desktop/rounds/Round_functions.h"

#include "desktop/reference/core/partner_list.h"
#include "desktop/rounds/core/round_columns.h"
#include "desktop/rounds/core/round_key.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/rounds/f_new_round_func.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "platform/text/conversions.h"
#include "platform/text/number_text.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

namespace Round_functions {

using namespace round_columns;

namespace {

QString number(qint64 n) {
    return QString::number(n);
}

// Column 0 of the current row, or "" when it has none.
QString key_of(const data::Recordset& rs) {
    // Column 0 of rsgames is the round key that date_part and time_part split.
    const QVariant v = rs.field(0);
    return v.isNull() ? QString() : v.toString();
}

using stored_round::HoleValue;
using stored_round::UnreadableValues;

// The hole last shown, with its stored values that no count can hold and
// whether the golfer was told of them.
struct ShownHole {
    // The window's date_value when the hole was loaded, compared on the next load.
    QString round;
    int hole = 0;
    // Stored values that could not become counts. Those whose boxes are still empty are saved as
    // stored.
    UnreadableValues unreadable;
    // Stays true across reloads of the same hole in the same round once a warning has been shown.
    bool told = false;
};
// There is one record for the whole program, cleared by forget_shown_hole.
ShownHole shown;

// The box of a hole's value, and its caption.
QLineEdit* box_of(RoundEntryForm& w, HoleValue which) {
    // This mapping matches hole_counts and hole_entry_on_screen. Water is text_s[8], lost ball 9,
    // rules 10, out of bounds 11; fairway, sand trap, missed and recovery are text_p[3] to
    // text_p[6].
    switch (which) {
    case HoleValue::long_shots:
        return w.text_qix[0];
    case HoleValue::approach:
        return w.text_qix[1];
    case HoleValue::putts:
        return w.text_qix[2];
    case HoleValue::penalty_rules:
        return w.text_s[10];
    case HoleValue::penalty_water:
        return w.text_s[8];
    case HoleValue::penalty_out_of_bounds:
        return w.text_s[11];
    case HoleValue::penalty_lost_ball:
        return w.text_s[9];
    case HoleValue::fairway:
        return w.text_p[3];
    case HoleValue::sand_trap:
        return w.text_p[4];
    case HoleValue::missed:
        return w.text_p[5];
    case HoleValue::recovery:
        return w.text_p[6];
    }
    // Any value outside the listed cases falls back to the long-shots box.
    return w.text_qix[0];
}

QString caption_of(HoleValue which) {
    switch (which) {
    case HoleValue::long_shots:
        return QStringLiteral("Long");
    case HoleValue::approach:
        return Main_module::in_language("Approche", "Approach");
    case HoleValue::putts:
        return QStringLiteral("Putt");
    case HoleValue::penalty_rules:
        return Main_module::in_language("Pén. (règlement)", "Rules");
    case HoleValue::penalty_water:
        return Main_module::in_language("Pénalité eau", "Water Hazard");
    case HoleValue::penalty_out_of_bounds:
        return Main_module::in_language("Pénalité hors limites", "Out of Bound");
    case HoleValue::penalty_lost_ball:
        return Main_module::in_language("Pénalité balle perdue", "Lost Ball");
    case HoleValue::fairway:
        return Main_module::in_language("Allée", "Fairway Shots");
    case HoleValue::sand_trap:
        return Main_module::in_language("Fosse de sable", "Sand Trap Shots");
    case HoleValue::missed:
        return Main_module::in_language("Coups ratés", "Missed Shots");
    case HoleValue::recovery:
        return Main_module::in_language("C. de redressement", "Adjustment Shots");
    }
    return QString();
}

// Tells the golfer, in the round window's terms, of the values of a hole
// that no count can hold.
void tell_unreadable(int hole, const UnreadableValues& unreadable) {
    QStringList values;
    for (const stored_round::UnreadableValue& u : unreadable)
        values << Main_module::in_language("« %1 » pour %2", "\"%1\" for %2")
                      .arg(u.value, caption_of(u.which));
    // A single value picks the singular wording. With two, for example, the list reads "\"A\" for
    // Putt, \"B\" for Water Hazard".
    const bool one = unreadable.size() == 1;
    const QString text =
        one ? Main_module::in_language(
                  "Le trou %1 de cette ronde contient une valeur qu'aucun compte ne peut "
                  "contenir, écrite par un autre programme : %2. Sa case est laissée vide : "
                  "tapez-y un nombre et enregistrez la ronde pour remplacer cette valeur ; "
                  "quittez la ronde sans enregistrer pour la garder.",
                  "Hole %1 of this round holds a value that no count can hold, which another "
                  "program wrote: %2. Its box is left empty: type a count in it and save the "
                  "round to replace that value; leave the round without saving to keep it.")
            : Main_module::in_language(
                  "Le trou %1 de cette ronde contient des valeurs qu'aucun compte ne peut "
                  "contenir, écrites par un autre programme : %2. Leurs cases sont laissées "
                  "vides : tapez un nombre dans une case et enregistrez la ronde pour remplacer "
                  "sa valeur ; quittez la ronde sans enregistrer pour les garder.",
                  "Hole %1 of this round holds values that no count can hold, which another "
                  "program wrote: %2. Their boxes are left empty: type a count in a box and "
                  "save the round to replace its value; leave the round without saving to keep "
                  "them.");
    // The first arg fills %1 with the hole, and the second fills %2 with the joined list.
    ui::message_box(text.arg(hole).arg(values.join(QStringLiteral(", "))), ui::Buttons::Ok,
                    ui::Icon::Exclamation);
}

} // namespace

void start_round_entry() {
    DataEnvironment& de = DataEnvironment1();
    // The new round's rows are started before the course list is read.
    round_saving::start_new_round(round_rows());
    de.rsqix_fields.open();

    RoundEntryForm& w = Main_module::lang_fr ? f_new_round() : f_new_round_en();
    cur_round = &w;
    w.load();
    // The move is skipped when the recordset is empty (both bof and eof), and then the loop adds
    // no course.
    if (!de.rsqix_fields.bof() || !de.rsqix_fields.eof())
        de.rsqix_fields.move_first();
    while (!de.rsqix_fields.eof()) {
        w.cmb_courses->addItem(course_list_item(de.rsqix_fields));
        de.rsqix_fields.move_next();
    }
    w.cmb_courses->setCurrentRow(0);
    // This leaves rsqix_fields on its first row. The course's hole row is then looked up in
    // rsfield_info by FIELD_CODE.
    const QString code = course_code_at(0);
    de.rsfield_info.move_first();
    de.rsfield_info.find(round_key::key_criterion(QStringLiteral("FIELD_CODE"), code));
    // Shown modally, so start_round_entry returns only when the window closes.
    ui::show_modal(&w);
}

QString course_list_item(const data::Recordset& qix) {
    QString name = qix.field(qix_course_name).toString();
    const QString code = qix.field(qix_code).toString().trimmed();
    // The name is padded with pad_spaces to 195 before the tee colour is added. The colour comes
    // from the last character of the trimmed code and is shown in capitals.
    return teeBook_tools::pad_spaces(name, 195) + QStringLiteral(", ") +
           teeBook_tools::tee_color_name(code.right(1), Main_module::lang_fr).toUpper();
}

int partner_in_round(const QString& code) {
    const QVariant list = DataEnvironment1().rsgames2.field(games2_partners);
    // A round with no partner list gives 0. Otherwise the result is partner_list_position's answer
    // for the code.
    return list.isNull() ? 0 : partner_list_position(list.toString(), code);
}

QString course_code_at(int index) {
    data::Recordset& qix = DataEnvironment1().rsqix_fields;
    // Moving to the first row and then index rows forward makes index 0 the first course. The
    // recordset is left on that row, which is why header_on_screen can read qix_course_name
    // straight after.
    qix.move_first();
    qix.move(index);
    return qix.field(qix_code).toString();
}

round_saving::RoundRows round_rows() {
    DataEnvironment& de = DataEnvironment1();
    return {de.Connection1, de.rsgames, de.rsgames2, de.rscost};
}

round_saving::RoundHeader header_on_screen() {
    RoundEntryForm& w = current_round();
    round_saving::RoundHeader header;
    header.course_code = course_code_at(w.cmb_courses->currentRow());
    header.course_name = DataEnvironment1().rsqix_fields.field(qix_course_name);
    header.conditions = w.conditions->currentIndex();
    header.temperature = qint32(w.UpDown1->value());
    // Every listed partner's code, taken from its item's Qt::UserRole data, goes to listed_codes.
    // Selected ones also go to partner_codes.
    for (int i = 0; i < w.pList->count(); ++i) {
        const int code = w.pList->item(i)->data(Qt::UserRole).toInt();
        header.listed_codes << code;
        if (w.pList->item(i)->isSelected())
            header.partner_codes << code;
    }
    return header;
}

round_saving::HoleEntry hole_entry_on_screen() {
    RoundEntryForm& w = current_round();
    round_saving::HoleEntry entry;
    // Source 0 reads the window's boxes, so the hole number passed is ignored.
    entry.counts = hole_counts(0, 0);
    entry.position.fairway = box_count(w.text_p[3]->text());
    entry.position.sand_trap = box_count(w.text_p[4]->text());
    entry.position.missed = box_count(w.text_p[5]->text());
    entry.position.recovery = box_count(w.text_p[6]->text());
    // A stored value that could not be read is kept only while its box is empty. Typing any count
    // in the box replaces it.
    for (const stored_round::UnreadableValue& u : shown.unreadable)
        if (box_of(w, u.which)->text().isEmpty())
            entry.kept_as_stored << u.which;
    return entry;
}

void load_round_header() {
    RoundEntryForm& w = current_round();
    DataEnvironment& de = DataEnvironment1();
    data::Recordset& cost = de.rscost;
    bool found = false;
    // The cost row is searched by the window's date only when rscost is not at eof. Without a
    // match, store_missing_cost_row adds one keyed by the round key.
    if (!cost.eof()) {
        cost.move_first();
        cost.find(round_key::key_criterion(QStringLiteral("Date"), w.date_value));
        found = !cost.eof();
    }
    if (!found)
        round_saving::store_missing_cost_row(cost, key_of(de.rsgames));
    const qint64 total = stored_round::cost_total(cost);
    const QVariant weather = de.rsgames2.field(games2_conditions);
    // A null weather value leaves no condition selected (index -1).
    w.conditions->setCurrentIndex(weather.isNull() ? -1 : text::to_int16(weather));
    const QVariant temperature = de.rsgames2.field(games2_temperature);
    w.UpDown1->setValue(temperature.isNull() ? 0 : text::to_int32(temperature));
    // The temperature label repeats the spin box value followed by " C".
    w.Text1->setText(text::signed_number_text(w.UpDown1->value()) + QStringLiteral(" C"));
    w.text[1]->setText(de.rsqix_fields.field(qix_course_name).toString());
    const QString key = key_of(de.rsgames);
    w.text[2]->setText(round_key::date_part(key));
    w.text[3]->setText(round_key::time_part(key));
    w.text[7]->setText(number(int(total)));
}

void load_hole(int hole) {
    RoundEntryForm& w = current_round();
    UnreadableValues unreadable;
    const HoleCounts c =
        stored_round::shown_hole_counts(DataEnvironment1().rsgames, hole, &unreadable);
    show_shots(c.long_shots, c.approach, c.putts);
    show_penalties(c.penalty_rules, c.penalty_water, c.penalty_out_of_bounds, c.penalty_lost_ball);
    show_hole_position(hole, &unreadable);
    // show_shots, show_penalties and show_hole_position wrote numbers into these boxes. Clearing
    // them afterwards leaves them empty, as the warning describes.
    for (const stored_round::UnreadableValue& u : unreadable)
        box_of(w, u.which)->clear();
    show_hole_course_data(hole);
    w.text[40]->setText(text::signed_number_text(hole));
    // Shown again (the hole tab loads its hole twice, Cancel goes back to
    // it): told once.
    const bool told = shown.told && shown.round == w.date_value && shown.hole == hole;
    // For example, loading hole 3 warns and stores told = true. Loading hole 3 of the same round
    // again finds told true and stays silent. Loading hole 4 starts over with told false.
    shown = {w.date_value, hole, unreadable, told || !unreadable.isEmpty()};
    f_new_round_func::refresh_hole_stats(1);
    if (!unreadable.isEmpty() && !told)
        tell_unreadable(hole, unreadable);
}

void forget_shown_hole() {
    // After clearing, the next load of any hole warns again.
    shown = {};
}

bool course_has_holes() {
    const data::Recordset& info = DataEnvironment1().rsfield_info;
    // A course counts as having holes when rsfield_info is open and on a row.
    return info.is_open() && !info.bof() && !info.eof();
}

bool refuse_course_without_holes() {
    if (course_has_holes())
        return false;
    ui::message_box(Main_module::in_language("Ce terrain n'a aucun trou. Complétez-le dans "
                                             "l'éditeur de terrains avant d'y enregistrer une "
                                             "ronde.",
                                             "This course has no holes. Complete it in the course "
                                             "editor before recording a round on it."),
                    ui::Buttons::Ok, ui::Icon::Exclamation);
    // true means refused: the golfer was told, and the caller should not record the round.
    return true;
}

void show_hole_course_data(int hole) {
    RoundEntryForm& w = current_round();
    const data::Recordset& info = DataEnvironment1().rsfield_info;
    const bool on_course = course_has_holes();
    // A value shows empty when the course has no holes or the field is null.
    const auto shown = [&info, on_course](int position) {
        if (!on_course)
            return QString();
        const QVariant v = info.field(position);
        return v.isNull() ? QString() : v.toString();
    };
    w.text[39]->setText(shown(field_info_yards(hole)));
    w.text[38]->setText(shown(field_info_par(hole)));
    w.text[0]->setText(shown(field_info_handicap(hole)));
}

void show_penalties(qint32 a, qint32 b, qint32 c, qint32 d) {
    RoundEntryForm& w = current_round();
    // a is rules, b water, c out of bounds and d lost ball, placed in the same boxes box_of names.
    w.text_s[8]->setText(number(b));
    w.text_s[9]->setText(number(d));
    w.text_s[10]->setText(number(a));
    w.text_s[11]->setText(number(c));
    // Summed in qint64, so four large counts cannot wrap.
    w.text[36]->setText(number(qint64(a) + b + c + d));
}

void show_shots(qint32 long_shots, qint32 approach, qint32 putts) {
    RoundEntryForm& w = current_round();
    w.text_qix[0]->setText(number(long_shots));
    w.text_qix[1]->setText(number(approach));
    w.text_qix[2]->setText(number(putts));
    w.text_qix[3]->setText(number(qint64(long_shots) + approach + putts));
}

void refresh_penalty_total() {
    RoundEntryForm& w = current_round();
    int total = 0;
    for (int i = 8; i <= 11; ++i)
        total += box_count(w.text_s[i]->text());
    w.text[36]->setText(number(total));
}

void refresh_shot_total() {
    RoundEntryForm& w = current_round();
    int total = 0;
    for (int i = 0; i <= 2; ++i)
        total += box_count(w.text_qix[i]->text());
    w.text_qix[3]->setText(number(total));
}

void show_hole_position(int hole, UnreadableValues* unreadable) {
    RoundEntryForm& w = current_round();
    DataEnvironment& de = DataEnvironment1();
    const stored_round::HolePosition p =
        stored_round::shown_hole_position(de.rsgames, de.rsgames2, hole, unreadable);
    w.text_p[3]->setText(number(p.fairway));
    w.text_p[4]->setText(number(p.sand_trap));
    w.text_p[5]->setText(number(p.missed));
    w.text_p[6]->setText(number(p.recovery));
}

HoleCounts hole_counts(int hole, int source) {
    // Any source other than 0 reads the stored hole from rsgames. Source 0 reads the boxes,
    // whatever the hole.
    if (source != 0)
        return stored_round::shown_hole_counts(DataEnvironment1().rsgames, hole);
    RoundEntryForm& w = current_round();
    HoleCounts c;
    c.long_shots = box_count(w.text_qix[0]->text());
    c.approach = box_count(w.text_qix[1]->text());
    c.putts = box_count(w.text_qix[2]->text());
    c.penalty_rules = box_count(w.text_s[10]->text());
    c.penalty_water = box_count(w.text_s[8]->text());
    c.penalty_out_of_bounds = box_count(w.text_s[11]->text());
    c.penalty_lost_ball = box_count(w.text_s[9]->text());
    return c;
}

qint32 hole_long(int hole, int source) {
    return hole_counts(hole, source).long_shots;
}

qint32 hole_approach(int hole, int source) {
    return hole_counts(hole, source).approach;
}

qint32 hole_putts(int hole, int source) {
    return hole_counts(hole, source).putts;
}

qint32 hole_par(int hole) {
    if (!course_has_holes())
        return 0;
    return stored_round::shown_par(DataEnvironment1().rsfield_info, hole);
}

QString hole_stat_cell(int stat, int hole, int source) {
    // Only stats 1 and 6 to 28 give a cell. Stats 2 to 5 and anything outside 1 to 28 give an
    // empty string.
    if (stat < 1 || stat > 28 || (stat >= 2 && stat <= 5))
        return QString();
    return hole_stats::cell(stat, hole_counts(hole, source), hole_par(hole));
}

void calc_round_score(bool return_only, double* diff, int source) {
    DataEnvironment& de = DataEnvironment1();
    std::array<HoleCounts, 18> holes;
    std::array<int, 18> pars{};
    // Every hole up to hole_count is read from storage (source 1) except the last, which uses the
    // caller's source. With source 0, the window's boxes stand in for the final hole.
    for (int h = 1; h <= hole_count; ++h) {
        holes[size_t(h - 1)] = hole_counts(h, h == hole_count ? source : 1);
        pars[size_t(h - 1)] = hole_par(h);
    }
    // Rating and slope come from the current row of rsqix_fields.
    const RoundScore r = score_round(holes, pars, course_number(de.rsqix_fields.field(qix_rating)),
                                     course_number(de.rsqix_fields.field(qix_slope)));
    // With return_only set, only diff is filled (when given), and the window is left untouched.
    if (return_only) {
        if (diff)
            *diff = r.differential;
        return;
    }
    RoundEntryForm& w = current_round();
    w.l_hand[0]->setText(r.differential_text());
    w.l_brut[0]->setText(r.gross_text());
    w.l_net[29]->setText(r.net_text());
    w.l_plus[30]->setText(r.over_par_text());
}

bool date_is_free(const QString& key) {
    const QString k = key.trimmed();
    // Only the first round_count entries are compared, never past the list's size. Keys compare
    // trimmed, so "K " matches "K".
    for (int i = 0; i < Main_module::round_count && i < Main_module::round_dates.size(); ++i)
        if (Main_module::round_dates.at(i).trimmed() == k)
            return false;
    return true;
}

} // namespace Round_functions
