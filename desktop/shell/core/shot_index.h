#pragma once
#include "platform/data/connection.h"

// The index on the shots' round key, hole and shot number, which reading one
// round's or one hole's shots among many rounds needs, and which lets the
// start-up's look for holes that hold a shot number twice read the index
// alone. A database made from the schema has it; one made before it was
// there gets it at start-up (on SQLite in place of the earlier index on the
// round key and hole).
namespace shot_index {

// Creates the index when it is missing. A database that cannot take it now
// (read-only, locked, a server that refuses) is read without it.
void ensure(data::Connection& connection);

} // namespace shot_index
