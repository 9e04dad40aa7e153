#pragma once
#include <QString>
#include <QVariant>

// The weather and partner tests that the handicap index and the round
// statistics apply to each round of their selection, on its games2 values.
namespace round_filters {

// condIdx: the weather code as text (" 2"), empty for any weather. A round
// whose weather was never stored passes.
bool weather_passes(const QVariant& conditionM, const QString& condIdx);

// partnerId: the partner code in its number text form (" 13"), empty for any
// partner. The code must stand as a whole entry of the round's partner list
// (" 13-" at its start or after a "-"): 13 keeps " 13-" and " 913- 13-", not
// " 913-" nor " 135-". A round whose list was never stored passes; a stored
// empty list does not.
bool partner_passes(const QVariant& partners, const QString& partnerId);

} // namespace round_filters
