#pragma once

// The procedures of the partners window, shared by its French and English
// twins; they reach the window through Main_module::cur_partners.
namespace f_partners_func {

void load_partner_form();
// Returns false when writing the pending changes failed (reported); the
// window then stays open.
bool unload_partner_form();
void add_partner();
void delete_partner();
void close_partner_form();
void partner_row_update();

// Positions of the partners columns the procedures address.
constexpr int pos_name = 0;    // NAME
constexpr int pos_surname = 1; // SURNAME
constexpr int pos_code = 6;    // code

} // namespace f_partners_func
