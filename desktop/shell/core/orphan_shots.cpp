#include "desktop/shell/core/orphan_shots.h"

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"

namespace orphan_shots {
namespace {

// The orphan keys of the shots, in key order, each once.
QStringList find_orphans(data::Recordset& games, data::Recordset& shots,
                         const std::function<void(const QString&)>& found) {
    QStringList orphans;
    if (shots.bof() && shots.eof())
        return orphans;
    const bool no_round = games.bof() && games.eof();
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
            found(key);
        }
    }
    return orphans;
}

} // namespace

// The walk finds the orphan keys; the shots go afterwards, all in one
// transaction, so that a failure leaves every shot where it was and no lock
// is held while a key is shown.
QStringList purge(const PurgeRows& rows, const std::function<void(const QString&)>& found) {
    QStringList orphans;
    rows.games.open();
    try {
        rows.shots.set_command_text("select * from Stat_rounds order by date,hole");
        rows.shots.open();
        rows.shots.requery();
        orphans = find_orphans(rows.games, rows.shots, found);
        data::Transaction transaction(rows.connection);
        for (const QString& key : orphans)
            rows.connection.execute("delete from stat_rounds where date=?", {key});
        transaction.commit();
    } catch (...) {
        for (data::Recordset* rs : {&rows.games, &rows.shots})
            if (rs->is_open())
                rs->close();
        throw;
    }
    rows.games.close();
    rows.shots.close();
    return orphans;
}

} // namespace orphan_shots
