/*
 * Starts a new round, refusing when the course recordset holds no row.
 */
#include "desktop/rounds/new_round.h"

#include "desktop/rounds/Round_functions.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/ui/dialogs.h"

namespace teeBook_tools {

void new_round() {
    DataEnvironment& de = DataEnvironment1();
    de.rsqix_fields.open();
    // A recordset that is at BOF or EOF right after opening holds no course.
    if (de.rsqix_fields.bof() || de.rsqix_fields.eof()) {
        if (Main_module::lang_fr)
            ui::message_box(QStringLiteral("Teebook n'a trouvé aucun terrain. Pour créer une ronde "
                                           "il faut definir au moin un terrain"),
                            ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Teebook"));
        else
            ui::message_box(QStringLiteral("Teebook could not find any course. To create a round, "
                                           "you need to define at least one course."));
        // rsqix_fields is closed on both paths. rsgames and rsfield_info stay open for the round
        // entry.
        de.rsqix_fields.close();
        return;
    }
    de.rsqix_fields.close();
    de.rsgames.open();
    de.rsfield_info.open();
    Round_functions::start_round_entry();
}

} // namespace teeBook_tools
