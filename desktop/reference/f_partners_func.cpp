/*
 * Runs the partners window's procedures on DataEnvironment1().rspartners and reaches the window
 * through current_partners_form, which may be null. store_pending_changes is where pending edits
 * get written. It reconnects for write when there is something to write, stores through
 * partner_saving, and on a DataError asks the golfer to discard (Yes) or keep (No, the default).
 * Add, close and the unload query all go through it. close_partner_form also checks that every row
 * not deleted has both names before unloading. The language follows the window's own flag.
 */
#include "desktop/reference/f_partners_func.h"

#include "desktop/reference/core/partner_saving.h"
#include "desktop/reference/f_partners.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/child_form_protocol.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/core/language.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "platform/data/data_error.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"

#include <QRandomGenerator>

namespace f_partners_func {
namespace {

using namespace partner_saving;

data::Recordset& rspartners() {
    return DataEnvironment1().rspartners;
}

bool french() {
    const PartnersForm* w = current_partners_form();
    // With no current partners window, the global language flag is used.
    return w ? w->french() : Main_module::lang_fr;
}

bool on_row(const data::Recordset& rs) {
    // True only on an open recordset positioned on a real row, neither before the first nor past
    // the last.
    return rs.is_open() && !rs.bof() && !rs.eof();
}

bool blank(const QVariant& name) {
    // Null, empty and whitespace-only values all count as blank, so a name of "  " fails the names
    // check.
    return name.isNull() || name.toString().trimmed().isEmpty();
}

using teeBook_tools::close_quietly;

// What became of the pending changes of rspartners.
enum class Pending {
    Stored,    // written (or there were none)
    Discarded, // the write failed and the golfer chose to drop them
    Kept,      // the write failed and the golfer keeps them for a retry
};

Pending store_pending_changes() {
    data::Recordset& rs = rspartners();
    try {
        // A reconnect happens only when there is something to write: pending changes or a row in
        // edit mode. store_changes is called either way.
        if (rs.is_open() && (rs.has_pending_changes() || rs.edit_mode() != data::EditMode::None))
            DataEnvironment1().connect_again_if_lost(data::Access::Write);
        partner_saving::store_changes(rs);
        return Pending::Stored;
    } catch (const data::DataError& e) {
        const QString question =
            language::pick(french(),
                           "Les modifications des partenaires n'ont pas pu être enregistrées :",
                           "The changes to the partners could not be stored:") +
            "\n" + data_failure::message(e, french(), partners_terms()) + "\n\n" +
            language::pick(french(),
                           "Voulez-vous abandonner ces modifications ? Oui les abandonne (rien "
                           "d'autre n'est perdu) ; Non les garde pour réessayer.",
                           "Do you want to discard these changes? Yes discards them (nothing "
                           "else is lost); No keeps them so that you can try again.");
        // Enter keeps the changes: a stray key loses nothing.
        if (ui::message_box(question, ui::Buttons::YesNo, ui::Icon::Critical, {}, nullptr,
                            ui::Answer::No) != ui::Answer::Yes)
            return Pending::Kept;
        // Reached only on Yes. The pending changes are dropped, and the caller sees Discarded.
        partner_saving::discard_changes(rs);
        return Pending::Discarded;
    }
}

} // namespace

bool store_or_discard_changes() {
    // Stored and Discarded both count as settled. Kept returns false, which cancels the unload in
    // Form_QueryUnload.
    return store_pending_changes() != Pending::Kept;
}

void load_partner_form() {
    PartnersForm* w = current_partners_form();
    if (!w)
        return;
    // The window is placed while 4200 twips high and then given its full 5700. active_form is set
    // first, and it is what the OK button's save and close act on.
    ui::resize_twips(w, 12000, 4200);
    Main_module::active_form = w;
    teeBook_tools::place_child_form(w);
    ui::resize_twips(w, 12000, 5700);
    data::Recordset& rs = rspartners();
    // An empty recordset is both bof and eof, so move_first is skipped.
    if (rs.is_open() && !(rs.bof() && rs.eof()))
        rs.move_first();
}

void unload_partner_form() {
    // Both recordsets are closed on every unload, whatever path led to it.
    close_quietly(DataEnvironment1().rsgames);
    close_quietly(rspartners());
    teeBook_tools::unlock_main_menu();
}

void add_partner() {
    data::Recordset& rs = rspartners();
    // bounded(9901) yields a code from 0 to 9900 inclusive, passed to start_partner for the new
    // row.
    const int code = int(QRandomGenerator::system()->bounded(9901));
    partner_saving::start_partner(rs, code);
    // The new row is stored at once, with the changes pending before it.
    if (store_pending_changes() == Pending::Discarded)
        return;
    // Only a discard stops here. After a store, or a failed write that was kept, the cursor goes
    // to the last row and the grid's NAME column takes focus.
    rs.move_last();
    if (PartnersForm* w = current_partners_form()) {
        w->pgrid->set_current_column(w->pgrid->column_of_field(QStringLiteral("NAME")));
        w->pgrid->setFocus();
    }
}

void partner_row_update() {
    data::Recordset& rs = rspartners();
    // BeforeUpdate can arrive with no current row, and then nothing is recoded.
    if (!on_row(rs))
        return;
    partner_saving::recode_partner(rs);
}

void delete_partner() {
    data::Recordset& rs = rspartners();
    // There is nothing to remove off a row or on a row already deleted.
    if (!on_row(rs) || rs.current_row_deleted())
        return;
    const bool fr = french();
    QString title = language::pick(fr, "Supprimer ", "Remove ");
    // With name A and surname B the title becomes "Remove  A B": the caption already ends in a
    // space, and each part adds one more. A null part is left out.
    for (int position : {pos_name, pos_surname})
        if (!rs.field(position).isNull())
            title += QStringLiteral(" ") + rs.field(position).toString();
    const QString question = language::pick(
        fr,
        "Attention : Toutes les données relatives à cette personne seront supprimées. "
        "Voulez-vous continuer ? ",
        "All data relative to this contact will be removed. Do you want to continue?");
    // Only Yes removes the row. No leaves it as it was.
    if (ui::message_box(question, ui::Buttons::YesNo, ui::Icon::None, title) != ui::Answer::Yes)
        return;
    partner_saving::remove_partner(rs);
}

void close_partner_form() {
    PartnersForm* w = current_partners_form();
    data::Recordset& rs = rspartners();
    // complete turns false at the first row lacking a name or surname. The loop stops after moving
    // past that row, so the message shows once.
    bool complete = true;
    try {
        if (rs.is_open() && !(rs.bof() && rs.eof())) {
            rs.move_first();
            while (!rs.eof() && complete) {
                // Deleted rows are skipped, so a removed partner with blank names does not block
                // closing.
                if (!rs.current_row_deleted() &&
                    (blank(rs.field(pos_name)) || blank(rs.field(pos_surname)))) {
                    ui::message_box(language::pick(french(),
                                                   "Le nom et le prénom sont des champs "
                                                   "obligatoires pour chaque partenaire.",
                                                   "First and last names are required fields "
                                                   "for each partner."),
                                    ui::Buttons::Ok, ui::Icon::Critical);
                    complete = false;
                }
                rs.move_next();
            }
        }
    } catch (const data::DataError&) {
        // a failed walk goes on to the closing step with the flag as it stands
    }
    // The changes are stored even when a name is missing. Only a successful store with a missing
    // name keeps the window open, while a discard lets it close regardless.
    switch (store_pending_changes()) {
    case Pending::Kept:
        return; // the edits stay pending and the window open
    case Pending::Discarded:
        break; // nothing left to store: the golfer leaves without it
    case Pending::Stored:
        if (!complete)
            return;
        break;
    }
    // Without a window the store has still run, but nothing is closed or unlocked.
    if (!w)
        return;
    close_quietly(DataEnvironment1().rsgames);
    teeBook_tools::unlock_main_menu();
    // unload() runs Form_QueryUnload and Form_Unload, so unload_partner_form closes rsgames again
    // and closes rspartners.
    w->unload();
}

} // namespace f_partners_func
