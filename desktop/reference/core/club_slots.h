#pragma once

namespace data {
class Recordset;
}

// The golfer's bag: fourteen club slots, numbered 1 to 14. Slot names are
// the columns of the single sticknames row; averages and shot counts are
// columns of the last sticks row (the only one the program uses).
namespace club_slots {

constexpr int slot_count = 14;
constexpr int putter_slot = 14; // its shots are putts
constexpr int no_slot = 0;      // a shot without a club chosen

constexpr bool is_slot(int slot) {
    return slot >= 1 && slot <= slot_count;
}
// Column of sticknames holding the slot's name.
constexpr int name_column(int slot) {
    return slot - 1;
}
// Column of sticks holding the slot's average distance.
constexpr int average_column(int slot) {
    return slot - 1;
}
// Column of sticks holding the slot's shot count of the last club statistics.
constexpr int shot_count_column(int slot) {
    return 72 + slot;
}
// Row of the work table stat_sticks for the slot.
constexpr int stat_row(int slot) {
    return slot - 1;
}

// Opens rssticks when closed and moves it to the bag's row (the last);
// false when the table holds no row.
bool open_bag_row(data::Recordset& rssticks);

} // namespace club_slots
