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
    // Rounds stored once of which a hole held a shot number twice: the shots
    // that went aside, and those left as they are (the move failed, or no row
    // order is known on this server).
    QStringList shots_set_aside;
    QStringList shots_left;
    bool empty() const {
        return set_aside.isEmpty() && left.isEmpty() && shots_set_aside.isEmpty() &&
               shots_left.isEmpty();
    }
};

// The table that takes the later copies of a round of table.
QString set_aside_table(const QString& table);

// Makes the round key unique in games, games2 and cost where it is not yet,
// and gives every hole one shot of each number. A table that holds a key
// more than once keeps one copy: games its first stored, games2 the first
// stored of the same course as the kept games row (else its first stored),
// cost the copy stored in the same place as that games2 copy when the
// course told it, else its first stored. The others move, unchanged, into
// the table's set-aside table (made when missing). The shots of every hole
// of every round go by one rule (doubled_shots::shots_set_aside): where a
// shot number repeats, the hole keeps the set of shots that gives the kept
// round's counts, else the first stored shot of each number; a hole of a
// round whose other copies went aside (now or at an earlier start) sets its
// shots aside when they give only another copy's counts. The shots that go
// move into the shots' set-aside table. One pass over the rounds concerned,
// all moves in one transaction with the unique indexes. A database that
// cannot take them now (read-only, locked) is left as it is, and the next
// start tries again.
DoubledRounds make_round_keys_unique(data::Connection& connection);

// What start-up says about keys and shots held twice, in the interface
// language.
QString doubled_keys_message(const DoubledRounds& doubled, bool french);

} // namespace database_checks
