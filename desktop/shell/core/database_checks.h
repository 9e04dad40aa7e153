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

// The rounds whose key was held more than once.
struct DoubledRounds {
    // Keys whose later copies were moved into the set-aside tables (the
    // first copy stored stays), as stored.
    QStringList set_aside;
    // The set-aside tables that took them.
    QStringList tables;
    // Keys held twice that could not be set aside (no row order known on
    // this server, or the move failed): left as they are.
    QStringList left;
    bool empty() const { return set_aside.isEmpty() && left.isEmpty(); }
};

// The table that takes the later copies of a round of table.
QString set_aside_table(const QString& table);

// Makes the round key unique in games, games2 and cost where it is not yet.
// A table that holds a key more than once keeps one copy: games its first
// stored, games2 the first stored of the same course as the kept games row
// (else its first stored), cost its first stored. The others move,
// unchanged, into the table's set-aside table (made when missing). The
// shots of such a round move too where a hole holds a shot number twice:
// the hole keeps the shots stored before the first number held again, the
// rest go to the shots' set-aside table. So do those of a round whose copies
// an earlier start set aside without its shots. All in one transaction with
// the unique indexes. A database that cannot take them now (read-only,
// locked) is left as it is, and the next start tries again.
DoubledRounds make_round_keys_unique(data::Connection& connection);

// What start-up says about keys held twice, in the interface language.
QString doubled_keys_message(const DoubledRounds& doubled, bool french);

} // namespace database_checks
