#pragma once
#include "desktop/rounds/core/shot_rules.h"

// The check of a hole's shots: numbering, the distance chain, units and the
// change of unit on entering and leaving the green.
namespace shot_validation {

struct ShotCheck {
    bool ok = true;
    QString message; // to show with the critical icon when not empty
};

// The refusal of an incomplete shot; shot_number 0 leaves the number out.
QString incomplete_shot_message(bool french, int shot_number = 0);

// Walks the shots of the narrowed hole in shot order and puts them in order.
// Refuses (ok false, message naming the shot) the first shot without club or
// shot type; a failed write also ends the walk with ok false and its message.
// With a recordset not narrowed to the hole of view nothing is touched.
ShotCheck validate_shots(data::Recordset& shots, const shot_rules::HoleView& view);

} // namespace shot_validation
