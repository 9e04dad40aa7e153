#include "desktop/rounds/f_cost.h"
#include "desktop/rounds/f_new_round_func.h"

// The costs button: the round's costs window.
void f_new_round_func::open_costs() {
    show_cost_window();
}
