/*
 * Builds one round's list line from the key's formatted stamp, both separators, the upper-cased
 * course name and, when marked, a trailing "**".
 */
#include "desktop/rounds/core/round_list_item.h"

#include "desktop/shell/core/teeBook_tools.h"

namespace round_list_item {

QString item_text(const QString& key, const QString& course_name, bool not_completed_mark) {
    QString text = teeBook_tools::format_stamp(key);
    text += QStringLiteral(" | ");
    text += QStringLiteral(" - ");
    text += course_name.toUpper();
    if (not_completed_mark)
        text += QStringLiteral("**");
    return text;
}

} // namespace round_list_item
