#pragma once
#include "desktop/rounds/Round_functions.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/rounds/f_new_round_func.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/system/clock.h"

#include <QDateTime>
#include <optional>

namespace testsupport {

// A round-window test's session: Connection1 open on the test database and
// the clock fixed at 2024-06-15 10:00.
inline void start_round_session() {
    reset_DataEnvironment1();
    DataEnvironment1().Connection1.open();
    clock_seam::set_fixed(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
}

// Ends it: whichever twin of the round-entry window is still loaded is
// unloaded, the clock runs again and the data environment is reset.
inline void end_round_session() {
    for (RoundEntryForm* w : {&f_new_round(), &f_new_round_en()})
        if (w->is_loaded())
            w->unload();
    clock_seam::set_fixed(std::nullopt);
    reset_DataEnvironment1();
}

// Opens a stored round in the English round-entry window as the round list
// does: the recordsets on the round and its course, the window loaded, the
// round shown (not yet made visible).
inline RoundEntryForm& open_stored_round(const QString& key) {
    DataEnvironment& de = DataEnvironment1();
    for (data::Recordset* rs :
         {&de.rsgames, &de.rsgames2, &de.rscost, &de.rsqix_fields, &de.rsfield_info})
        rs->open();
    for (data::Recordset* rs : {&de.rsgames, &de.rsgames2}) {
        rs->move_first();
        rs->find("Date ='" + key + "'");
    }
    Main_module::lang_fr = false;
    RoundEntryForm& w = f_new_round_en();
    Round_functions::cur_round = &w;
    w.date_value = key;
    w.load();
    f_new_round_func::open_round();
    Round_functions::load_round_header();
    return w;
}

} // namespace testsupport
