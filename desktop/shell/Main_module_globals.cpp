/*
 * Holds the shared state declared in Main_module.h, with its start values, and the small
 * operations on it. add_round_date keeps round_count equal to the list size. Save and Close reach
 * active_form only through ChildForm. reset_globals restores every value here,
 * Round_functions::cur_round included.
 */
#include "desktop/shell/Main_module.h"

#include "desktop/shell/child_form.h"
#include "desktop/shell/core/language.h"

namespace Main_module {

bool lang_fr = true;
QPointer<QWidget> active_form;
QStringList round_dates;
int round_count = 0;
QList<std::array<QString, 2>> course_keys;
// Starts with 14 empty names, so index slot - 1 is valid before load_club_names fills them.
QStringList club_names(14);
QPointer<QWidget> cur_c_list;
QPointer<QWidget> cur_carte;
QPointer<QWidget> cur_cost;
QPointer<QWidget> cur_courses;
QPointer<QWidget> cur_date_range;
QPointer<QWidget> cur_games;
QPointer<QWidget> cur_partners;
QPointer<QWidget> cur_sticks;

void add_round_date(const QString& key) {
    round_dates.append(key);
    round_count = round_dates.size();
}

QString in_language(const char* french, const char* english) {
    return language::pick(lang_fr, french, english);
}

void save_active_form() {
    // The cast gives null when active_form is not a ChildForm or has been destroyed (QPointer then
    // reads null), and the call is skipped.
    if (auto* form = dynamic_cast<ChildForm*>(active_form.data()))
        form->save();
}

void close_active_form() {
    if (auto* form = dynamic_cast<ChildForm*>(active_form.data()))
        form->closeForm();
}

void reset_globals() {
    lang_fr = true;
    active_form = nullptr;
    round_dates.clear();
    round_count = 0;
    course_keys.clear();
    club_names = QStringList(14);
    for (auto* ref : {&cur_c_list, &cur_carte, &cur_cost, &cur_courses, &cur_date_range, &cur_games,
                      &cur_partners, &cur_sticks})
        *ref = nullptr;
    Round_functions::cur_round = nullptr;
}

} // namespace Main_module

namespace Round_functions {
QPointer<QWidget> cur_round;
}
