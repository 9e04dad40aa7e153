#include "desktop/rounds/core/shot_validation.h"

#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/text/conversions.h"

namespace shot_validation {
namespace {

using namespace shot_rules;
using data::Recordset;

// Null compares as undecided, which never counts as a match.
bool equals(const QVariant& value, int code) {
    return !value.isNull() && whole(value) == code;
}

void to_feet(Recordset& shots, bool french) {
    shots.set_field(col::unit, feet_word(french));
    shots.set_field(col::after, number(shots.field(col::after)) * 3);
}

// Step onto the shot before the current one; on the first shot, the
// recordset is left before its first row and false is returned.
bool previous_shot(Recordset& shots) {
    shots.move_previous();
    return !shots.bof();
}

// The walk itself; data and conversion errors end it where they happen.
bool walk(Recordset& shots, const HoleView& view, ShotCheck& check) {
    if (shots.visible_count() == 0)
        return true;
    shots.move_first();
    qint16 carried = text::to_int16(QVariant(view.yards_text));
    int n = 1;
    while (!shots.eof()) {
        set_if_changed(shots, col::shot, n);
        set_if_changed(shots, col::before, carried);
        if (shots.field(col::after).isNull())
            shots.set_field(col::after, 0);
        if (shots.field(col::unit).isNull()) {
            const bool putt = equals(shots.field(col::shot_type_value), putt_type);
            shots.set_field(col::unit, putt ? feet_word(view.french) : yards_word(view.french));
        }
        carried = text::to_int16(shots.field(col::after));
        if (equals(shots.field(col::shot_type_value), 0) || equals(shots.field(col::stickval), 0)) {
            check = {false, incomplete_shot_message(view.french, n)};
            return false;
        }
        ++n;
        if (equals(shots.field(col::shot_type_value), putt_type)) {
            if (previous_shot(shots) && is_yards(shots.field(col::unit)))
                to_feet(shots, view.french);
            shots.move_next();
        }
        shots.move_next();
    }
    shots.move_last();
    const QVariant type = shots.field(col::shot_type_value);
    if (!type.isNull() && whole(type) != putt_type) {
        if (number(shots.field(col::after)) == 0)
            set_if_changed(shots, col::cal, true);
        if (is_feet(shots.field(col::unit))) {
            shots.set_field(col::unit, yards_word(view.french));
            shots.set_field(col::after, number(shots.field(col::after)) / 3);
        }
    } else if (previous_shot(shots) && is_yards(shots.field(col::unit))) {
        to_feet(shots, view.french);
    }
    return true;
}

} // namespace

QString incomplete_shot_message(bool french, int shot_number) {
    const QString text = french
                             ? QStringLiteral("Il faut indiquer le bâton et le type de coup (QIX) "
                                              "pour le coup")
                             : QStringLiteral("Please indicate a golf club and the type of shot "
                                              "(QIX) for the shot");
    return shot_number > 0 ? text + ' ' + QString::number(shot_number) : text;
}

ShotCheck validate_shots(data::Recordset& shots, const HoleView& view) {
    ShotCheck check;
    // The hole's untouched default shot is no shot to complete: the commit
    // drops it.
    if (!is_narrowed(shots, view) || holds_only_untouched_default(shots))
        return check;
    try {
        walk(shots, view, check);
        if (on_shot(shots))
            shots.update(); // the last row changed, written now so a failure shows here
    } catch (const data::DataError& e) {
        check = {false, e.description()};
    } catch (const text::ConversionError&) {
        // A yards box that holds no number or a distance beyond the 16-bit
        // range: the walk stops with what it reached.
    }
    return check;
}

} // namespace shot_validation
