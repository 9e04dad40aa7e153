/*
 * Turns the statistics window's choices into a Filter: the key range, the SQL fragments on games2
 * and the captions. For Putts the fragments stand alone, with a true condition when nothing is
 * chosen. The other uses prefix " AND " and leave a blank. Only RoundsAndCosts fills condIdx,
 * partnerId and courseCode, the forms RoundFilter takes.
 */
#include "desktop/statistics/core/statistic_filter.h"

#include "desktop/reference/core/partner_list.h"
#include "desktop/rounds/core/round_key.h"
#include "desktop/shell/core/language.h"
#include "platform/data/connection.h"
#include "platform/text/number_text.h"

namespace statistic_filter {
Filter build(const Choices& c, Use use, bool french) {
    const bool stand_alone = use == Use::Putts;
    const QString join = stand_alone ? QStringLiteral(" ") : QStringLiteral(" AND ");
    Filter f;
    f.from = round_key::key_from_item_text(c.first_item);
    f.to = round_key::key_from_item_text(c.last_item);

    if (c.weather_index > 0) {
        // Index 0 means all weathers, so the code is one less; index 3 selects conditionM = 2.
        const int code = c.weather_index - 1;
        f.condF = join + QStringLiteral("(games2.conditionM = %1)").arg(code);
        f.condTxt = c.weather_text;
        if (use == Use::RoundsAndCosts)
            f.condIdx = text::signed_number_text(code);
    } else {
        f.condF = stand_alone ? QStringLiteral(" true ") : QStringLiteral(" ");
        f.condTxt =
            use == Use::RoundsAndCosts ? language::pick(french, " TOUTES", " ALL") : c.weather_text;
    }

    if (c.partner_index > 0) {
        f.partF = join + partner_list_condition(QStringLiteral("GAMES2.PARTNERS"), c.partner_code);
        f.partName = c.partner_text;
        if (use == Use::RoundsAndCosts)
            f.partnerId = text::signed_number_text(c.partner_code);
    } else {
        f.partF = stand_alone ? QStringLiteral(" true") : QStringLiteral(" ");
        f.partName = use == Use::ClubsWindow
                         ? language::pick(french, "TOUS LES PARTENAIRES", "All partners")
                         : language::pick(french, "TOUS LES PARTENAIRES", "ALL PARTNERS");
    }

    if (c.course_index > 0) {
        // The course code goes through data::quote_literal, unlike the weather code and the
        // partner condition.
        f.courseF = join + QStringLiteral("GAMES2.FC = ") + data::quote_literal(c.course_code);
        f.courseName = c.course_text;
        if (use == Use::RoundsAndCosts)
            f.courseCode = c.course_code;
    } else {
        // With no course chosen, the clubs window leaves courseF as the Filter holds it, unlike
        // the other two uses.
        if (stand_alone)
            f.courseF = QStringLiteral("true");
        else if (use == Use::RoundsAndCosts)
            f.courseF = QStringLiteral(" ");
        f.courseName = use == Use::ClubsWindow
                           ? language::pick(french, "TOUS LES TERRAINS", "All COURSES")
                           : language::pick(french, "TOUS LES TERRAINS", "ALL COURSES");
    }
    return f;
}

} // namespace statistic_filter
