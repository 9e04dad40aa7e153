#include "desktop/shell/Main_module.h"

#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/teeBook_tools.h"

namespace Main_module {

void open_database() {
    auto& connection = DataEnvironment1().Connection1;
    // SQLite's driver makes an empty file where the database file is missing
    // unless the data source says NoCreat=1: it is asked not to, whatever
    // the data source says (other drivers leave a keyword they do not know).
    if (!connection.is_open())
        connection.open(
            data::Connection::to_odbc_connection_string(DataEnvironment::connection_text) +
            "NoCreat=1;");
}

void load_round_dates() {
    // The keys of rsgames's designed text ("select *  from games order by
    // date"), without fetching the other 170 columns of every round.
    QStringList keys;
    for (const QVariantList& row :
         DataEnvironment1().Connection1.query("select date from games order by date"))
        keys << row.value(0).toString().trimmed();
    round_dates = keys;
    round_count = round_dates.size();
}

void load_club_names() {
    auto& rs = DataEnvironment1().rssticknames;
    QStringList names;
    rs.open();
    try {
        rs.move_first();
        // Another writer (the handheld sync) may leave a name Null: it reads
        // as an empty name.
        for (int i = 0; i < 14; ++i)
            names << rs.field(i).toString();
    } catch (...) {
        teeBook_tools::close_quietly(rs);
        throw;
    }
    rs.close();
    club_names = names;
}

} // namespace Main_module
