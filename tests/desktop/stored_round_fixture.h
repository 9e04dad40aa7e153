#pragma once
#include "desktop/rounds/Round_functions.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/rounds/f_new_round_func.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"

namespace testsupport {

// Opens a stored round in the English round-entry window as the round list
// does: the recordsets on the round and its course, the window loaded, the
// round shown (not yet made visible).
inline f_new_round_form& open_stored_round(const QString& key) {
    DataEnvironment& de = DataEnvironment1();
    for (data::Recordset* rs :
         {&de.rsgames, &de.rsgames2, &de.rscost, &de.rsqix_fields, &de.rsfield_info})
        rs->open();
    for (data::Recordset* rs : {&de.rsgames, &de.rsgames2}) {
        rs->move_first();
        rs->find("Date ='" + key + "'");
    }
    Main_module::lang_fr = false;
    f_new_round_form& w = f_new_round_en();
    Round_functions::cur_round = &w;
    w.date_value = key;
    w.load();
    f_new_round_func::open_round();
    Round_functions::load_round_header();
    return w;
}

} // namespace testsupport
