#include "desktop/statistics/core/putt_statistics.h"

namespace putt_statistics {

bool calc_putts(data::Connection& connection, const QVariantList& games2_row, bool french,
                const std::optional<PuttRoundTitles>& titles) {
    const PuttTally tally = count_putts(games2_row);
    write_putt_tables(connection, tally, french, std::nullopt, titles);
    return tally.has_data;
}

QString putt_range_sql(const PuttRange& range) {
    return QStringLiteral("select * from games2 where ") + range.condF + QStringLiteral(" AND ") +
           range.partF + QStringLiteral(" AND ") + range.courseF +
           QStringLiteral(" order by date ");
}

PuttRangeTally tally_putt_range(data::Connection& connection, const PuttRange& range,
                                const std::function<void(int)>& progress) {
    PuttRangeTally result;
    const QList<QVariantList> rows = connection.query(putt_range_sql(range));
    qsizetype i = 0;
    while (i < rows.size() && rows[i].value(0).toString() < range.from)
        ++i;
    for (; i < rows.size(); ++i) {
        result.started = true;
        ++result.rounds;
        result.tally.add(count_putts(rows[i]));
        if (progress) {
            progress(10);
            progress(20);
        }
        if (rows[i].value(0).toString().trimmed() == range.to)
            break;
    }
    return result;
}

} // namespace putt_statistics
