#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/data/transaction.h"
#include "platform/ui/dialogs.h"

namespace Main_module {

// The walk finds the orphan keys; the shots go afterwards, all in one
// transaction, so that a failure leaves every shot where it was and no lock
// is held while a key is shown.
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
        if (!(shots.bof() && shots.eof())) {
            for (shots.move_first(); !shots.eof(); shots.move_next()) {
                const QString key = shots.field(0).toString();
                if (!no_round) {
                    games.move_first();
                    games.find("date = " + data::quote_literal(key));
                    if (!games.eof())
                        continue;
                }
                // The shots come in key order: each key once.
                if (orphans.isEmpty() || orphans.last() != key) {
                    orphans << key;
                    ui::message_box(key);
                }
            }
        }
        data::Transaction transaction(env.Connection1);
        for (const QString& key : orphans)
            env.Connection1.execute("delete from stat_rounds where date=?", {key});
        transaction.commit();
    } catch (...) {
        for (auto* rs : {&games, &shots})
            if (rs->is_open())
                rs->close();
        throw;
    }
    ui::message_box(QString::number(orphans.size()));
    games.close();
    shots.close();
    ui::message_box("Fin");
}

} // namespace Main_module
