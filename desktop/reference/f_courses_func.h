#pragma once
#include <QString>

// The procedures behind both course editors; they reach the window through
// Main_module::cur_courses.
namespace f_courses_func {

void load_course_form();
void load_course_header();
void load_course_holes();
void refresh_yard_totals();
void unload_course_form();
// OK and Cancel: the close question, then the menus enabled again.
void course_ok();
void course_tab_click();
// Writes the window into the current rows of rsqix_fields and rsfield_info;
// sets saveSucceed.
void save_course();
// The key filter of text(index).
void course_text_keypress(int index, int& key_ascii);
// Return true when the value was refused (box back to "0", focus kept).
bool validate_hole_handicap(int index);
bool validate_hole_par(int index);
bool validate_hole_yards(int index);
void close_course_form();

// The base code of a new course: the trimmed name in capitals.
QString new_course_code(const QString& name);

} // namespace f_courses_func
