#include "desktop/reference/f_partners_func.h"

#include "desktop/reference/f_partners.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/child_form_protocol.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "platform/data/data_error.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"

#include <QRandomGenerator>

namespace f_partners_func {
namespace {

f_partners_form* window() {
    return qobject_cast<f_partners_form*>(Main_module::cur_partners);
}

data::Recordset& rspartners() {
    return DataEnvironment1().rspartners;
}

bool french() {
    const f_partners_form* w = window();
    return w ? w->french() : Main_module::lang_fr;
}

void report(const data::DataError& e) {
    ui::message_box(e.description(), ui::Buttons::Ok, ui::Icon::Critical);
}

bool on_row(const data::Recordset& rs) {
    return rs.is_open() && !rs.bof() && !rs.eof();
}

bool blank(const QVariant& name) {
    return name.isNull() || name.toString().trimmed().isEmpty();
}

void close_rsgames() {
    try {
        data::Recordset& rsgames = DataEnvironment1().rsgames;
        if (rsgames.is_open())
            rsgames.close();
    } catch (const data::DataError&) {
    }
}

// Writes every pending change of rspartners; a failure is reported.
bool write_pending() {
    try {
        if (rspartners().is_open())
            rspartners().update_batch();
        return true;
    } catch (const data::DataError& e) {
        report(e);
        return false;
    }
}

} // namespace

void load_partner_form() {
    f_partners_form* w = window();
    if (!w)
        return;
    ui::resize_twips(w, 12000, 4200);
    Main_module::active_form = w;
    teeBook_tools::place_child_form(w);
    ui::resize_twips(w, 12000, 5700);
    try {
        data::Recordset& rs = rspartners();
        if (rs.is_open() && !(rs.bof() && rs.eof()))
            rs.move_first();
    } catch (const data::DataError& e) {
        report(e);
    }
}

bool unload_partner_form() {
    close_rsgames();
    if (!write_pending())
        return false;
    try {
        if (rspartners().is_open())
            rspartners().close();
    } catch (const data::DataError&) {
    }
    teeBook_tools::unlock_main_menu();
    return true;
}

void add_partner() {
    f_partners_form* w = window();
    data::Recordset& rs = rspartners();
    try {
        const int code = int(QRandomGenerator::system()->bounded(9901));
        rs.add_new();
        rs.set_field(pos_code, code);
        rs.update_batch();
        rs.move_last();
    } catch (const data::DataError& e) {
        report(e);
        return;
    }
    if (w && w->pgrid) {
        w->pgrid->set_current_column(w->pgrid->column_of_field(QStringLiteral("NAME")));
        w->pgrid->setFocus();
    }
}

void partner_row_update() {
    data::Recordset& rs = rspartners();
    if (!on_row(rs))
        return;
    if (rs.field(pos_surname).isNull())
        rs.set_field(pos_surname, QString(""));
    if (rs.field(pos_name).isNull())
        rs.set_field(pos_name, QString(""));
    QString last_name = rs.field(pos_name).toString();
    QString first_name = rs.field(pos_surname).toString();
    rs.set_field(pos_code, teeBook_tools::name_key(last_name, first_name));
}

void delete_partner() {
    data::Recordset& rs = rspartners();
    if (!on_row(rs) || rs.current_row_deleted())
        return;
    const bool fr = french();
    QString title = fr ? QStringLiteral("Supprimer ") : QStringLiteral("Remove ");
    for (int position : {pos_name, pos_surname})
        if (!rs.field(position).isNull())
            title += QStringLiteral(" ") + rs.field(position).toString();
    const QString question =
        fr ? QStringLiteral("Attention : Toutes les données relatives à cette personne seront "
                            "supprimées. Voulez-vous continuer ? ")
           : QStringLiteral("All data relative to this contact will be removed. Do you want to "
                            "continue?");
    if (ui::message_box(question, ui::Buttons::YesNo, ui::Icon::None, title) != ui::Answer::Yes)
        return;
    try {
        rs.delete_row();
        rs.update();
    } catch (const data::DataError& e) {
        report(e);
    }
}

void close_partner_form() {
    f_partners_form* w = window();
    data::Recordset& rs = rspartners();
    bool complete = true;
    try {
        if (rs.is_open() && !(rs.bof() && rs.eof())) {
            rs.move_first();
            while (!rs.eof() && complete) {
                if (!rs.current_row_deleted() &&
                    (blank(rs.field(pos_name)) || blank(rs.field(pos_surname)))) {
                    ui::message_box(
                        french()
                            ? QStringLiteral("Le nom et le prénom sont des champs "
                                             "obligatoires pour chaque partenaire.")
                            : QStringLiteral(
                                  "First and last names are required fields for each partner."),
                        ui::Buttons::Ok, ui::Icon::Critical);
                    complete = false;
                }
                rs.move_next();
            }
        }
    } catch (const data::DataError&) {
        // a failed walk goes on to the closing step with the flag as it stands
    }
    if (!write_pending())
        complete = false; // the edits stay pending and the window open
    if (!complete || !w)
        return;
    close_rsgames();
    teeBook_tools::unlock_main_menu();
    w->unload();
}

} // namespace f_partners_func
