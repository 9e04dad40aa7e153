#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

// The state every window and module shares, and what start-up loads into it.
namespace Main_module {

// Interface language: true French, false English.
extern bool lang_fr;
// The child window recorded last (the target of the main window's Save and
// Close); never cleared. Windows that offer save/closeForm implement
// ChildForm (desktop/shell/child_form.h).
extern QPointer<QWidget> active_form;
// Keys of the stored rounds ("yyyymmddhhmmss"), entries 0 to round_count - 1.
// The list grows as needed; add a key with add_round_date.
extern QStringList round_dates;
extern int round_count;
// Name-tee key (column 0) and course code (column 1) of each course the
// course list shows; grows as needed.
extern QList<std::array<QString, 2>> course_keys;
// Names of club slots 1 to 14 (index = slot - 1); always 14 entries.
extern QStringList club_names;
// The twin in use of each kind of twinned child window (set by its opener;
// never cleared).
extern QPointer<QWidget> cur_c_list;
extern QPointer<QWidget> cur_carte;
extern QPointer<QWidget> cur_cost;
extern QPointer<QWidget> cur_courses;
extern QPointer<QWidget> cur_date_range;
extern QPointer<QWidget> cur_games;
extern QPointer<QWidget> cur_partners;
extern QPointer<QWidget> cur_sticks;

// Opens DataEnvironment1().Connection1 on the data source of its designed
// connection text, never making a database file that is missing. Raises
// data::DataError.
void open_database();
// Reloads round_dates and round_count from the keys of games, in key order
// (as rsgames's designed text gives them).
void load_round_dates();
// Appends one key to round_dates and counts it.
void add_round_date(const QString& key);
// Reloads club_names from the row of sticknames; a Null name reads as an
// empty name. Raises data::DataError (no row); club_names is unchanged then.
void load_club_names();

// The main window's Save and Close: call save / closeForm of active_form
// when it is a ChildForm; otherwise nothing happens.
void save_active_form();
void close_active_form();

// Removes the shots of Stat_rounds whose round key matches no round of
// games, reporting each such key, then their number, then "Fin".
void purge_orphan_shots();

// The text of the interface language (lang_fr).
QString in_language(const char* french, const char* english);

// Back to the state of a fresh start (for tests).
void reset_globals();

} // namespace Main_module

// The round-entry window in use (f_new_round or f_new_round_en).
namespace Round_functions {
extern QPointer<QWidget> cur_round;
}
