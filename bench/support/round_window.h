#pragma once
// The round list and the round-entry window as the golfer reaches a stored
// round: the list shown, the round selected, Open. For the benchmarks of the
// round windows (they link the program's windows).
#include "desktop/rounds/f_games.h"
#include "desktop/rounds/f_games_func.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"

#include <QListWidget>
#include <stdexcept>

namespace bench {

// A new run of the program on TeeSync: Connection1 open, the round keys read.
inline void start_program_session() {
    reset_DataEnvironment1();
    Main_module::reset_globals();
    DataEnvironment1().Connection1.open();
    Main_module::load_round_dates();
}

// Selects the round of key in the round list.
inline void select_in_round_list(RoundListForm& list, const QString& key) {
    for (int i = 0; i < list.List1->count(); ++i)
        if (list.List1->item(i)->data(round_key_role).toString() == key)
            list.List1->setCurrentRow(i);
}

// Shows the English round list and opens the round of key in the English
// round-entry window; Main_module's round keys must hold the rounds.
inline RoundEntryForm& open_from_round_list(const QString& key) {
    Main_module::lang_fr = false;
    show_round_list();
    RoundListForm* list = current_round_list();
    if (!list)
        throw std::runtime_error("the round list did not open");
    select_in_round_list(*list, key);
    f_games_func::round_list_command(0);
    return f_new_round_en();
}

} // namespace bench
