#pragma once

namespace teeBook_tools {

// New Round: refuses when no course exists; otherwise opens the recordsets
// the round entry works on and starts a new round.
void new_round();

} // namespace teeBook_tools
