#include "desktop/reference/core/partner_list.h"

#include "platform/data/connection.h"
#include "platform/text/number_text.h"

QString partner_list_entry(int code) {
    return text::signed_number_text(code) + QStringLiteral("-");
}

// Prefixing the list with "-" puts every entry, the first included, after a
// "-", so one search finds only whole entries.
int partner_list_position(const QString& list, int code) {
    const int found =
        (QStringLiteral("-") + list).indexOf(QStringLiteral("-") + partner_list_entry(code));
    return found < 0 ? 0 : found + 1;
}

int partner_list_position(const QString& list, const QString& code_text) {
    bool ok = false;
    const int code = code_text.trimmed().toInt(&ok);
    return ok ? partner_list_position(list, code) : 0;
}

// The same whole-entry match in plain LIKE, which every server has: the entry
// first in the list, or after another entry's "-".
QString partner_list_condition(const QString& column, int code) {
    const QString entry = partner_list_entry(code);
    return QStringLiteral("(%1 LIKE %2 OR %1 LIKE %3)")
        .arg(column, data::quote_literal(entry + "%"), data::quote_literal("%-" + entry + "%"));
}
