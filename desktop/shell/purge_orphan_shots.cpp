/*
 * Purges orphan shots through the data environment's connection and two recordsets. It shows each
 * key the callback receives, then the count returned, then "Fin".
 */
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/orphan_shots.h"
#include "platform/ui/dialogs.h"

namespace Main_module {

void purge_orphan_shots() {
    auto& env = DataEnvironment1();
    const QStringList orphans =
        orphan_shots::purge({env.Connection1, env.rsgames, env.rsStat_rounds},
                            [](const QString& key) { ui::message_box(key); });
    ui::message_box(QString::number(orphans.size()));
    ui::message_box("Fin");
}

} // namespace Main_module
