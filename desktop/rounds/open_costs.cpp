#include "desktop/rounds/f_new_round_func.h"

// The costs button. The costs window fills this in.
void f_new_round_func::open_costs() {}
