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

#include <memory>

namespace f_games_func {
namespace {

using course_tables::text_of;
using Main_module::lang_fr;

using Main_module::in_language;

using teeBook_tools::close_quietly;

// An item of the list: its line and round key (the data of round_key_role)
// read from the lines of the whole list, which the items share. An item holds
// no text of its own, so that a list of thousands of rounds frees few blocks
// when it closes.
class RoundItem : public QListWidgetItem {
public:
    RoundItem(std::shared_ptr<const stored_round::RoundLines> lines, qsizetype index)
        : lines_(std::move(lines)), index_(index) {}
    QVariant data(int role) const override {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return lines_->text(index_).toString();
        if (role == round_key_role)
            return lines_->key(index_).toString();
        return QListWidgetItem::data(role);
    }

private:
    std::shared_ptr<const stored_round::RoundLines> lines_;
    qsizetype index_;
};

// One item per stored round, oldest first; the first selected.
void fill_round_list(RoundListForm& list, std::shared_ptr<const stored_round::RoundLines> lines) {
    list.List1->clear();
    for (qsizetype i = 0; i < lines->size(); ++i)
        list.List1->addItem(new RoundItem(lines, i));
    if (list.List1->count() > 0)
        list.List1->setCurrentRow(0);
}

// The rows of one round in games, games2 or cost: what the round-entry
// window works on, read without the other rounds' rows.
QString round_rows_query(const char* table, const QString& key) {
    return QStringLiteral("select * from %1 where date = %2")
        .arg(QLatin1String(table), data::quote_literal(key));
}

// rsgames (open or closed) opened again on the row of the round of key only.
void open_games_on_round(const QString& key) {
    data::Recordset& games = DataEnvironment1().rsgames;
    if (games.is_open())
        games.close();
    games.set_command_text(round_rows_query("games", key));
    games.open();
}

// rsgames closed (when open) and given back its designed text, which later
// users open it with.
void close_games() {
    data::Recordset& games = DataEnvironment1().rsgames;
    close_quietly(games);
    if (!games.is_open())
        games.set_command_text(DataEnvironment::designed_text(games.name()));
}

// Open: the selected round in the round-entry window of the language, which
// closes this list while it loads; the round's date cannot be changed.
void open_selected_round() {
    const QString key = selected_key();
    if (key.isEmpty())
        return;
    position_round_rows(key);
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

void position_round_rows(const QString& key) {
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
        open_games_on_round(key);
        round_saving::position_on_key(de.rsgames, key);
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
        // The lines read only what they show; rsgames holds the row of the
        // round selected, and Open opens it again on the round opened.
        auto lines = std::make_shared<const stored_round::RoundLines>(
            stored_round::read_round_lines(de.Connection1, true));
        if (lines->empty()) {
            ui::message_box(
                in_language("Il n'y a pas de ronde enregistrée", "There is no round registered"),
                ui::Buttons::Ok, ui::Icon::Information);
            list->unload();
            return;
        }
        open_games_on_round(lines->key(0).toString());
        de.rsfield_info.open();
        fill_round_list(*list, std::move(lines));
    } catch (...) {
        // The window is unloaded by its load: nothing stays open behind it.
        close_games();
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
    const RoundEntryForm* round = current_round_form();
    if (!round || !round->is_loaded())
        release_round_lines();
}

void release_round_lines() {
    RoundListForm* list = current_round_list();
    if (list && !list->is_loaded())
        list->List1->clear();
}

void close_round_list() {
    RoundListForm* list = current_round_list();
    if (!list || !list->is_loaded())
        return;
    close_games();
    close_quietly(DataEnvironment1().rsfield_info);
    list->unload();
}

} // namespace f_games_func
