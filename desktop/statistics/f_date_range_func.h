#pragma once
#include "desktop/statistics/core/statistic_filter.h"

// The procedures of the statistics selection window, shared by its French
// and English twins; they reach the window through Main_module::cur_date_range.
namespace f_date_range_func {

// Load: empties r_cost, records and places the window, fills the partner,
// course, weather and round lists and the round count. With no round it says
// so and closes the window again (it is then not loaded).
void load_stats_form();
// Every unload: the main window's menus enabled again.
void unload_stats_form();
// Cancel: menus enabled, the window closed.
void stats_cancel();
// closeForm: the window unloaded, menus enabled.
void close_stats_form();

// The launch buttons: each builds the filter of the choices and runs its
// statistic (Command1 clubs, Command2 rounds, Command3 costs, OKButton putts).
// A statistic that fails is reported here and the window stays open.
void launch_stat_sticks();
void launch_stat_rounds();
void launch_stat_cost();
void launch_stat_putts();

// The choices of the window in use (the course code looked up by its item's
// position in rsqix_fields), and the filter they make for a statistic.
statistic_filter::Choices read_choices();
statistic_filter::Filter read_filter(statistic_filter::Use use);

} // namespace f_date_range_func
