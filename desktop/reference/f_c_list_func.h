#pragma once

// The procedures behind both course lists; they reach the window through
// Main_module::cur_c_list.
namespace f_c_list_func {

// Records the list as the active child window, places it, fills course_keys
// and List1 from rsqix_fields (rsqix_fields and rsfield_info are opened).
void load_course_list();
// Command1(index): 0 Open, 1 Add, 2 OK, 3 Delete.
void course_list_command(int index);
// OK and closeForm: menus enabled again, the list unloaded.
void close_course_list();
// Every unload: rsqix_fields and rsfield_info closed, menus enabled again.
void unload_course_list();

// Fills List1 and course_keys from rsqix_fields, first item selected and
// rsqix_fields back on its first row (nothing selected when it is empty).
void fill_course_list();

} // namespace f_c_list_func
