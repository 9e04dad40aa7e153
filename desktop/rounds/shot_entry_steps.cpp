#include "desktop/rounds/f_new_round_func.h"

// The shot grid's steps in the window's lifecycle, as they stand while the
// detailed-entry tab has no behaviour of its own: there is no shot to check,
// summarise or store, and the quick-entry tab stays selected.
namespace f_new_round_func {

bool validate_shots() {
    return true;
}

void summarise_hole_shots() {}

void commit_shots(int, bool&) {}

void switch_entry_tab() {}

void load_shot_grid() {}

} // namespace f_new_round_func
