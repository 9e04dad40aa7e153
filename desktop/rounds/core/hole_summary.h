#pragma once
#include "desktop/rounds/core/shot_rules.h"

#include <array>

// A hole entered shot by shot, counted into the quick-entry counts of the
// hole and the hole's putt block of games2.
namespace hole_summary {

struct HoleSummary {
    bool counted = false; // false: the recordset was not narrowed, or held only
                          // the untouched default shot; nothing was counted
    int shots = 0;
    int missed = 0;
    int sand_trap = 0;
    int distance_zero = 0;
    int fairway = 0;
    std::array<int, 5> penalties{}; // by penval 0..4
    std::array<int, 4> types{};     // by shot_type_value 0..3
    bool isdetailed = false;
    int putt_start = 0;
    std::array<int, 5> putt_after{};
};

// Counts the shots of the narrowed hole, sets fairval 0 on putts that carry
// a fairway code, and writes the hole's putt block into the current row of
// games2 (left pending there, saved with the round). The current shot is the
// same afterwards.
HoleSummary summarise_hole_shots(data::Recordset& shots, data::Recordset& games2,
                                 const shot_rules::HoleView& view);

} // namespace hole_summary
