// The handicap index alone at 1,000 and 10,000 detailed rounds (differentials
// of every whole round, HAND refilled, the index), beside a bound-column
// fetch of the games, games2, qix_fields and field_info rows it reads. Goal:
// at most 2 times the fetch.
#include "bench/support/beside_fetch.h"
#include "bench/support/selection_fetch.h"
#include "desktop/statistics/core/handicap_index.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int failures = 0;
    bench::at_each_size([&](bench::RoundsSource& source) {
        data::Connection& conn = source.conn;
        const statistics_core::RoundFilter filter = bench::every_round(source);
        int fatal = 0;
        QString index;
        auto statistic = [&] {
            index = handicap_index::calc_handicap(conn, filter, [&](const QString&) { ++fatal; });
        };
        auto fetch = [&] { bench::fetch_round_selection(conn, filter); };
        bench::beside_fetch("handicap index", statistic, fetch, 2);
        const int differentials = conn.query("select count(*) from HAND").value(0).value(0).toInt();
        std::printf("  index \"%s\" from %d differentials, %d missing-row messages\n",
                    qPrintable(index), differentials, fatal);
        failures += fatal != 0 || differentials == 0;
    });
    return failures == 0 ? 0 : 1;
}
