#pragma once

// The procedures of the partners window, shared by its French and English
// twins; they reach the window through Main_module::cur_partners.
namespace f_partners_func {

void load_partner_form();
// Every unload, once the pending changes are settled: rsgames and
// rspartners closed, the main window's menus enabled again.
void unload_partner_form();
void add_partner();
void delete_partner();
// OK and closeForm: the names check, the pending changes stored, and the
// window unloaded when every partner has both names.
void close_partner_form();
void partner_row_update();

// Writes every pending change of rspartners. When the write fails, the
// window says so and asks whether to discard the changes (nothing stored is
// lost) or keep them for another try. True unless the golfer kept changes
// that could not be written.
bool store_or_discard_changes();

} // namespace f_partners_func
