#pragma once
#include "platform/data/connection.h"

// The index on the shots' round key and hole, which reading one round's or
// one hole's shots needs among many rounds. A database made from schema.sql
// has it; one made before it was there gets it at start-up.
namespace shot_index {

// Creates the index when it is missing. A database that cannot take it now
// (read-only, locked, a server that refuses) is read without it.
void ensure(data::Connection& connection);

} // namespace shot_index
