#include "desktop/rounds/f_games_func.h"

#include "desktop/reference/core/course_tables.h"
#include "desktop/rounds/Round_functions.h"
#include "desktop/rounds/core/round_columns.h"
#include "desktop/rounds/core/round_key.h"
#include "desktop/rounds/core/round_removal.h"
#include "desktop/rounds/core/shot_rules.h"
#include "desktop/rounds/core/stored_round.h"
#include "desktop/rounds/f_games.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/rounds/f_new_round_func.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/child_form_protocol.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "platform/ui/dialogs.h"

#include <QListWidget>
#include <QPushButton>

namespace f_games_func {
namespace {

using course_tables::text_of;
using Main_module::lang_fr;

using Main_module::in_language;

using teeBook_tools::close_quietly;

// One item per row of rsgames, in its order, each with its round key
// beside it; the first selected.
void fill_round_list(RoundListForm& list) {
    data::Recordset& games = DataEnvironment1().rsgames;
    list.List1->clear();
    games.move_first();
    while (!games.eof()) {
        const QString key = text_of(games.field(round_columns::games_date)).trimmed();
        auto* item = new QListWidgetItem(
            round_key::round_item_text(key, text_of(games.field(round_columns::games_course_name)),
                                       stored_round::round_not_completed(games)));
        item->setData(round_key_role, key);
        list.List1->addItem(item);
        games.move_next();
    }
    if (list.List1->count() > 0)
        list.List1->setCurrentRow(0);
}

// The rows of one round in games2 or cost: what the round-entry window
// works on, read without the other rounds' rows.
QString round_rows_query(const char* table, const QString& key) {
    return QStringLiteral("select * from %1 where date = %2")
        .arg(QLatin1String(table), data::quote_literal(key));
}

// Open: the selected round in the round-entry window of the language, which
// closes this list while it loads; the round's date cannot be changed.
void open_selected_round() {
    const QString key = selected_key();
    if (key.isEmpty())
        return;
    // The list holds one item per row of rsgames, in its order.
    position_round_rows(key, current_round_list()->List1->currentRow());
    RoundEntryForm& round = lang_fr ? f_new_round() : f_new_round_en();
    Round_functions::cur_round = &round;
    round.load();
    round.date_value = key;
    f_new_round_func::open_round();
    Round_functions::load_round_header();
    round.b_getdat->setEnabled(false);
    ui::show_modal(&round);
}

void remove_selected_round(RoundListForm& list) {
    QListWidgetItem* item = list.List1->currentItem();
    if (list.List1->count() == 0 || !item)
        return;
    const QString key = item->data(round_key_role).toString();
    if (ui::message_box(
            in_language("Attention : Toutes les données de cette ronde incluant les "
                        "statistiques des bâtons et coups roulés seront supprimées. "
                        "Voulez-vous continuer ?",
                        "Attention: All data relative to this round will be removed, "
                        "included associated statistics on clubs and putts. Do you wish "
                        "to continue?"),
            ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    auto& de = DataEnvironment1();
    round_removal::remove_round(de.Connection1, key);
    // The shot and cost recordsets keep the whole-table texts that later
    // users open them with.
    for (auto [rs, text] :
         {std::pair{&de.rsStat_rounds, "select * from Stat_rounds order by date,hole"},
          std::pair{&de.rscost, "select * from cost order by date"}})
        if (!rs->is_open())
            rs->set_command_text(QString::fromLatin1(text));
    delete list.List1->takeItem(list.List1->row(item));
    if (list.List1->count() > 0)
        list.List1->setCurrentRow(0);
    ui::message_box(in_language("Ronde supprimée", "Round removed"), ui::Buttons::Ok,
                    ui::Icon::Information);
}

} // namespace

QString selected_key() {
    RoundListForm* list = current_round_list();
    QListWidgetItem* item = list ? list->List1->currentItem() : nullptr;
    return item ? item->data(round_key_role).toString() : QString();
}

void position_round_rows(const QString& key, int games_row) {
    auto& de = DataEnvironment1();
    try {
        de.rsgames2.set_command_text(round_rows_query("games2", key));
        de.rscost.set_command_text(round_rows_query("cost", key));
        de.rsgames2.open();
        de.rscost.open();
        // Without its games2 row the round gets a new one, stored by its next
        // save, so that its header and holes can be shown and saved.
        if (round_saving::start_missing_rows(Round_functions::round_rows(), key).games2)
            ui::message_box(QStringLiteral("Error : games2 record not found"));
        round_saving::position_on_key(de.rsgames, key, games_row);
        const QString code = text_of(de.rsgames.field(round_columns::games_codef)).trimmed();
        de.rsqix_fields.open();
        course_tables::position_on_code(de.rsqix_fields, QStringLiteral("CODE"), code);
        // The hole query of the round's hole 1: the shot recordset is narrowed
        // on the hole the window opens on, so OK and Cancel check its shots.
        de.rsStat_rounds.set_command_text(shot_rules::hole_query(key, 1));
        de.rsStat_rounds.open();
    } catch (...) {
        for (data::Recordset* rs : {&de.rsgames2, &de.rscost})
            if (rs->is_open())
                rs->cancel_update();
        for (data::Recordset* rs : {&de.rsgames2, &de.rsqix_fields, &de.rscost, &de.rsStat_rounds})
            close_quietly(*rs);
        throw;
    }
}

void load_round_list() {
    RoundListForm* list = current_round_list();
    if (!list)
        return;
    Main_module::active_form = list;
    teeBook_tools::place_child_form(list);
    auto& de = DataEnvironment1();
    try {
        de.rsgames.open();
        de.rsfield_info.open();
        if (de.rsgames.bof() && de.rsgames.eof()) {
            ui::message_box(
                in_language("Il n'y a pas de ronde enregistrée", "There is no round registered"),
                ui::Buttons::Ok, ui::Icon::Information);
            close_quietly(de.rsgames);
            close_quietly(de.rsfield_info);
            list->unload();
            return;
        }
        fill_round_list(*list);
    } catch (...) {
        // The window is unloaded by its load: nothing stays open behind it.
        close_quietly(de.rsgames);
        close_quietly(de.rsfield_info);
        throw;
    }
}

void round_list_command(int index) {
    RoundListForm* list = current_round_list();
    if (!list)
        return;
    switch (index) {
    case 0:
        open_selected_round();
        break;
    case 1:
        Round_functions::start_round_entry();
        break;
    case 2:
        teeBook_tools::unlock_main_menu();
        close_round_list();
        break;
    case 3:
        remove_selected_round(*list);
        break;
    default:
        break;
    }
}

void unload_round_list() {
    teeBook_tools::unlock_main_menu();
}

void close_round_list() {
    RoundListForm* list = current_round_list();
    if (!list || !list->is_loaded())
        return;
    auto& de = DataEnvironment1();
    close_quietly(de.rsgames);
    close_quietly(de.rsfield_info);
    list->unload();
}

} // namespace f_games_func
