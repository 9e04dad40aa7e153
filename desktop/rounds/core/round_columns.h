#pragma once

// Where a round's values stand in its rows, by column position (h is the hole
// number, 1 to 18). The procedures address columns by these positions only.
namespace round_columns {

// games: one row per round.
constexpr int games_date = 0;
constexpr int games_course_name = 1;
constexpr int games_codef = 2;
constexpr int games_long(int h) {
    return 3 * h;
}
constexpr int games_approach(int h) {
    return 3 * h + 1;
}
constexpr int games_putts(int h) {
    return 3 * h + 2;
}
constexpr int games_penalty_rules(int h) {
    return 4 * h + 59;
}
constexpr int games_penalty_water(int h) {
    return 4 * h + 60;
}
constexpr int games_penalty_out_of_bounds(int h) {
    return 4 * h + 61;
}
constexpr int games_penalty_lost_ball(int h) {
    return 4 * h + 62;
}
constexpr int games_missed(int h) {
    return h + 152;
}

// games2: one row per round.
constexpr int games2_date = 0;
constexpr int games2_conditions = 1;
constexpr int games2_partners = 2;
constexpr int games2_sand_trap(int h) {
    return h + 2;
}
constexpr int games2_recovery(int h) {
    return h + 20;
}
constexpr int games2_fairway(int h) {
    return h + 74;
}
// Hole h's putt block: the distance when putting starts, then the distances
// left after putts 1 to 5 in the five columns that follow.
constexpr int games2_putt_block(int h) {
    return 93 + 6 * (h - 1);
}
constexpr int games2_temperature = 201;
constexpr int games2_fc = 202;

// cost: the key, then twelve amounts.
constexpr int cost_date = 0;
constexpr int cost_first_amount = 1;
constexpr int cost_last_amount = 12;

// field_info: one row per course and tee.
constexpr int field_info_code = 0;
constexpr int field_info_yards(int h) {
    return h;
}
constexpr int field_info_handicap(int h) {
    return h + 18;
}
constexpr int field_info_par(int h) {
    return h + 37;
}

// qix_fields: one row per course and tee.
constexpr int qix_code = 0;
constexpr int qix_course_name = 1;
constexpr int qix_rating = 8;
constexpr int qix_slope = 9;

constexpr int hole_count = 18;

} // namespace round_columns
