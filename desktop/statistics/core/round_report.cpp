/*
 * Produces the round statistics report in the "stats" work table and the per-hole detail query.
 * run_round_statistics opens a RoundSelection and zeroes the summed columns. round_statistics then
 * accumulates the selected rounds and writes their totals. If at least one round counted, the
 * header, the nine and total sums, the handicap index and the round count are added, and the table
 * is saved inside one transaction. sql_hole_stats and has_detailed_rounds both join STAT_ROUNDS to
 * GAMES2 on the round key within the date range and append the caller's filter fragments.
 */
#include "desktop/statistics/core/round_report.h"

#include "desktop/statistics/core/handicap_index.h"
#include "desktop/statistics/core/round_statistics.h"
#include "desktop/statistics/core/work_table.h"
#include "platform/data/transaction.h"

namespace round_report {
namespace {

using statistics_core::WorkTable;

// Holes 1 to 18, plus the front-nine, back-nine and total columns.
const int sum_columns[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                           12, 13, 14, 15, 16, 17, 18, 27, 28, 29};

void clear_stats(WorkTable& stats) {
    // Every row is zeroed, including row 0 and rows 24 to 26, which write_row_sums skips.
    for (int row = 0; row < stats.row_count(); ++row)
        for (int col : sum_columns)
            stats.set(row, col, QVariant::fromValue<qint64>(0));
}

// A value that is not numeric reads as 0.
double cell_number(WorkTable& stats, int row, int col) {
    return stats.get(row, col).toDouble();
}

// Columns 27 to 29 of every row but 0 and 24 to 26: the nines and the total.
void write_row_sums(WorkTable& stats) {
    // Rows 0 and 24 to 26 keep whatever their sum columns already hold.
    for (int row = 1; row < stats.row_count(); ++row) {
        if (row >= 24 && row <= 26)
            continue;
        double front = 0, back = 0;
        for (int h = 1; h <= 9; ++h)
            front += cell_number(stats, row, h);
        for (int h = 10; h <= 18; ++h)
            back += cell_number(stats, row, h);
        stats.set(row, 27, front);
        stats.set(row, 28, back);
        stats.set(row, 29, front + back);
    }
}

void notify(const std::function<void(int)>& progress, int value) {
    if (progress)
        progress(value);
}

} // namespace

QString sql_hole_stats(const QString& from, const QString& to, const QString& fragment1,
                       const QString& fragment2, const QString& fragment3) {
    // SUM over a comparison counts the rows where it holds. Column 8 averages NORMAL over the
    // hole's rows, and the hole number comes last. Each fragment follows the closing parenthesis
    // directly, so it must begin with its own AND.
    return QStringLiteral(
               "SELECT ABS(SUM(STAT_ROUNDS.FAIRVAL=1 and STAT_ROUNDS.shot_type_value<>3 )), "
               "ABS(SUM(STAT_ROUNDS.TS)), ABS(SUM(STAT_ROUNDS.MISSED)), "
               "ABS(SUM(STAT_ROUNDS.PENVAL=1)), ABS(SUM(STAT_ROUNDS.PENVAL=2)), "
               "ABS(SUM(STAT_ROUNDS.PENVAL=3)), "
               " ABS(SUM(STAT_ROUNDS.PENVAL=4)), "
               "SUM(STAT_ROUNDS.NORMAL)/COUNT(STAT_ROUNDS.HOLE) , COUNT(STAT_ROUNDS.HOLE), "
               "SUM(STAT_ROUNDS.ADDPEN),STAT_ROUNDS.HOLE "
               "FROM STAT_ROUNDS, GAMES2 WHERE (STAT_ROUNDS.DATE = GAMES2.DATE AND  "
               "games2.date>= ") +
           data::quote_literal(from) + QStringLiteral(" AND games2.date <=") +
           data::quote_literal(to) + QStringLiteral(" )") + fragment1 + fragment2 + fragment3 +
           QStringLiteral(" GROUP BY STAT_ROUNDS.HOLE");
}

bool has_detailed_rounds(data::Connection& connection, const QString& from, const QString& to,
                         const QString& partF, const QString& courseF, const QString& condF) {
    // Unlike sql_hole_stats, the dates here are bound as parameters. LIMIT 1 stops the query at
    // the first matching shot.
    const QString sql = QStringLiteral("SELECT 1 FROM STAT_ROUNDS, GAMES2 WHERE "
                                       "(STAT_ROUNDS.DATE = GAMES2.DATE AND games2.date>= ? "
                                       "AND games2.date <= ? )") +
                        partF + courseF + condF + QStringLiteral(" LIMIT 1");
    return !connection.query(sql, {from, to}).isEmpty();
}

RoundReportResult run_round_statistics(data::Connection& connection, const RoundFilter& filter,
                                       const RoundReportHeader& header, const FatalReport& fatal,
                                       const std::function<void(int)>& progress) {
    // The selection is opened before stats is cleared; clearing must come before the engine writes
    // its totals.
    statistics_core::RoundSelection selection(connection, filter);
    WorkTable stats(connection, QStringLiteral("stats"), round_statistics::stats_rows);
    clear_stats(stats);
    const round_statistics::RoundTotals totals =
        round_statistics::accumulate_rounds(selection, fatal);
    round_statistics::write_round_stats(stats, totals);
    RoundReportResult result;
    result.rounds = totals.rounds;
    // The engine's cells are already set at this point; the header, sums, handicap and save all
    // happen inside the transaction.
    data::Transaction transaction(connection);
    // With no round counted, stats is still saved with its cleared columns and the engine's
    // values, and handicap stays empty.
    if (result.rounds >= 1) {
        const QString header_texts[] = {header.courseName, header.condTxt, header.from_stamp,
                                        header.to_stamp, header.partName};
        // Row 0's columns 20 to 24 take, in order, the course, weather text, first key, last key
        // and partner.
        for (int i = 0; i < 5; ++i)
            stats.set(0, 20 + i, header_texts[i]);
        // 50 is sent before the row sums are written; 60 and 80 follow back to back once they are
        // done.
        notify(progress, 50);
        write_row_sums(stats);
        notify(progress, 60);
        notify(progress, 80);
        // Reuses the same selection; calc_handicap repositions it round by round.
        result.handicap = handicap_index::calc_handicap(selection, fatal);
        stats.set(0, 30, result.handicap);
        stats.set(0, 31, QVariant::fromValue<qint64>(result.rounds));
    }
    stats.save();
    transaction.commit();
    return result;
}

} // namespace round_report
