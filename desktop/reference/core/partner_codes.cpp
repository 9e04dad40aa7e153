/*
 * Climbs from wanted past codes the others hold and stops at current. With wanted 5, others {5,6}
 * and current 6, the result is 6; without a current it is 7.
 */
#include "desktop/reference/core/partner_codes.h"

namespace partner_codes {

int unique_code(int wanted, std::optional<int> current, const QSet<int>& others) {
    int code = wanted;
    while (others.contains(code) && code != current)
        ++code;
    return code;
}

} // namespace partner_codes
