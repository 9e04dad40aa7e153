#pragma once
// Shared by the round list and costs tests: a fresh TeeSync database with
// Connection1 open, the dialog seam in test mode, and stored rounds made
// straight in the tables.
#include "course_fixture.h"
#include "desktop/rounds/f_cost.h"
#include "desktop/rounds/f_games.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/ui/dialogs.h"

#include <QLineEdit>

namespace round_list_fixture {

// The course tests' database (a fresh copy for each test, Connection1
// open), with the round windows unloaded at the end of each test.
class RoundDatabase {
public:
    void start() { course_db_.start(); }
    void stop() {
        for (CostForm* c : {&f_cost(), &f_cost_en()})
            if (c->is_loaded())
                c->unload();
        for (RoundListForm* l : {&f_games(), &f_games_en()})
            if (l->is_loaded())
                l->unload();
        for (RoundEntryForm* w : {&f_new_round(), &f_new_round_en()})
            if (w->is_loaded()) {
                w->needSave = false;
                w->unload();
            }
        course_db_.stop();
    }

private:
    course_fixture::CourseDatabase course_db_;
};

using teesync_session::connection;
using teesync_session::rows;

inline int count_of_key(const QString& table, const QString& key) {
    return rows("select count(*) from " + table + " where date = ?", {key}).at(0).at(0).toInt();
}

// The stored amounts of a round's cost row, empty when it has none.
inline QVariantList stored_costs(const QString& key) {
    const auto r = rows("select fg, cm, vt, ft, ba, tee, tex, nrt, lg, bs, ln, au from cost "
                        "where date = ?",
                        {key});
    return r.isEmpty() ? QVariantList() : r.first();
}

inline void add_cost_row(const QString& key, const QList<int>& amounts) {
    QVariantList values{key};
    for (int a : amounts)
        values << a;
    connection().execute("insert into cost (date, fg, cm, vt, ft, ba, tee, tex, nrt, lg, bs, "
                         "ln, au) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         values);
}

// A stored round: its games and games2 rows (unless left out), one shot on
// holes 1 and 18, and its cost row. Hole 18 gets the given long, approach
// and putt counts (columns 54, 55, 56).
struct RoundRows {
    bool games2 = true;
    bool cost = true;
    bool shots = true;
};
inline void add_round(const QString& key, const QString& course, const QString& code,
                      QList<QVariant> hole18 = {4, 1, 2}, RoundRows parts = {}) {
    connection().execute(
        "insert into games (date, course_name, CODEF, hole_long_count_18, hole_approach_count_18, "
        "hole_putt_count_18) values (?, ?, ?, ?, ?, ?)",
        {key, course, code, hole18.value(0), hole18.value(1), hole18.value(2)});
    if (parts.games2)
        connection().execute("insert into games2 (date, FC) values (?, ?)", {key, code});
    if (parts.shots) // one recorded shot (club and type chosen) on holes 1 and 18
        for (int hole : {1, 18})
            connection().execute("insert into Stat_rounds (date, hole, shot, stickval, "
                                 "shot_type_value) values (?, ?, 1, 1, 1)",
                                 {key, hole});
    if (parts.cost)
        add_cost_row(key, QList<int>(12, 5));
    // Known to the program as its start-up would have read it.
    Main_module::add_round_date(key);
}

// A course and tee with its holes row.
inline void add_course(const QString& name, const QString& code) {
    connection().execute("insert into qix_fields (CODE, course_name, rating, slope) values "
                         "(?, ?, '72.0', '113')",
                         {code, name});
    connection().execute("insert into field_info (FIELD_CODE) values (?)", {code});
}

// The costs total of the English round-entry window, made the window in
// use (not loaded) for the costs tests.
inline QLineEdit* use_round_total() {
    Round_functions::cur_round = &f_new_round_en();
    return f_new_round_en().text[7];
}

inline QString round_total_text() {
    RoundEntryForm* w = current_round_form();
    return w ? w->text[7]->text() : QString();
}

} // namespace round_list_fixture
