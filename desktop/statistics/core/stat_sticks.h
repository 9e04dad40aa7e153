#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace data {
class Connection;
class Recordset;
} // namespace data

// The club statistics: for each club slot, the shots of the detailed rounds
// of a range (putts left out), the longest and average length, and the shares
// of fairway, left, right, missed, penalty and holed-approach shots. Written
// into the work table stat_sticks (row r for slot r + 1).
namespace stat_sticks {

// The shot query over Stat_rounds joined to games2: keys from..to (inclusive,
// quotes doubled), then the fragments condF, partF and courseF unchanged,
// putts excluded, in key and hole order.
QString sql_stick_shots(const QString& from, const QString& to, const QString& condF,
                        const QString& partF, const QString& courseF);

// The figures of one slot (counts in 32 bits).
struct ClubFigures {
    qint32 shots = 0;   // every shot of the slot
    qint32 counted = 0; // shots whose length counts
    qint32 longest = 0;
    double sum = 0; // of the counted lengths
    qint32 fairway = 0, left = 0, right = 0, missed = 0, penalty = 0, holed = 0;
};

// One pass over the rows of the shot query.
struct Tally {
    std::array<ClubFigures, 15> clubs{}; // slot 0 (no club) to 14
    qint32 rounds = 0;                   // rounds with at least one shot
    bool found = false;                  // at least one shot row
    QString last_key;                    // round of the last shot
};

// What the statistic reads of one row of the shot query. A number is absent
// when its value is empty (Null, or a text of blanks); True reads -1.
struct Shot {
    QString key; // round key, trimmed
    std::optional<double> before, after;
    std::optional<double> past_hole, missed, sand_trap, zero_distance;
    std::optional<double> slot, fairway, penalty, type;
    bool unit_in_yards = true; // "Yards", "Verges" or empty; else feet
};

// The shot of a row of the shot query (values by position).
Shot shot_of(const QVariantList& row);

// The length of a shot that counts, or nullopt: a missed, sand-trap or
// zero-distance shot, a rules or out-of-bounds penalty, and a shot with an
// empty value in one of those four columns or without a distance before it
// do not count. Yards count before - after, or before + after past the hole;
// other units (feet) a third of the distance after.
std::optional<qint32> shot_length(const Shot& shot);

// Adds one shot to the tally (a slot outside 0 to 14 only counts its round).
void tally_shot(Tally& tally, const Shot& shot);

// The tally of the shot query's rows, read as they stream.
Tally tally_shots(data::Connection& connection, const QString& shot_query);

// The text forms of the table: the share part / whole as a percentage with a
// leading blank and "%", cut to five characters (" 66.6", " 100%"); the
// average sum / counted cut to five characters ("152.3", "1234.").
QString percent_text(qint32 part, qint32 whole);
QString average_text(double sum, qint32 counted);

// The header of the report: range, filters.
struct Header {
    QString from, to, courseName, partName, condTxt;
};

// Writes stat_sticks in one transaction: the 14 club names in column 0, the
// figures of clubs 1 to 13 in columns 1 to 9 (0 in each for a slot without
// shot), and in the first row the title, the range, the filters and the
// number of rounds. Raises data::DataError when the table has fewer than 14
// rows.
void write_stat_sticks(data::Connection& connection, const Tally& tally, const Header& header,
                       const QStringList& club_names);

// The statistic: the shot query, the tally, the table with the club names
// of sticknames. Returns the tally.
Tally run(data::Connection& connection, const Header& header, const QString& condF,
          const QString& partF, const QString& courseF);

// Writes the tally's shot counts of slots 1 to 14 into the current row of
// sticks (the bag's row) as pending changes; the bag's save stores them.
void write_shot_counts(data::Recordset& sticks, const Tally& tally);

// The no-shot message in the interface language.
QString no_shot_message(bool french);

} // namespace stat_sticks
