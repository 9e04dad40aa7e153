/*
 * Copies the bag's fourteen names and averages into the sticknames and sticks rows, with slot n
 * going to column n-1 of each. It then stores both rows under one transaction.
 * drop_pending_changes cancels pending edits on whichever of the two recordsets is open.
 */
#include "desktop/reference/core/club_saving.h"

#include "desktop/reference/core/club_slots.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"

namespace club_saving {

void store_bag(const BagRows& rows, const Bag& bag) {
    for (int slot = 1; slot <= club_slots::slot_count; ++slot) {
        rows.sticks.set_field(club_slots::average_column(slot), bag.averages[size_t(slot - 1)]);
        rows.sticknames.set_field(club_slots::name_column(slot), bag.names[size_t(slot - 1)]);
    }
    // The transaction begins only after every field is set, so the two updates run together inside
    // it.
    data::Transaction transaction(rows.connection);
    rows.sticks.update();
    rows.sticknames.update();
    transaction.commit();
}

void drop_pending_changes(const BagRows& rows) {
    for (data::Recordset* rs : {&rows.sticks, &rows.sticknames})
        if (rs->is_open())
            rs->cancel_update();
}

} // namespace club_saving
