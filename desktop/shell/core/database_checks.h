#pragma once
#include <QString>
#include <QStringList>

namespace data {
class Connection;
}

// The checks start-up runs on the database before the program uses it.
namespace database_checks {

// SQLite's quick check of the file (nothing on other servers): raises a
// data-access error naming the damage when the file fails it.
void quick_check(data::Connection& connection);

// Makes the round key unique in games, games2 and cost where it is not yet.
// A table that holds a key twice is left as it is; those keys are returned.
// A database that cannot take the index now (read-only, locked) is left as it
// is too, and the next start tries again.
QStringList make_round_keys_unique(data::Connection& connection);

// What start-up says about keys held twice, in the interface language.
QString doubled_keys_message(const QStringList& keys, bool french);

} // namespace database_checks
