/*
 * Opens rssticks if needed and moves to its last row; both begin and end flags set means an empty
 * table and gives false.
 */
#include "desktop/reference/core/club_slots.h"

#include "platform/data/recordset.h"

namespace club_slots {

bool open_bag_row(data::Recordset& rssticks) {
    if (!rssticks.is_open())
        rssticks.open();
    if (rssticks.bof() && rssticks.eof())
        return false;
    rssticks.move_last();
    return true;
}

} // namespace club_slots
