/*
 * Carries out the hole window's shot commands as edits of the hole's shots recordset: committing
 * and checking the shots, adding the next shot chained from the last one, removing one, and
 * setting a shot's type, club, penalty, fairway, distance or par. Removed shots are set aside and
 * added shots updated into the recordset, and the round's save stores them. Several commands move
 * the current row, so callers cannot rely on it staying put.
 */
#include "desktop/rounds/core/shot_commands.h"

#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/text/conversions.h"

namespace shot_commands {
namespace {

using namespace shot_rules;
using data::Recordset;

bool is_putt(const Recordset& shots) {
    return whole(shots.field(col::shot_type_value)) == putt_type;
}

// A shot missing its distance after, its type value or its club slot is incomplete; next_shot
// refuses to add another after it.
bool incomplete(const Recordset& shots) {
    return number(shots.field(col::after)) == 0 || whole(shots.field(col::shot_type_value)) == 0 ||
           whole(shots.field(col::stickval)) == 0;
}

void set_putt_values(Recordset& shots, const QString& stick, bool french) {
    shots.set_field(col::shot_type, shot_type_caption(3, french));
    shots.set_field(col::shot_type_value, putt_type);
    shots.set_field(col::stick, stick);
    shots.set_field(col::stickval, putter_slot);
    shots.set_field(col::unit, feet_word(french));
}

// The neighbour of the last shot: where putting starts it is measured in
// feet (its distance converted only when it was not in feet already).
void chain_neighbour(Recordset& shots, bool put_mode, bool french) {
    // Called on the last shot, so this steps to the shot before it; with a single shot it goes
    // back to that shot and changes nothing.
    shots.move_previous();
    if (shots.bof()) {
        shots.move_next();
        return;
    }
    if (put_mode) {
        const bool convert = !is_putt(shots) && !is_feet(shots.field(col::unit));
        shots.set_field(col::unit, feet_word(french));
        // Example: a previous shot of 10 yards becomes 30 feet when putting starts; a shot already
        // in feet or a putt keeps its number.
        if (convert)
            shots.set_field(col::after, number(shots.field(col::after)) * 3);
    } else {
        shots.set_field(col::unit, yards_word(french));
    }
    shots.move_next();
}

void add_shot(Recordset& shots, const HoleView& view, bool put_mode, int start) {
    // With three shots shown, the new one is numbered 4.
    const int number_of_shot = shots.visible_count() + 1;
    shots.add_new();
    shots.set_field(col::NORMAL, box_value(view.par_text));
    shots.set_field(col::verges, box_value(view.yards_text));
    shots.set_field(col::shot, number_of_shot);
    shots.set_field(col::date, view.round_key);
    shots.set_field(col::hole, view.hole);
    // The new shot starts where the last one ended, so the hole's distances chain from shot to
    // shot.
    shots.set_field(col::before, start);
    shots.set_field(col::after, QVariant()); // blank until typed
    // A putt gets a blank fairway with value 0; any other shot gets the default fairway with value
    // 1.
    if (put_mode) {
        set_putt_values(shots, QStringLiteral("Pu"), view.french);
        shots.set_field(col::faireway, QStringLiteral(" "));
        shots.set_field(col::fairval, 0);
    } else {
        shots.set_field(col::faireway, fairway_default(view.french));
        shots.set_field(col::fairval, 1);
    }
    shots.update(); // complete, stored by the round's save
}

// Adds the default first shot to an empty hole and stands on it.
void restart_hole(Recordset& shots, const HoleView& view) {
    add_default_first_shot(shots, view);
    shots.move_first();
}

} // namespace

CommitResult commit_shots(Recordset& shots, const HoleView& view) {
    CommitResult result;
    // Outside the narrowed hole nothing is touched and the result is neither dropped nor checked.
    if (!is_narrowed(shots, view))
        return result;
    try {
        // An untouched default shot alone is set aside, and with no shot left there is nothing to
        // validate.
        if (holds_only_untouched_default(shots)) {
            if (!on_shot(shots))
                shots.move_first();
            // A new default shot simply goes; a stored one is deleted by
            // the round's save.
            shots.set_aside_current();
            result.dropped = true;
        } else if (on_shot(shots)) {
            shots.move_first();
            set_if_changed(shots, col::NORMAL, box_value(view.par_text));
        }
    } catch (const data::DataError&) {
        // The check below still runs and reports what it finds.
    }
    if (!result.dropped)
        result.check = shot_validation::validate_shots(shots, view);
    return result;
}

Refresh refresh_scorecard(Recordset& shots, Recordset& games2, const HoleView& view) {
    Refresh r;
    r.commit = commit_shots(shots, view);
    if (!r.commit.dropped)
        r.summary = hole_summary::summarise_hole_shots(shots, games2, view);
    // When the hole is empty after the commit, for instance after the default shot was dropped, a
    // new default shot is added so the hole always shows one.
    if (is_narrowed(shots, view) && shots.visible_count() == 0) {
        restart_hole(shots, view);
        r.default_added = true;
    }
    return r;
}

NextShot next_shot(Recordset& shots, const HoleView& view, bool put_mode,
                   const std::function<void()>& refresh) {
    NextShot r;
    r.put_mode = put_mode;
    // An empty hole gets the default first shot instead of a chained one.
    if (shots.visible_count() == 0) {
        restart_hole(shots, view);
        r.outcome = NextShot::Outcome::DefaultAdded;
        return r;
    }
    shots.move_last();
    // The last shot must be complete before another is added; the message goes back and nothing
    // changes.
    if (incomplete(shots)) {
        r.message = shot_validation::incomplete_shot_message(view.french);
        return r;
    }
    // The mode follows the last shot's type, not the caller's flag, and a last putt gets a blank
    // fairway.
    r.put_mode = is_putt(shots);
    if (r.put_mode) {
        shots.set_field(col::faireway, QStringLiteral(" "));
        shots.set_field(col::fairval, 0);
    }
    // The last shot's distance after, rounded to a whole number, becomes the new shot's distance
    // before.
    const int start = int(text::round_half_even(number(shots.field(col::after))));
    chain_neighbour(shots, r.put_mode, view.french);
    if (shots.field(col::unit).toString().isEmpty())
        shots.set_field(col::unit, r.put_mode ? feet_word(view.french) : yards_word(view.french));
    // The caller's refresh runs while the recordset stands on the last shot again, before the new
    // row is added.
    if (refresh)
        refresh();
    add_shot(shots, view, r.put_mode, start);
    r.outcome = NextShot::Outcome::Added;
    r.cursor_column = r.put_mode ? 3 : 2;
    return r;
}

DeleteShot delete_shot(Recordset& shots, const HoleView& view, bool put_mode) {
    DeleteShot r;
    r.put_mode = put_mode;
    if (!on_shot(shots)) {
        r.message = view.french ? QStringLiteral("Choisissez le coup que vous voulez supprimer.")
                                : QStringLiteral("Please select the shot you wish to remove.");
        return r;
    }
    // Stored with the hole's counts at the round's save.
    shots.set_aside_current();
    r.deleted = true;
    // With shots left, validation runs on them and the mode follows the new last shot; with none,
    // the mode is off.
    r.put_mode = false;
    if (shots.visible_count() > 0) {
        r.message = shot_validation::validate_shots(shots, view).message;
        shots.move_last();
        r.put_mode = is_putt(shots);
    }
    return r;
}

// The same index picks the caption and is stored as the type value.
void pick_shot_type(Recordset& shots, int index, bool french) {
    shots.set_field(col::shot_type, shot_type_caption(index, french));
    shots.set_field(col::shot_type_value, index);
}

void make_putt(Recordset& shots, const QString& putter_caption, bool french) {
    set_putt_values(shots, putter_caption, french);
    shots.set_field(col::stick, QStringLiteral("Pu"));
}

void pick_club(Recordset& shots, int slot, const QString& caption, bool french) {
    shots.set_field(col::stick, caption);
    shots.set_field(col::stickval, slot);
    // The putter slot forces the putt type and feet.
    if (slot == putter_slot) {
        shots.set_field(col::shot_type_value, putt_type);
        shots.set_field(col::shot_type, QStringLiteral("Putt"));
        shots.set_field(col::unit, feet_word(french));
        return;
    }
    // Any other club clears a putt type, and the unit becomes yards unless it is already feet.
    if (is_putt(shots)) {
        shots.set_field(col::shot_type_value, 0);
        shots.set_field(col::shot_type, QStringLiteral(" "));
    }
    if (!is_feet(shots.field(col::unit)))
        shots.set_field(col::unit, yards_word(french));
}

void pick_penalty(Recordset& shots, int index, bool french) {
    // Index 5 clears the penalty value and ADDPEN to 0; any other index is stored as the value
    // with ADDPEN 1.
    const bool blank = index == 5;
    shots.set_field(col::penality, penalty_caption(index, french));
    shots.set_field(col::penval, blank ? 0 : index);
    shots.set_field(col::ADDPEN, blank ? 0 : 1);
}

void pick_fairway(Recordset& shots, int index, bool french) {
    shots.set_field(col::faireway, fairway_caption(index, french));
    shots.set_field(col::fairval, index);
}

void typed_distance(Recordset& shots, bool french) {
    // A paste passes no key filter: a sign does not make a distance.
    if (number(shots.field(col::after)) < 0)
        shots.set_field(col::after, 0);
    // A distance typed for the putter makes the shot a putt in feet; for any other club the unit
    // becomes yards.
    if (whole(shots.field(col::stickval)) == putter_slot) {
        shots.set_field(col::unit, feet_word(french));
        shots.set_field(col::shot_type, shot_type_caption(3, french));
        shots.set_field(col::shot_type_value, putt_type);
    } else {
        shots.set_field(col::unit, yards_word(french));
    }
}

void store_par(Recordset& shots, const HoleView& view) {
    // The par is written only when a shot is current and its value differs.
    if (on_shot(shots))
        set_if_changed(shots, col::NORMAL, box_value(view.par_text));
}

} // namespace shot_commands
