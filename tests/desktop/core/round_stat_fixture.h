#pragma once
#include "desktop/rounds/core/round_columns.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"

#include <QStringList>
#include <QVariant>

// Stored rounds for the statistics tests, written by column position.
namespace round_stat_fixture {

using namespace round_columns;

// A course: pars of holes 1 to 18 (0 leaves the par empty), rating, slope.
inline void add_course(data::Connection& c, const QString& code, const QList<int>& pars,
                       const QVariant& rating = "72", const QVariant& slope = "113") {
    data::Recordset qix(c, "qix_fields", "select * from qix_fields");
    qix.open();
    qix.add_new();
    qix.set_field(qix_code, code);
    qix.set_field(qix_course_name, code.section('-', 0, 0));
    qix.set_field(qix_rating, rating);
    qix.set_field(qix_slope, slope);
    qix.update();
    data::Recordset holes(c, "field_info", "select * from field_info");
    holes.open();
    holes.add_new();
    holes.set_field(field_info_code, code);
    for (int h = 1; h <= hole_count; ++h)
        if (pars.value(h - 1))
            holes.set_field(field_info_par(h), pars.value(h - 1));
    holes.update();
}

// A round: holes "long approach putts [rules water out lost [sand missed
// fairway [putt block]]]", the first holes.size() holes (later ones stay
// empty); a games2 row unless with_games2 is false. The putt block is the
// distance when putting starts, then the distances left after each putt.
inline void add_round(data::Connection& c, const QString& key, const QString& course,
                      const QStringList& holes, const QVariant& weather = QVariant(),
                      const QVariant& partners = QVariant(), bool with_games2 = true) {
    data::Recordset games(c, "games", "select * from games");
    games.open();
    games.add_new();
    games.set_field(games_date, key);
    games.set_field(games_course_name, course.section('-', 0, 0));
    games.set_field(games_codef, course);
    data::Recordset games2(c, "games2", "select * from games2");
    games2.open();
    if (with_games2) {
        games2.add_new();
        games2.set_field(games2_date, key);
        games2.set_field(games2_conditions, weather);
        games2.set_field(games2_partners, partners);
        games2.set_field(games2_fc, course);
    }
    for (int h = 1; h <= holes.size(); ++h) {
        const QStringList v = holes[h - 1].split(' ', Qt::SkipEmptyParts);
        auto at = [&](int i) { return v.value(i, "0").toInt(); };
        const int games_cols[] = {games_long(h),
                                  games_approach(h),
                                  games_putts(h),
                                  games_penalty_rules(h),
                                  games_penalty_water(h),
                                  games_penalty_out_of_bounds(h),
                                  games_penalty_lost_ball(h)};
        for (int i = 0; i < 7; ++i)
            games.set_field(games_cols[i], at(i));
        games.set_field(games_missed(h), at(8));
        if (with_games2) {
            games2.set_field(games2_sand_trap(h), at(7));
            games2.set_field(games2_fairway(h), at(9));
            for (int i = 10; i < v.size(); ++i)
                games2.set_field(games2_putt_block(h) + i - 10, at(i));
        }
    }
    games.update();
    if (with_games2)
        games2.update();
}

// n holes played the same way.
inline QStringList same_holes(int n, const QString& hole) {
    return QStringList(n, hole);
}

} // namespace round_stat_fixture
