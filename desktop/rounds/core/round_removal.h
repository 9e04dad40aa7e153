#pragma once
#include <QString>

namespace data {
class Connection;
}

// Removing a stored round. No window here.
namespace round_removal {

// Deletes every row of the round key from games, games2, Stat_rounds and
// cost in one transaction, the key bound as a parameter and compared as
// text: either every table loses the round's rows or none does (the error
// is raised again after the rollback). Rows of other rounds, also of the
// same day, stay. Tables that hold no row of the key are not written to, so
// removing a round of which nothing is stored writes nothing at all (and
// succeeds on a database that cannot be written).
void remove_round(data::Connection& connection, const QString& key);

} // namespace round_removal
