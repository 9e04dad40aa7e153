#pragma once

class QWidget;

// How a child window sits over the main window and locks its menus while it
// is open.
namespace teeBook_tools {

// Puts frm 40 twips below the top of the main window's client area,
// centred across it (left edge child_left_twips), then lock_main_menu().
void place_child_form(QWidget* frm);

// The left edge, in twips, of a child window of the given width centred
// across a main window of the given width: the half difference rounded
// down (negative when the child is wider).
int child_left_twips(double main_width_twips, double child_width_twips);

// Disable / enable the main window's navigation menus (mCarte, mnBat,
// mnOPenr, mOpen, mpartners, mQuit, maprop, mManagF, mnstat, mCourses) and
// toolbar buttons B1, B2, B3, B6, B7, B8. B4 and B5 are left alone.
void lock_main_menu();
void unlock_main_menu();

} // namespace teeBook_tools
