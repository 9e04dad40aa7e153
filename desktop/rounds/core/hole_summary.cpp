/*
 * Reads the shot-by-shot rows of one hole into counts and writes the hole's putt distances into
 * games2. count_shot tallies each shot's flags, penalty and type into the summary.
 * summarise_hole_shots walks the narrowed shots in order: the distance left before the first putt
 * becomes putt_start, and the distance left after each putt is recorded when the next shot is
 * read. write_putt_block then clears and fills the hole's six-column block. The shots recordset's
 * position is restored afterwards.
 */
#include "desktop/rounds/core/hole_summary.h"

#include "desktop/rounds/core/round_columns.h"
#include "platform/data/recordset.h"

namespace hole_summary {
namespace {

using namespace shot_rules;

void count_shot(data::Recordset& shots, HoleSummary& s) {
    ++s.shots;
    s.missed += flag(shots.field(col::missed));
    s.sand_trap += flag(shots.field(col::ts));
    s.distance_zero += flag(shots.field(col::dz));
    const int penalty = whole(shots.field(col::penval));
    // A penval or type outside the summary's arrays is not tallied.
    if (penalty >= 0 && penalty < int(s.penalties.size()))
        ++s.penalties[size_t(penalty)];
    const int type = whole(shots.field(col::shot_type_value));
    if (type >= 0 && type < int(s.types.size()))
        ++s.types[size_t(type)];
    const int fairval = whole(shots.field(col::fairval));
    // A putt carrying a fairway code has the code cleared in the row and does not count as a
    // fairway.
    if (type == putt_type && fairval != 0)
        shots.set_field(col::fairval, 0);
    else if (fairval == 1)
        ++s.fairway;
}

void write_putt_block(data::Recordset& games2, int hole, const HoleSummary& s) {
    // Without a current games2 row, no putt block is written.
    if (!games2.is_open() || games2.bof() || games2.eof())
        return;
    const int first = round_columns::games2_putt_block(hole);
    games2.set_field(first, s.putt_start);
    // All five putt columns are zeroed first, so distances from an earlier summary of the hole do
    // not remain.
    for (int j = 1; j <= 5; ++j)
        games2.set_field(first + j, 0);
    // Writing stops at the first zero distance.
    for (int j = 0; j < 5 && s.putt_after[size_t(j)] != 0; ++j)
        games2.set_field(first + 1 + j, s.putt_after[size_t(j)]);
}

} // namespace

HoleSummary summarise_hole_shots(data::Recordset& shots, data::Recordset& games2,
                                 const HoleView& view) {
    HoleSummary s;
    // An untouched default shot is about to be dropped: it must not count.
    if (!is_narrowed(shots, view) || holds_only_untouched_default(shots))
        return s;
    s.counted = true;
    // The current position is saved so the caller's current shot can be restored after the walk.
    const int was = shots.absolute_position();
    bool putting = false;
    int putt_index = 0;
    int previous_after = 0;
    if (shots.visible_count() > 0) {
        for (shots.move_first(); !shots.eof(); shots.move_next()) {
            count_shot(shots, s);
            // Runs before the putt test, so the first putt does not store a distance itself. The
            // distance after a putt is stored only when a later shot is read, which means the last
            // shot's own distance left is never stored.
            if (putting && putt_index < 5)
                s.putt_after[size_t(putt_index++)] = previous_after;
            if (!putting && whole(shots.field(col::shot_type_value)) == putt_type) {
                putting = true;
                s.putt_start = previous_after;
            }
            previous_after = whole(shots.field(col::after));
        }
        if (was >= 0)
            shots.set_absolute_position(was);
    }
    // A hole counts as detailed when any shot has type 1, 2 or 3.
    s.isdetailed = s.shots > 0 && (s.types[1] > 0 || s.types[2] > 0 || s.types[3] > 0);
    write_putt_block(games2, view.hole, s);
    return s;
}

} // namespace hole_summary
