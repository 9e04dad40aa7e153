#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/Main_module.h"
#include "platform/ui/dialogs.h"

namespace Main_module {

void purge_orphan_shots() {
    auto& env = DataEnvironment1();
    auto& games = env.rsgames;
    auto& shots = env.rsStat_rounds;
    QStringList orphans; // grows as needed
    games.open();
    try {
        shots.set_command_text("select * from Stat_rounds order by date,hole");
        shots.open();
        shots.requery();
        const bool no_round = games.bof() && games.eof();
        QString last_key = "xx";
        if (!(shots.bof() && shots.eof())) {
            for (shots.move_first(); !shots.eof(); shots.move_next()) {
                const QString key = shots.field(0).toString();
                bool found = false;
                if (!no_round) {
                    games.move_first();
                    games.find("date = " + data::quote_literal(key));
                    found = !games.eof();
                }
                if (!found) {
                    if (key != last_key) {
                        last_key = key;
                        orphans << key;
                        ui::message_box(key);
                    }
                    shots.delete_row();
                }
            }
        }
        shots.update_batch();
        ui::message_box(QString::number(orphans.size()));
    } catch (...) {
        for (auto* rs : {&games, &shots})
            if (rs->is_open())
                rs->close();
        throw;
    }
    games.close();
    shots.close();
    // The rows went with the walk; this removes any that stayed behind.
    for (const QString& key : orphans)
        env.Connection1.execute("delete from stat_rounds where date=?", {key});
    ui::message_box("Fin");
}

} // namespace Main_module
