/*
 * Turns a putt tally into the two putt work tables and saves them together. s_put1 has one row per
 * putt count and one column per first-putt class. s_put2 has one row per class before a putt and
 * one column per class after it. write_putt_tables summarises the tally once, then the two helpers
 * write the counts, clear the summary cells and fill in the averages, rating and captions. After
 * that it adds either the range header or the round titles, and both tables are saved in a single
 * transaction.
 */
#include "desktop/statistics/core/putt_tables.h"

#include "desktop/statistics/core/work_table.h"
#include "platform/data/transaction.h"

namespace putt_statistics {
namespace {

using statistics_core::WorkTable;

// The value that clears a summary cell.
const QString blank = QStringLiteral(" ");

QString ball_to_hole(bool french) {
    return french ? QStringLiteral("Distance de la balle au trou")
                  : QStringLiteral("Ball-To-Hole Distance");
}

QString after_shot(bool french) {
    return french ? QStringLiteral("Distance de la balle au trou après le coup")
                  : QStringLiteral("Ball-To-Hole Distance after shot");
}

void write_holes_table(WorkTable& t, const PuttTally& tally, const PuttSummary& summary,
                       bool french) {
    // Row r - 1 holds the holes putted in r putts; columns 1 to 7 follow the first-putt class.
    // Columns 13 to 20 are blanked in every row first, so the last row's averages must be written
    // after this loop.
    for (int r = 1; r <= max_putts_recorded; ++r) {
        for (int c = 1; c <= class_count; ++c)
            t.set(r - 1, c, QVariant::fromValue<qint64>(tally.count[r][c]));
        for (int col = 13; col <= 20; ++col)
            t.set(r - 1, col, blank);
    }
    const int last = t.last_row();
    // Columns 13 to 19 take the averages of classes 1 to 7, and column 20 takes the overall
    // average. All are cut to five characters.
    for (int c = 1; c <= class_count; ++c)
        t.set(last, 12 + c, short_number_text(summary.class_average[c]));
    t.set(last, 20, short_number_text(summary.overall_average));
    // The axis captions always go into row 0, in the report's language.
    t.set(0, 21, ball_to_hole(french));
    // This caption carries a trailing blank in English, unlike its s_put2 twin.
    t.set(0, 22, french ? after_shot(true) : after_shot(false) + blank);
}

void write_moves_table(WorkTable& t, const PuttTally& tally, const PuttSummary& summary,
                       bool french, bool rating_in_last_row) {
    // Row a - 1 holds the putts that started in class a; column b is the class they left the ball
    // in. Columns 11 and 12 are blanked in every row before the rated values are placed.
    for (int a = 1; a <= class_count; ++a) {
        for (int b = 1; b <= class_count; ++b)
            t.set(a - 1, b, QVariant::fromValue<qint64>(tally.moves[a][b]));
        t.set(a - 1, 11, blank);
        t.set(a - 1, 12, blank);
    }
    const int last = t.last_row();
    const std::optional<double> rated = summary.rated_average();
    // With no putt counted, column 11 of the last row stays blank.
    if (rated)
        t.set(last, 11, full_number_text(*rated));
    // For a range the rating lands in the last row, and row 0's column 12 keeps the blank written
    // above. For a single round it goes into row 0. With no putts the rating text is "N/A".
    t.set(rating_in_last_row ? last : 0, 12, putt_rating(rated, french));
    t.set(0, 13, after_shot(french));
    t.set(0, 14, ball_to_hole(french));
}

} // namespace

void write_putt_tables(data::Connection& connection, const PuttTally& tally, bool french,
                       const std::optional<PuttRangeHeader>& range,
                       const std::optional<PuttRoundTitles>& titles) {
    // Both tables read this single summary.
    const PuttSummary summary = summarise(tally);
    // s_put1 has one row per possible putt count (5), and s_put2 has one row per class (7).
    WorkTable holes(connection, QStringLiteral("s_put1"), max_putts_recorded);
    WorkTable moves(connection, QStringLiteral("s_put2"), class_count);
    write_holes_table(holes, tally, summary, french);
    write_moves_table(moves, tally, summary, french, range.has_value());
    // When a range is given, the titles are ignored even if they are also passed.
    if (range) {
        holes.set(0, 11, range->from_stamp);
        holes.set(0, 12, range->to_stamp);
        holes.set(0, 23, range->cond_txt);
        holes.set(0, 24, range->part_name);
        holes.set(0, 25, range->course_name);
        holes.set(0, 26, QVariant::fromValue<qint64>(range->rounds));
    } else if (titles) {
        holes.set(0, 11, titles->title);
        holes.set(0, 12, titles->subtitle);
    }
    // All cells are set before the transaction starts; only the two saves run inside it, and
    // commit follows both.
    data::Transaction transaction(connection);
    holes.save();
    moves.save();
    transaction.commit();
}

} // namespace putt_statistics
