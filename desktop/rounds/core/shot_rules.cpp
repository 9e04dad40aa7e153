/*
 * Helpers behind the shot grid of one hole: caption and unit words in either language, typed-text
 * and stored-value conversions, and the narrowing of the shared shot recordset to one round and
 * hole through the text of its query. is_narrowed compares the command text with hole_query, so
 * narrow_to_hole, load_hole and the checks in other files agree on one hole only while both build
 * the query the same way. load_hole narrows the recordset, gives an empty hole its default first
 * shot and ends on the first row.
 */
#include "desktop/rounds/core/shot_rules.h"
#include "platform/data/connection.h"

#include "platform/data/recordset.h"
#include "platform/text/conversions.h"

#include <cmath>

namespace shot_rules {
namespace {

// Maps a one-based menu index to a caption of the chosen language; with first 1, index 3 reads
// element 2 ("Putt" for shot types), and index 0 or 4 gives an empty string.
QString pick(int index, bool french, std::initializer_list<const char*> fr,
             std::initializer_list<const char*> en, int first) {
    const auto& list = french ? fr : en;
    const int i = index - first;
    if (i < 0 || i >= int(list.size()))
        return {};
    return QString::fromUtf8(list.begin()[i]);
}

} // namespace

// Null for text that is no number or whose magnitude exceeds the 32-bit range, so the int
// conversion below cannot overflow.
QVariant box_value(const QString& box_text) {
    const auto value = text::parse_number(box_text);
    if (!value || std::abs(*value) > 2147483647.0)
        return {};
    return int(text::round_half_even(*value));
}

// The checks run in this order so no field is read at either end of the recordset or on a row
// already removed.
bool on_shot(const data::Recordset& shots) {
    return shots.is_open() && !shots.bof() && !shots.eof() && !shots.current_row_deleted();
}

void end_shot_edit(data::Recordset& shots) {
    if (on_shot(shots))
        shots.update();
}

void set_if_changed(data::Recordset& shots, int position, const QVariant& value) {
    const QVariant old = shots.field(position);
    // A switch between Null and a value is always written; two Nulls never are.
    if (old.isNull() != value.isNull())
        return shots.set_field(position, value);
    if (value.isNull())
        return;
    // Numbers compare by value, so a stored 3 and a new 3.0 count as equal and are not written
    // again; anything else compares as text.
    const bool numeric = text::is_numeric(value) && text::is_numeric(old);
    if (numeric ? text::to_double(old) != text::to_double(value)
                : old.toString() != value.toString())
        shots.set_field(position, value);
}

QString feet_word(bool french) {
    return french ? QStringLiteral("Pieds") : QStringLiteral("Feets");
}

QString yards_word(bool french) {
    return french ? QStringLiteral("Verges") : QStringLiteral("Yards");
}

// Matches the word of either language, since a shot keeps the word of the language it was stored
// in.
bool is_feet(const QVariant& unit) {
    const QString u = unit.toString();
    return !unit.isNull() && (u == feet_word(true) || u == feet_word(false));
}

bool is_yards(const QVariant& unit) {
    const QString u = unit.toString();
    return !unit.isNull() && (u == yards_word(true) || u == yards_word(false));
}

QString shot_type_caption(int index, bool french) {
    return pick(index, french, {"Long", "Approche", "Putt"}, {"Long", "Approach", "Putt"}, 1);
}

QString fairway_caption(int index, bool french) {
    return pick(index, french, {"Dans l'allé", "Gauche", "Droite"}, {"Fairway", "Left", "Right"},
                1);
}

QString penalty_caption(int index, bool french) {
    return pick(index, french, {"Eau", "Balle perdue", "Règlement", "Hors limites", " "},
                {"Water Hazard", "Lost Ball", "Rules", "Out of Bounds", " "}, 1);
}

QString fairway_default(bool french) {
    return fairway_caption(1, french);
}

QString hole_query(const QString& round_key, int hole) {
    return QStringLiteral("Select * from Stat_rounds where ( date= ") +
           data::quote_literal(round_key) + QStringLiteral(" ) and hole = ") +
           QString::number(hole) + QStringLiteral(" order by shot");
}

bool is_narrowed(const data::Recordset& shots, const HoleView& view) {
    return shots.is_open() && !view.round_key.trimmed().isEmpty() &&
           shots.command_text() == hole_query(view.round_key, view.hole);
}

// Null reads 0 here, as in number and flag, so absent columns compare like untouched ones.
int whole(const QVariant& value) {
    if (value.isNull())
        return 0;
    return int(text::round_half_even(text::val(value.toString())));
}

double number(const QVariant& value) {
    return value.isNull() ? 0.0 : text::val(value.toString());
}

bool flag(const QVariant& value) {
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString s = value.toString().trimmed();
    // Text counts as true when it reads "true" in any case or as a nonzero number.
    return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text::val(s) != 0;
}

bool holds_unsaved_shots(const data::Recordset& shots) {
    return shots.has_pending_changes() || !shots.set_aside_rows().isEmpty();
}

void give_up_unsaved_shots(data::Recordset& shots) {
    // Set-aside rows come back first; the batch is only cancelled on an open recordset.
    shots.forget_set_aside();
    if (shots.is_open())
        shots.cancel_batch();
}

void narrow_to_hole(data::Recordset& shots, const HoleView& view) {
    // Reopening would load the stored rows in place of the pending ones, so the recordset stays as
    // it is.
    if (is_narrowed(shots, view) && holds_unsaved_shots(shots))
        return;
    if (shots.is_open())
        shots.close();
    shots.set_command_text(hole_query(view.round_key, view.hole));
    shots.open();
}

void add_default_first_shot(data::Recordset& shots, const HoleView& view) {
    shots.add_new();
    shots.set_field(col::date, view.round_key);
    shots.set_field(col::hole, view.hole);
    const QVariant yards = box_value(view.yards_text);
    if (!yards.isNull()) {
        shots.set_field(col::before, yards);
        shots.set_field(col::verges, yards);
    }
    shots.set_field(col::faireway, fairway_default(view.french));
    shots.set_field(col::shot, 1);
    shots.set_field(col::fairval, 1);
    // Explicitly Null, so the remaining distance stays blank until the golfer types it.
    shots.set_field(col::after, QVariant()); // blank until typed
    shots.update();
}

bool load_hole(data::Recordset& shots, const HoleView& view) {
    narrow_to_hole(shots, view);
    bool added = false;
    if (shots.visible_count() == 0) {
        add_default_first_shot(shots, view);
        added = true;
    }
    // Checked again because the add may leave no visible row, and move_first needs one.
    if (shots.visible_count() > 0)
        shots.move_first();
    return added;
}

bool holds_only_untouched_default(const data::Recordset& shots) {
    if (!shots.is_open() || shots.visible_count() != 1)
        return false;
    // Reads row 0 without moving the cursor; fairval is not checked because the default shot
    // already sets it to 1.
    return whole(shots.value_at(0, col::stickval)) == 0 &&
           whole(shots.value_at(0, col::shot_type_value)) == 0 &&
           number(shots.value_at(0, col::after)) == 0 && whole(shots.value_at(0, col::penval)) == 0;
}

} // namespace shot_rules
