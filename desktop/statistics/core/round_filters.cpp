/*
 * Tests a round's stored weather code and partner list against the filter's values. An empty
 * filter value or a Null stored value lets the round pass.
 */
#include "desktop/statistics/core/round_filters.h"

#include "platform/text/conversions.h"

namespace round_filters {

bool weather_passes(const QVariant& conditionM, const QString& condIdx) {
    if (condIdx.isEmpty() || conditionM.isNull())
        return true;
    // The comparison is numeric, so the text " 2" matches a stored 2.
    return text::to_double(conditionM) == text::val(condIdx);
}

bool partner_passes(const QVariant& partners, const QString& partnerId) {
    if (partnerId.isEmpty() || partners.isNull())
        return true;
    const QString list = partners.toString();
    const QString entry = partnerId + QLatin1Char('-');
    // The entry must start the list or follow a hyphen.
    return list.startsWith(entry) || list.contains(QLatin1Char('-') + entry);
}

} // namespace round_filters
