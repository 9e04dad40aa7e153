#pragma once
#include <QSet>
#include <optional>

// Partner codes stay unique. A partner's code comes from its names (or, for
// a new row, a random number); when another partner holds it already, the
// next code that no other partner holds is taken instead. Codes already
// stored are kept.
namespace partner_codes {

// The code of a partner whose names (or random start) give wanted, whose row
// holds current now (none for a new row), among the codes that the other partners hold. current is
// kept while it is where the search from wanted leads: wanted itself, or a
// code above it with every code in between held by others.
int unique_code(int wanted, std::optional<int> current, const QSet<int>& others);

} // namespace partner_codes
