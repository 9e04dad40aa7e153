#pragma once
#include "desktop/rounds/core/round_saving.h"
#include "desktop/rounds/core/round_score.h"
#include "desktop/rounds/core/stored_round.h"

#include <QString>
#include <QtGlobal>

// The round procedures that reach the round-entry window in use
// (Round_functions::cur_round) and the shared recordsets. The source flag of
// the count readers: 0 reads the quick-entry boxes of the hole on screen,
// any other value the current rsgames row.
namespace Round_functions {

// A new round: pending rows in games2, games and cost, the window of the
// language loaded with its course list, shown modally.
void start_round_entry();
// The course list's item of the current qix_fields row: the name padded to
// 195 characters, ", " and the tee colour in capitals.
QString course_list_item(const data::Recordset& qix);
// The 1-based position of a partner code's entry in the round's partner list
// (games2 column 2 of the current rsgames2 row), 0 when absent.
int partner_in_round(const QString& code);
QString course_code_at(int index);
void load_round_header();

// The round's rows in the shared recordsets.
round_saving::RoundRows round_rows();
// The header and the hole as the window in use shows them (the hole's counts
// from the quick-entry boxes, an empty box counting 0).
round_saving::RoundHeader header_on_screen();
round_saving::HoleEntry hole_entry_on_screen();

// Per-hole storage. A stored value of the hole that no count can hold is
// shown as an empty box and told to the golfer once while the hole is shown
// (forget_shown_hole: the window opens, each hole is told afresh).
void load_hole(int hole);
void forget_shown_hole();
void show_hole_course_data(int hole);
// Whether rsfield_info stands on the chosen course's holes (a course entered
// without them has no field_info row); without them the golfer is told so.
bool course_has_holes();
bool refuse_course_without_holes();
void show_penalties(qint32 a, qint32 b, qint32 c, qint32 d);
void show_shots(qint32 long_shots, qint32 approach, qint32 putts);
void refresh_penalty_total();
void refresh_shot_total();
// Fills the four position boxes from the stored hole; a value no count can
// hold shows 0 and is added to unreadable when given.
void show_hole_position(int hole, stored_round::UnreadableValues* unreadable = nullptr);

// Count readers with a source flag.
HoleCounts hole_counts(int hole, int source);
qint32 hole_long(int hole, int source);
qint32 hole_approach(int hole, int source);
qint32 hole_putts(int hole, int source);
qint32 hole_par(int hole);
QString hole_stat_cell(int stat, int hole, int source);

// The round totals: holes 1-17 from the stored row, hole 18 from source.
// With return_only the differential goes to *diff and nothing is shown.
void calc_round_score(bool return_only, double* diff, int source);

// True when a key is held by no stored round (Main_module::round_dates).
bool date_is_free(const QString& key);

} // namespace Round_functions
