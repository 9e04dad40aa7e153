#pragma once
#include "desktop/rounds/core/hole_counts.h"
#include "desktop/rounds/core/stored_round.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace data {
class Connection;
class Recordset;
} // namespace data

// Saving a round: the operations the round windows ask for, each given plain
// values; the windows only read their boxes and show what comes back. They
// work on the current rows of the round's recordsets (games, games2, cost).
// No window here.
namespace round_saving {

// The recordsets that hold a round's rows, on one connection.
struct RoundRows {
    data::Connection& connection;
    data::Recordset& games;
    data::Recordset& games2;
    data::Recordset& cost;
};

// What the golfer entered for one hole.
struct HoleEntry {
    HoleCounts counts;                   // games: long, approach, putts, penalties
    stored_round::HolePosition position; // sand trap, missed, fairway, recovery
    // Values stored that no count can hold, whose boxes the golfer left
    // empty: they stay as stored.
    QList<stored_round::HoleValue> kept_as_stored;
};

// The round's header as the round-entry window holds it.
struct RoundHeader {
    QString course_code;  // of the course and tee played (games CODEF, games2 FC)
    QVariant course_name; // as the course table holds it
    int conditions = 0;   // the weather's index
    qint32 temperature = 0;
    QList<int> partner_codes; // the partners who played, in list order
    QList<int> listed_codes;  // every partner the window lists; a stored code
                              // not among them (partner removed since) stays
};

// Writes a hole's counts into the current games and games2 rows, but those
// kept as stored; they are stored with the header (store_header).
void store_hole_counts(const RoundRows& rows, int hole, const HoleEntry& entry);

// A save refused because another program changed or removed a shot that
// the golfer changed too (row_changed()): nothing was stored.
class ShotsChanged : public data::DataError {
public:
    using data::DataError::DataError;
};

// Writes the header and the partner list into the current games and games2
// rows, then stores games2, games and cost in one transaction: all or none.
// Only what differs from the rows as read is written. The shot changes held
// in shots (the hole's recordset, batch-locked: shots removed, added,
// changed or renumbered since the last save) are stored in the same
// transaction, so a round's shots and its counts are stored together; the
// shots removed are forgotten once stored. The hole's shots are one unit:
// they are written only while the hole's stored shots are exactly those
// read. Two programs' saves of one stored round follow each other. A
// failure rolls back, leaves every change pending as it was and raises
// data::DataError: row_changed() when another program changed a value
// written here, ShotsChanged (a row_changed() too) when it changed the
// hole's shots, and then the round's three rows hold what is stored, with
// nothing pending; row_removed() when it removed the round.
void store_header(const RoundRows& rows, const RoundHeader& header,
                  data::Recordset* shots = nullptr);

// For tests: run by store_header once it has checked that the hole's stored
// shots are those read, before it writes them (none when empty).
std::function<void()>& between_check_and_write();

// Writes the shot changes held in shots (see store_header) inside the
// caller's transaction; the shots removed stay set aside until the caller
// has committed and calls forget_set_aside().
void write_shot_changes(data::Recordset& shots);

// A new round: games2 and cost opened, a pending new row in games2, games and
// cost (its twelve amounts 0), all without a key until stamp_round_key.
void start_new_round(const RoundRows& rows);

// The tee-off date and time confirmed: the key goes into the new round's
// three pending rows.
void stamp_round_key(const RoundRows& rows, const QString& key);

// What start_missing_rows had to start.
struct StartedRows {
    bool games2 = false;
    bool cost = false;
};

// Puts the open games2 and cost recordsets on the round's rows; where the
// round has none, a pending new row with the key is started there (a cost row
// with its twelve amounts 0), stored by the round's next save.
StartedRows start_missing_rows(const RoundRows& rows, const QString& key);

// A round whose cost row is missing gets one at once (key, twelve amounts
// 0), and cost stands on it.
void store_missing_cost_row(data::Recordset& cost, const QString& key);

// The round window leaving: stores what the current games2 row holds
// pending (the putt blocks summarised from the hole's shots after the
// round's last save); nothing when nothing is pending or games2 is closed or
// stands on no row. A failure raises data::DataError.
void store_putt_data_left(data::Recordset& games2);

// Puts rs on the first row whose key (column 0, compared as whole text)
// is key; it stays where it is when it stands on one already. False, at its
// end, when there is none.
bool position_on_key(data::Recordset& rs, const QString& key);
// The same, trying first the row likely_row (0-based, as absolute positions
// count), where a list built from rs in its order found the round: no scan
// of rs when it is there.
bool position_on_key(data::Recordset& rs, const QString& key, int likely_row);

} // namespace round_saving
