/*
 * Computes club statistics from shot rows. tally_shots streams the rows of the sql_stick_shots
 * query; read_shot maps each row into a Shot, and tally_shot adds it to the figures of its club
 * slot in a Tally. write_stat_sticks writes the tally into stat_sticks as text, and run chains
 * query, tally, club names and writing. shot_of gives QVariantList rows the same column mapping.
 * The round count depends on the query returning each round's shots together.
 */
#include "desktop/statistics/core/stat_sticks.h"

#include "desktop/reference/core/club_slots.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "desktop/statistics/core/work_table.h"
#include "platform/data/connection.h"
#include "platform/data/forward_reader.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/text/conversions.h"
#include "platform/text/number_text.h"

namespace stat_sticks {
namespace {

// Positions in the rows of the shot query.
enum ShotColumn {
    // Offsets into the select list of sql_stick_shots: 6 is beyong_hole, 8 ts, 9 dz, 13 stickval,
    // 14 fairval, 15 penval, 16 shot_type_value and 20 unit; the other columns are not read.
    shot_date = 0,
    shot_before = 2,
    shot_after = 3,
    shot_past_hole = 6,
    shot_missed = 7,
    shot_sand_trap = 8,
    shot_zero_distance = 9,
    shot_slot = 13,
    shot_fairway = 14,
    shot_penalty = 15,
    shot_type = 16,
    shot_unit = 20,
};

// A stored number; absent when empty (Null or blanks only).
std::optional<double> number(const QVariant& v) {
    // A Null value or a string of blanks only is absent; any other value goes through
    // text::to_double.
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return std::nullopt;
    return text::to_double(v);
}

std::optional<double> number(const data::FetchedValue& v) {
    switch (v.kind) {
    case data::ValueKind::Null:
        return std::nullopt;
    case data::ValueKind::Int:
        return double(v.i);
    case data::ValueKind::Double:
        return v.d;
    case data::ValueKind::Bool:
        // True becomes -1, as the Shot comment states; is_true treats any non-zero flag as set.
        return v.i ? -1.0 : 0.0;
    case data::ValueKind::Text:
        break;
    }
    // Text takes the QVariant path so that blank text is absent here too.
    return number(data::to_variant(v));
}

QString text_of(const data::FetchedValue& v) {
    if (v.kind == data::ValueKind::Text)
        return QString::fromUtf8(v.text, v.text_length);
    return data::to_variant(v).toString();
}

bool yards(const QString& unit) {
    // An empty unit counts as yards; any other text makes shot_length divide the distance after by
    // 3.
    return unit.isEmpty() || unit == QLatin1String("Yards") || unit == QLatin1String("Verges");
}

bool is_true(const std::optional<double>& flag) {
    return flag && *flag != 0;
}

// The columns of a shot; text columns are read by text_of.
template <typename Row, typename Number, typename Text>
Shot read_shot(const Row& row, Number&& number_at, Text&& text_at) {
    // Templated over the row type so the QVariantList and streaming-reader paths share one column
    // mapping.
    Shot s;
    s.key = text_at(row, shot_date).trimmed();
    s.before = number_at(row, shot_before);
    s.after = number_at(row, shot_after);
    s.past_hole = number_at(row, shot_past_hole);
    s.missed = number_at(row, shot_missed);
    s.sand_trap = number_at(row, shot_sand_trap);
    s.zero_distance = number_at(row, shot_zero_distance);
    s.slot = number_at(row, shot_slot);
    s.fairway = number_at(row, shot_fairway);
    s.penalty = number_at(row, shot_penalty);
    s.type = number_at(row, shot_type);
    s.unit_in_yards = yards(text_at(row, shot_unit));
    return s;
}

} // namespace

QString sql_stick_shots(const QString& from, const QString& to, const QString& condF,
                        const QString& partF, const QString& courseF) {
    // The fragments follow the closing parenthesis, so each must be blank or start with AND. Rows
    // with shot_type_value 3 are dropped, and sorting by date and hole keeps each round's shots
    // together.
    return QStringLiteral("select stat_rounds.date,stat_rounds.hole,stat_rounds.before, ") +
           QStringLiteral("stat_rounds.after,stat_rounds.shot_type,stat_rounds.stick, ") +
           QStringLiteral("stat_rounds.beyong_hole,stat_rounds.missed,stat_rounds.ts,"
                          "stat_rounds.dz, ") +
           QStringLiteral("stat_rounds.faireway,stat_rounds.penality,stat_rounds.shot,") +
           QStringLiteral(" stat_rounds.stickval, stat_rounds.fairval,stat_rounds.penval,"
                          "stat_rounds.shot_type_value,stat_rounds.cal, games2.date,  "
                          "stat_rounds.verges, stat_rounds.unit  from  games2, stat_rounds ") +
           QStringLiteral("where ( games2.date>= ") + data::quote_literal(from) +
           QStringLiteral(" AND games2.date <=") + data::quote_literal(to) +
           QStringLiteral("  AND  stat_rounds.date=games2.date) ") + condF + partF + courseF +
           QStringLiteral("  AND (NOT stat_rounds.shot_type_value = 3 )") +
           QStringLiteral(" ORDER BY STAT_ROUNDS.DATE,STAT_ROUNDS.HOLE ");
}

Shot shot_of(const QVariantList& row) {
    return read_shot(
        row, [](const QVariantList& r, int at) { return number(r.value(at)); },
        [](const QVariantList& r, int at) { return r.value(at).toString(); });
}

std::optional<qint32> shot_length(const Shot& shot) {
    // Each of the three flags must be present and 0; a missing value rejects the shot just as a
    // set one does.
    for (const auto& flag : {shot.missed, shot.sand_trap, shot.zero_distance}) {
        if (!flag || *flag != 0)
            return std::nullopt;
    }
    if (!shot.penalty || !shot.before)
        return std::nullopt;
    if (*shot.penalty == 3 || *shot.penalty == 4)
        return std::nullopt;
    // Example: before 150 and after 10 in yards gives 140, or 160 past the hole; after 30 in
    // another unit counts as 10 and also gives 140.
    double after = shot.after.value_or(0);
    if (!shot.unit_in_yards)
        after /= 3;
    const double before = *shot.before;
    return text::to_int32(is_true(shot.past_hole) ? before + after : before - after);
}

void tally_shot(Tally& t, const Shot& shot) {
    t.found = true;
    // A round is counted each time the key differs from the previous shot's key, so keys A, A, B,
    // A give 3 rounds; the first shot always counts one.
    if (t.rounds == 0 || shot.key != t.last_key) {
        ++t.rounds;
        t.last_key = shot.key;
    }
    // An absent slot is 0. A slot outside 0 to 14 has already counted its round and set found.
    const int slot = shot.slot ? text::to_int32(*shot.slot) : 0;
    if (slot < 0 || slot > 14)
        return; // no such club
    ClubFigures& c = t.clubs[size_t(slot)];
    ++c.shots;
    if (const std::optional<qint32> length = shot_length(shot)) {
        ++c.counted;
        c.longest = std::max(c.longest, *length);
        c.sum += *length;
    }
    const double fairway = shot.fairway.value_or(0);
    // fairval 1, 2 and 3 count as fairway, left and right; any other value counts in none of them.
    c.fairway += fairway == 1;
    c.left += fairway == 2;
    c.right += fairway == 3;
    c.missed += is_true(shot.missed);
    c.penalty += shot.penalty.value_or(0) > 0;
    // Holed needs shot type 2 and a distance after of exactly 0; an absent distance after is not
    // holed.
    c.holed += shot.type.value_or(0) == 2 && shot.after && *shot.after == 0;
}

Tally tally_shots(data::Connection& connection, const QString& shot_query) {
    Tally t;
    data::ForwardReader rows(connection, shot_query);
    while (rows.next())
        tally_shot(
            t, read_shot(
                   rows, [](const data::ForwardReader& r, int at) { return number(r.value(at)); },
                   [](const data::ForwardReader& r, int at) { return text_of(r.value(at)); }));
    return t;
}

QString percent_text(qint32 part, qint32 whole) {
    // Called only with whole > 0; 2 of 3 gives 66.666 before the cut to five characters.
    return (text::signed_number_text(double(part) / whole * 100) + QStringLiteral("%")).left(5);
}

QString average_text(double sum, qint32 counted) {
    return text::number_text(sum / counted).left(5);
}

void write_stat_sticks(data::Connection& connection, const Tally& tally, const Header& header,
                       const QStringList& club_names) {
    data::Transaction transaction(connection);
    // Row 0 columns 11 to 17 hold the title, range, filters and round count. Club names fill
    // column 0 of all 14 rows, but figures are written only for slots 1 to 13, so slots 0 and 14
    // get none.
    statistics_core::WorkTable table(connection, QStringLiteral("stat_sticks"), 14);
    const QString from = teeBook_tools::format_stamp(header.from);
    table.set(0, 11, QStringLiteral("STATISTIQUES SUR VOS BÂTONS DE ") + from);
    table.set(0, 12, from);
    table.set(0, 13, teeBook_tools::format_stamp(header.to));
    table.set(0, 14, header.courseName);
    table.set(0, 15, header.partName);
    table.set(0, 16, header.condTxt);
    table.set(0, 17, tally.rounds);
    for (int slot = 1; slot <= 14; ++slot)
        table.set(slot - 1, 0, club_names.value(slot - 1));
    for (int slot = 1; slot <= 13; ++slot) {
        const ClubFigures& c = tally.clubs[slot];
        const int row = slot - 1;
        // A slot without shots gets the number 0 in columns 1 to 9; the other slots get text, so
        // no division by zero shots happens.
        if (c.shots <= 0) {
            for (int column = 1; column <= 9; ++column)
                table.set(row, column, 0);
            continue;
        }
        table.set(row, 1, text::signed_number_text(c.shots));
        table.set(row, 2, text::signed_number_text(c.longest));
        table.set(row, 3, c.counted > 0 ? average_text(c.sum, c.counted) : QString());
        // Column order is fairway, right, left, missed, penalty and holed: right comes before
        // left.
        const qint32 shares[] = {c.fairway, c.right, c.left, c.missed, c.penalty, c.holed};
        for (int i = 0; i < 6; ++i)
            table.set(row, 4 + i, percent_text(shares[i], c.shots));
    }
    table.save();
    transaction.commit();
}

Tally run(data::Connection& connection, const Header& header, const QString& condF,
          const QString& partF, const QString& courseF) {
    const Tally tally =
        tally_shots(connection, sql_stick_shots(header.from, header.to, condF, partF, courseF));
    QStringList names;
    const auto rows = connection.query(QStringLiteral("select * from sticknames"));
    // Names come from the first 14 columns of the first sticknames row. With no row the list is
    // empty, and QStringList::value gives every name cell an empty string.
    if (!rows.isEmpty())
        for (const QVariant& name : rows.first().mid(0, 14))
            names << name.toString();
    write_stat_sticks(connection, tally, header, names);
    return tally;
}

void write_shot_counts(data::Recordset& sticks, const Tally& tally) {
    // Stores the counted shots (those with a length), not all shots.
    for (int slot = 1; slot <= club_slots::slot_count; ++slot)
        sticks.set_field(club_slots::shot_count_column(slot), tally.clubs[size_t(slot)].counted);
}

QString no_shot_message(bool french) {
    return french ? QStringLiteral("Teebook n'a trouvé aucune ronde avec les conditions "
                                   "choisies. Teebook affichera seulement les statistiques "
                                   "sommaires.")
                  : QStringLiteral("Teebook could not find any rounds with the chosen "
                                   "parameters. Teebook will display summary statistics only.");
}

} // namespace stat_sticks
