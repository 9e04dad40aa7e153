#include "desktop/reference/core/partner_saving.h"

#include "desktop/reference/core/partner_codes.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "platform/data/recordset.h"

#include <QSet>
#include <optional>

namespace partner_saving {
namespace {

// The codes of the partners other than the current row.
QSet<int> codes_of_others(const data::Recordset& rs) {
    QSet<int> codes;
    const int current = rs.absolute_position();
    for (int i = 0; i < rs.visible_count(); ++i) {
        const QVariant code = rs.value_at(i, pos_code);
        if (i != current && !code.isNull())
            codes.insert(code.toInt());
    }
    return codes;
}

// Gives the current row the code wanted, or the next one no other partner
// holds; current is the code the row holds now (none for a new row).
void set_unique_code(data::Recordset& rs, int wanted, std::optional<int> current) {
    rs.set_field(pos_code, partner_codes::unique_code(wanted, current, codes_of_others(rs)));
}

} // namespace

void start_partner(data::Recordset& partners, int drawn_code) {
    partners.add_new();
    set_unique_code(partners, drawn_code, std::nullopt);
}

void recode_partner(data::Recordset& partners) {
    if (partners.field(pos_surname).isNull())
        partners.set_field(pos_surname, QString(""));
    if (partners.field(pos_name).isNull())
        partners.set_field(pos_name, QString(""));
    QString last_name = partners.field(pos_name).toString();
    QString first_name = partners.field(pos_surname).toString();
    const QVariant current = partners.field(pos_code);
    set_unique_code(partners, teeBook_tools::name_key(last_name, first_name),
                    current.isNull() ? std::nullopt : std::optional(current.toInt()));
}

void remove_partner(data::Recordset& partners) {
    partners.delete_row();
    partners.update();
}

void store_changes(data::Recordset& partners) {
    // A batch update writes all its rows in one transaction of its own.
    if (partners.is_open())
        partners.update_batch();
}

void discard_changes(data::Recordset& partners) {
    partners.cancel_batch();
}

} // namespace partner_saving
