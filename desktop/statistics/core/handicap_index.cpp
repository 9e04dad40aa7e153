/*
 * Computes a handicap index from a selection of stored rounds. calc_handicap walks the selection
 * and skips rounds without a course or holes, rounds the filters reject and rounds not played to
 * the end. It takes each remaining round's differential, writes them all to table HAND, then turns
 * them into the index text. index_of averages the lowest lowest_count(n) differentials, times
 * 0.96, and index_text shows 0 as "N/A".
 */
#include "desktop/statistics/core/handicap_index.h"

#include "desktop/rounds/core/round_columns.h"
#include "desktop/rounds/core/round_score.h"
#include "desktop/rounds/core/stored_round.h"
#include "platform/data/transaction.h"
#include "platform/data/write_sql.h"
#include "platform/text/conversions.h"
#include "platform/text/number_text.h"

#include <QStringList>
#include <algorithm>

namespace handicap_index {
namespace {

// A round stopped before its end has no differential: every hole of its
// course (a hole whose par is not 0) holds a long, approach or putt count.
bool every_hole_played(const stored_round::StoredHoles& holes) {
    for (size_t i = 0; i < holes.counts.size(); ++i) {
        const HoleCounts& c = holes.counts[i];
        // A par of 0 marks a hole outside the course, so it needs no count.
        if (holes.pars[i] != 0 && c.long_shots == 0 && c.approach == 0 && c.putts == 0)
            return false;
    }
    return true;
}

} // namespace

int lowest_count(qint64 n) {
    // Fewer than 5 differentials give no index; index_of returns 0 for them.
    if (n < 5)
        return 0;
    if (n >= 20)
        return 10;
    if (n >= 18)
        return static_cast<int>(n) - 10; // 18 -> 8, 19 -> 9
    // Integer division: 11 gives 11 / 2 - 1 = 4.
    return static_cast<int>(n) / 2 - 1;  // 5 -> 1, 6 and 7 -> 2, ... 16 and 17 -> 7
}

double index_of(std::vector<double> differentials) {
    const int k = lowest_count(static_cast<qint64>(differentials.size()));
    if (k == 0)
        return 0;
    std::sort(differentials.begin(), differentials.end());
    // A single lowest differential is used as is, without the 0.96 factor.
    if (k == 1)
        return text::round_half_even(differentials.front(), 1);
    double sum = 0;
    for (int i = 0; i < k; ++i)
        sum += differentials[i];
    // For 20 differentials whose lowest 10 sum to 120.0: 12.0 × 0.96 = 11.52, rounded to 11.5.
    return text::round_half_even(sum / k * 0.96, 1);
}

QString index_text(double index) {
    // 0 is both what index_of returns with fewer than 5 differentials and an index that works out
    // to exactly 0; both show "N/A".
    if (index == 0)
        return QStringLiteral("N/A");
    // A zero before the point between -1 and 1 reads better on the report.
    QString t = text::signed_number_text(index);
    // A text whose second character is the point, such as "-.4", becomes "-0.4".
    if (t.size() > 1 && t.at(1) == QLatin1Char('.'))
        t.insert(1, QLatin1Char('0'));
    return t;
}

void store_differentials(data::Connection& connection, const std::vector<double>& differentials) {
    data::Transaction transaction(connection);
    // The delete and every insert share one transaction, committed only after the last insert.
    // With no differentials, HAND is simply emptied.
    connection.execute(QStringLiteral("DELETE FROM HAND"));
    // As many rows per statement as a statement takes, in their order: a
    // server across a network waits for each.
    const size_t per_statement = data::write_sql::max_parameters;
    for (size_t first = 0; first < differentials.size(); first += per_statement) {
        // If per_statement were 100, 250 differentials would go in three statements of 100, 100
        // and 50 rows.
        const size_t n = std::min(per_statement, differentials.size() - first);
        QStringList marks(static_cast<qsizetype>(n), QStringLiteral("(?)"));
        QVariantList values;
        for (size_t i = first; i < first + n; ++i)
            values << differentials[i];
        connection.execute(QStringLiteral("INSERT INTO HAND (hnd) VALUES ") +
                               marks.join(QLatin1Char(',')),
                           values);
    }
    transaction.commit();
}

QString calc_handicap(statistics_core::RoundSelection& selection,
                      const statistics_core::FatalReport& fatal) {
    const statistics_core::RoundFilter& f = selection.filter();
    // A condition or partner filter can only be checked on a round that has a games2 row.
    const bool needs_games2 = !f.condIdx.isEmpty() || !f.partnerId.isEmpty();
    std::vector<double> differentials;
    for (int i = 0; i < selection.round_count(); ++i) {
        const auto found = selection.position(i, fatal);
        if (!found.course || !found.holes)
            continue;
        // With a games2 row, the filters decide. Without one, the round is kept only when no
        // filter needs games2.
        if (found.games2 ? !selection.passes_filters() : needs_games2)
            continue;
        const auto holes = stored_round::stored_holes(selection.games, selection.field_info);
        if (!every_hole_played(holes))
            continue;
        differentials.push_back(
            stored_round::stored_round_score(holes, selection.qix_fields).differential);
    }
    // Differentials are stored in selection order before the move below empties the vector;
    // index_of sorts only its own copy.
    store_differentials(selection.connection(), differentials);
    return index_text(index_of(std::move(differentials)));
}

QString calc_handicap(data::Connection& connection, const statistics_core::RoundFilter& filter,
                      const statistics_core::FatalReport& fatal) {
    statistics_core::RoundSelection selection(connection, filter);
    return calc_handicap(selection, fatal);
}

} // namespace handicap_index
