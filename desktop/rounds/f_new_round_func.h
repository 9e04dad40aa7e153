#pragma once

// The procedures of the round-entry window, shared by its French and English
// twins; they reach the window through Round_functions::cur_round.
namespace f_new_round_func {

// Lifecycle.
void round_form_load();
void round_form_activate();
// Before the window unloads: stores what the round's games2 row holds
// pending. False when that failed: it was told, the window stays open and
// its next Cancel asks whether to save.
bool store_before_unload();
void round_form_unload();
void reset_round_entry();
void ask_tee_off_date();
// Leaves the window, asking whether to save while needSave is set (the
// answer is No without asking when skip_prompt is set).
void close_round_form(bool skip_prompt);
// OK (index 4) or Cancel (index 2).
void command1_click_body(int index);
// Shows the stored round whose key is in date_value (the window is loaded).
void open_round();

// Save and navigation. save_round returns false when nothing was stored (no
// date yet, or the database refused the rows: reported, needSave kept).
bool save_round(bool by_hole_change);
// Why the last save_round stored nothing: another program changed a value
// the save wrote (the round's recordsets then hold the rows as stored),
// changed the hole's shots (the hole then shows them as stored) or removed
// the round, or the database refused the rows (reported). A change of hole
// is refused after a change or a failure, so the boxes and the hole's shots
// keep what was typed, or show the other program's shots.
enum class Refusal { None, Changed, ShotsChanged, Removed, Failed };
extern Refusal last_save_refused;
void select_course();
void select_hole();
void hole_tab_before(bool& cancel);
void hole_tab_click();

// The statistics panel and the change handlers of the quick-entry boxes.
void refresh_hole_stats(int source);
void qix_changed(int index);
void penalties_changed(int index);
void positions_changed(int index);

// The costs button: opens the round's costs window.
void open_costs();

// Detailed entry: the shot grid's part of the lifecycle.
bool validate_shots();
void summarise_hole_shots();
void commit_shots(int drop_mode, bool& ok);
void switch_entry_tab();
void load_shot_grid();

} // namespace f_new_round_func
