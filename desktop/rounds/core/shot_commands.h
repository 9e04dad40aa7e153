#pragma once
#include "desktop/rounds/core/hole_summary.h"
#include "desktop/rounds/core/shot_validation.h"

#include <functional>

// What the shot grid's buttons and menus do to the shots of the narrowed
// hole: commit, scorecard refresh, Next Shot, removal and the cell picks.
namespace shot_commands {

struct CommitResult {
    bool dropped = false; // the hole's untouched default shot was removed
    shot_validation::ShotCheck check;
};

// Drops the hole's untouched default shot; otherwise stores the par on the
// first shot and validates the hole. Not narrowed: nothing is touched.
CommitResult commit_shots(data::Recordset& shots, const shot_rules::HoleView& view);

struct Refresh {
    CommitResult commit;
    hole_summary::HoleSummary summary; // counted false when skipped
    bool default_added = false;        // an emptied hole got its first shot again
};

// The commit, then (unless it dropped the default shot) the hole summary; a
// hole left without shots gets its default first shot again.
Refresh refresh_scorecard(data::Recordset& shots, data::Recordset& games2,
                          const shot_rules::HoleView& view);

struct NextShot {
    enum class Outcome { DefaultAdded, Refused, Added } outcome = Outcome::Refused;
    bool put_mode = false; // the window's PUT_MODE afterwards
    int cursor_column = 2; // grid column for the cursor when a shot was added
    QString message;       // the refusal
};

// Adds the next shot of the hole after checking the last one. refresh runs
// between the check and the new row (the scorecard refresh of the window).
NextShot next_shot(data::Recordset& shots, const shot_rules::HoleView& view, bool put_mode,
                   const std::function<void()>& refresh);

struct DeleteShot {
    bool deleted = false;
    bool put_mode = false;
    QString message; // the refusal, or the check's message after the removal
};

// Takes the current shot out of the hole, then validates the shots left. Its
// deletion is not written here: the shot is set aside in the shot recordset
// and deleted with the hole's counts at the round's save.
DeleteShot delete_shot(data::Recordset& shots, const shot_rules::HoleView& view, bool put_mode);

// Cell picks on the current shot (the values the menus store).
void pick_shot_type(data::Recordset& shots, int index, bool french);
void make_putt(data::Recordset& shots, const QString& putter_caption, bool french);
void pick_club(data::Recordset& shots, int slot, const QString& caption, bool french);
void pick_penalty(data::Recordset& shots, int index, bool french);
void pick_fairway(data::Recordset& shots, int index, bool french);
// After the golfer typed a remaining distance: a negative one becomes 0;
// unit feet and type Putt with the putter, yards with any other club.
void typed_distance(data::Recordset& shots, bool french);
// Every cell edit stores the hole's par on the shot.
void store_par(data::Recordset& shots, const shot_rules::HoleView& view);

} // namespace shot_commands
