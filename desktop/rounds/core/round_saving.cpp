#include "desktop/rounds/core/round_saving.h"

#include "desktop/reference/core/course_tables.h"
#include "desktop/rounds/core/round_columns.h"
#include "desktop/rounds/core/round_costs.h"
#include "desktop/rounds/core/round_key.h"
#include "desktop/rounds/core/shot_rules.h"
#include "desktop/shell/core/stored_value_error.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"

#include <functional>

namespace round_saving {
namespace {

using namespace round_columns;

constexpr const char* round_removed_text =
    "Another program removed this round after it was read: nothing was written.";
constexpr const char* shots_changed_text =
    "Another program changed the shots of this hole after they were read: nothing was written.";

// A pending new cost row: the key (none yet for a new round) and twelve
// amounts 0.
void start_cost_row(data::Recordset& cost, const QString& key) {
    cost.add_new();
    if (!key.isEmpty())
        cost.set_field(cost_date, key);
    round_costs::write_amounts(cost, round_costs::Amounts{});
}

// Sets a count of the hole unless the row holds it already: a value the
// golfer did not change is not written, so it never overwrites another
// program's.
void set_count(data::Recordset& rs, int column, qint16 value) {
    const QVariant held = rs.field(column);
    if (held.isNull() || stored_count(held) != value)
        rs.set_field(column, value);
}

bool stands_on_key(const data::Recordset& rs, const QString& key) {
    if (rs.bof() || rs.eof())
        return false;
    const QVariant v = rs.field(0);
    return !v.isNull() && v.toString() == key;
}

// The round's partners: the stored list keeps its order, each code staying
// where it is while its partner is still chosen, or no longer listed (a
// partner removed from the partners table since stays in the round); the
// partners newly chosen follow, in the window's order. A code met twice is
// written once by round_key::partner_list, the one rule of a list.
QList<int> round_partners(const QList<int>& stored, const RoundHeader& header) {
    QList<int> codes;
    for (int code : stored)
        if (header.partner_codes.contains(code) || !header.listed_codes.contains(code))
            codes << code;
    for (int code : header.partner_codes)
        if (!stored.contains(code))
            codes << code;
    return codes;
}

// Two programs' saves of one round follow each other: before it reads
// anything, a save holds the round's games row (on SQLite, which locks the
// whole file, the file's write lock, taken by a write that changes
// nothing), so that the checks of the save that waited see what the other
// stored.
void hold_round(data::Connection& connection, const QVariant& key) {
    if (connection.server().is_sqlite())
        connection.execute("delete from Stat_rounds where 1 = 0");
    else
        connection.query("select date from games where date = ? for update", {key});
}

// The shot changes held in shots, written after a check that the hole's
// stored shots are still those read: another program's change to any of
// them (a shot added, removed or changed, in any column) refuses the save
// with ShotsChanged, and nothing is written.
void write_checked_shot_changes(data::Recordset& shots,
                                const std::function<void()>& refuse_if_round_removed) {
    const auto refuse = [&](const QString& description) {
        refuse_if_round_removed();
        throw ShotsChanged(description, data::DataError::row_changed_state);
    };
    if (!shot_rules::holds_unsaved_shots(shots))
        return;
    if (shots.is_open() && !shots.stored_as_read())
        refuse(shots_changed_text);
    if (between_check_and_write())
        between_check_and_write()();
    try {
        write_shot_changes(shots);
    } catch (const data::DataError& e) {
        if (!e.row_changed() && !e.row_removed())
            throw;
        refuse(e.description());
    }
}

bool round_stored(data::Connection& connection, const QVariant& key) {
    return connection.query("select count(*) from games where date = ?", {key})
               .value(0)
               .value(0)
               .toInt() > 0;
}

} // namespace

std::function<void()>& between_check_and_write() {
    static std::function<void()> step;
    return step;
}

void store_hole_counts(const RoundRows& rows, int hole, const HoleEntry& entry) {
    using stored_round::HoleValue;
    const auto set = [&](data::Recordset& rs, int column, qint16 value, HoleValue which) {
        if (!entry.kept_as_stored.contains(which))
            set_count(rs, column, value);
    };
    const HoleCounts& c = entry.counts;
    set(rows.games, games_long(hole), c.long_shots, HoleValue::long_shots);
    set(rows.games, games_approach(hole), c.approach, HoleValue::approach);
    set(rows.games, games_putts(hole), c.putts, HoleValue::putts);
    set(rows.games, games_penalty_rules(hole), c.penalty_rules, HoleValue::penalty_rules);
    set(rows.games, games_penalty_water(hole), c.penalty_water, HoleValue::penalty_water);
    set(rows.games, games_penalty_out_of_bounds(hole), c.penalty_out_of_bounds,
        HoleValue::penalty_out_of_bounds);
    set(rows.games, games_penalty_lost_ball(hole), c.penalty_lost_ball,
        HoleValue::penalty_lost_ball);
    const stored_round::HolePosition& p = entry.position;
    set(rows.games2, games2_fairway(hole), p.fairway, HoleValue::fairway);
    set(rows.games2, games2_sand_trap(hole), p.sand_trap, HoleValue::sand_trap);
    set(rows.games, games_missed(hole), p.missed, HoleValue::missed);
    set(rows.games2, games2_recovery(hole), p.recovery, HoleValue::recovery);
}

void write_shot_changes(data::Recordset& shots) {
    for (const data::SetAsideRow& shot : shots.set_aside_rows())
        data::delete_set_aside_row(shots.connection(), shot);
    if (shots.is_open())
        shots.update_batch();
}

void store_header(const RoundRows& rows, const RoundHeader& header, data::Recordset* shots) {
    const QVariant stored = rows.games2.field(games2_partners);
    rows.games2.set_field(
        games2_partners,
        round_key::partner_list(round_partners(
            stored.isNull() ? QList<int>() : round_key::partner_codes(stored.toString()), header)));
    rows.games.set_field(games_codef, header.course_code);
    rows.games.set_field(games_course_name, header.course_name);
    rows.games2.set_field(games2_conditions, header.conditions);
    rows.games2.set_field(games2_temperature, header.temperature);
    rows.games2.set_field(games2_fc, header.course_code);
    const bool stored_round = rows.games.edit_mode() != data::EditMode::AddNew;
    const QVariant key = rows.games.field(games_date);
    // A stored round that another program removed meanwhile: its rows that
    // were not written (nothing changed there) tell nothing, so it is asked
    // for; a cost row started for it is not stored alone.
    const auto refuse_if_round_removed = [&] {
        if (stored_round && !round_stored(rows.connection, key))
            throw data::DataError(round_removed_text, data::DataError::row_removed_state);
    };
    try {
        data::Transaction transaction(rows.connection);
        if (stored_round)
            hold_round(rows.connection, key);
        if (shots)
            write_checked_shot_changes(*shots, refuse_if_round_removed);
        rows.games2.update();
        rows.games.update();
        rows.cost.update();
        refuse_if_round_removed();
        transaction.commit();
    } catch (const data::DataError& e) {
        // One conflict is told once: every row of the round now holds what
        // is stored, none keeps a change checked against what was read
        // before, so the next save stores what the window shows.
        if (e.row_changed())
            for (data::Recordset* rs : {&rows.games2, &rows.games, &rows.cost})
                try {
                    rs->reread_current();
                } catch (const data::DataError&) {
                    // The next save finds out again.
                }
        throw;
    }
    if (shots)
        shots->forget_set_aside();
}

void start_new_round(const RoundRows& rows) {
    rows.games2.open();
    rows.games2.add_new();
    rows.games.add_new();
    rows.cost.open();
    start_cost_row(rows.cost, QString());
}

void stamp_round_key(const RoundRows& rows, const QString& key) {
    rows.games2.set_field(games2_date, key);
    rows.games.set_field(games_date, key);
    rows.cost.set_field(cost_date, key);
}

StartedRows start_missing_rows(const RoundRows& rows, const QString& key) {
    StartedRows started;
    if (!position_on_key(rows.games2, key)) {
        rows.games2.add_new();
        rows.games2.set_field(games2_date, key);
        started.games2 = true;
    }
    if (!position_on_key(rows.cost, key)) {
        start_cost_row(rows.cost, key);
        started.cost = true;
    }
    return started;
}

void store_missing_cost_row(data::Recordset& cost, const QString& key) {
    start_cost_row(cost, key);
    cost.update();
    cost.move_last();
}

void store_putt_data_left(data::Recordset& games2) {
    if (games2.is_open() && !games2.bof() && !games2.eof())
        games2.update();
}

bool position_on_key(data::Recordset& rs, const QString& key) {
    return stands_on_key(rs, key) ||
           course_tables::position_on_code(rs, QStringLiteral("date"), key);
}

bool position_on_key(data::Recordset& rs, const QString& key, int likely_row) {
    if (stands_on_key(rs, key))
        return true;
    if (likely_row >= 0 && likely_row < rs.visible_count()) {
        rs.set_absolute_position(likely_row);
        if (stands_on_key(rs, key))
            return true;
    }
    return position_on_key(rs, key);
}

} // namespace round_saving
