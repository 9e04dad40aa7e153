#pragma once
// Shared by the shot-saving suites: a stored round whose hole 1 holds three
// shots, opened on its detailed entry, the changes a golfer makes to them and
// the hole as stored.
#include "tests/desktop/new_round_fixture.h"

#include <QAction>

class ShotSavingFixture : public NewRoundFixture {
protected:
    static constexpr const char* key = "20240203070500";

    // Hole 1 as first stored: a long shot, an approach and a putt.
    static constexpr const char* before = "1:1 2:2 3:3 | 1 1 1";

    // A stored round whose hole 1 is a long shot, an approach and a putt,
    // opened in the round-entry window on its detailed entry.
    RoundEntryForm& open_three_shot_hole() {
        seed(QString("INSERT INTO games (date, course_name, CODEF, hole_long_count_1, "
                     "hole_approach_count_1, hole_putt_count_1) VALUES "
                     "('%1', 'Le Mirage', 'LE MIRAGE-2', 1, 1, 1);"
                     "INSERT INTO games2 (date, conditionM, PARTNERS, temperature, FC) VALUES "
                     "('%1', 0, '', 18, 'LE MIRAGE-2');"
                     "INSERT INTO cost (date) VALUES ('%1');"
                     "INSERT INTO Stat_rounds (date, hole, shot, stickval, stick, shot_type_value, "
                     "before, after, unit) VALUES "
                     "('%1', 1, 1, 1, 'Bois 1', 1, 301, 100, 'Yards'), "
                     "('%1', 1, 2, 9, 'Fer 9', 2, 100, 5, 'Feets'), "
                     "('%1', 1, 3, 14, 'Pu', 3, 5, 0, 'Feets');")
                 .arg(key));
        RoundEntryForm& w = testsupport::open_stored_round(key);
        w.show();
        [&] { QVERIFY(w.TabStrip2->select_tab(2)); }();
        return w;
    }

    // The grid's row (0-based) made current.
    static void go_to_shot(int row) {
        data::Recordset& shots = DataEnvironment1().rsStat_rounds;
        shots.move_first();
        shots.move(row);
    }

    // A change the golfer makes to hole 1 in detailed entry, and the hole
    // as the save stores it then.
    struct Change {
        const char* name;
        const char* stored;
    };
    static constexpr Change changes[] = {
        {"the approach removed", "1:1 2:3 | 1 0 1"},
        {"the drive removed, the rest renumbered", "1:2 2:3 | 0 1 1"},
        {"a second putt added", "1:1 2:2 3:3 4:3 | 1 1 2"},
        {"the approach made a long shot", "1:1 2:1 3:3 | 2 0 1"},
    };

    static void make(RoundEntryForm& w, const QString& change) {
        if (change == "the approach removed") {
            go_to_shot(1);
            w.CommandSup->click();
        } else if (change == "the drive removed, the rest renumbered") {
            go_to_shot(0);
            w.CommandSup->click();
        } else if (change == "a second putt added") {
            go_to_shot(2);
            testsupport::type_distance(w, "2"); // the next putt comes by itself
            QCOMPARE(w.details->bound_model()->rowCount(), 4);
        } else if (change == "the approach made a long shot") {
            go_to_shot(1);
            w.mshots[1]->trigger();
        } else {
            QFAIL(qPrintable("unknown change " + change));
        }
    }

    // Hole 1 as stored: each shot as "number:type" in shot order, then its
    // counts (long, approach, putts).
    QString stored_hole() {
        QStringList shots;
        for (const QVariantList& r :
             rows(QString("SELECT shot, shot_type_value FROM Stat_rounds WHERE date = '%1' AND "
                          "hole = 1 ORDER BY shot, rowid")
                      .arg(key)))
            shots << r.value(0).toString() + ':' + r.value(1).toString();
        const QVariantList counts =
            rows("SELECT hole_long_count_1, hole_approach_count_1, hole_putt_count_1 FROM games")
                .value(0);
        return shots.join(' ') + " | " + counts.value(0).toString() + ' ' +
               counts.value(1).toString() + ' ' + counts.value(2).toString();
    }
};
