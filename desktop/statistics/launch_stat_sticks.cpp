#include "desktop/statistics/f_date_range_func.h"

// Command1: the club statistics with their report.
void f_date_range_func::launch_stat_sticks() {}
