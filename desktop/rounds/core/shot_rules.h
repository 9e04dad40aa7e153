#pragma once
#include <QString>
#include <QVariant>

namespace data {
class Recordset;
}

// The shot table Stat_rounds: its columns, the words and captions stored in
// it, the hole query that narrows the shared shot recordset to one hole, and
// the default first shot of a hole.
namespace shot_rules {

// Column positions of Stat_rounds.
namespace col {
constexpr int date = 0;
constexpr int hole = 1;
constexpr int before = 2;
constexpr int after = 3;
constexpr int shot_type = 4;
constexpr int stick = 5;
constexpr int beyong_hole = 6;
constexpr int missed = 7;
constexpr int ts = 8;
constexpr int dz = 9;
constexpr int faireway = 10;
constexpr int penality = 11;
constexpr int shot = 12;
constexpr int stickval = 13;
constexpr int fairval = 14;
constexpr int penval = 15;
constexpr int shot_type_value = 16;
constexpr int cal = 17;
constexpr int NORMAL = 18;
constexpr int ADDPEN = 19;
constexpr int unit = 20;
constexpr int verges = 21;
} // namespace col

constexpr int putt_type = 3;    // shot_type_value of a putt
constexpr int putter_slot = 14; // stickval of the putter
// The longest remaining distance a golfer may type: tripled into feet it
// still fits a 16-bit whole number.
constexpr int max_typed_distance_digits = 4;

// Unit words: stored in the language of the moment, read in either.
QString feet_word(bool french);  // "Pieds" / "Feets"
QString yards_word(bool french); // "Verges" / "Yards"
bool is_feet(const QVariant& unit);
bool is_yards(const QVariant& unit);

// Captions of the grid's pick menus, by item index.
QString shot_type_caption(int index, bool french); // 1 Long, 2 Approach, 3 Putt
QString fairway_caption(int index, bool french);   // 1 fairway, 2 left, 3 right
QString penalty_caption(int index, bool french);   // 1..4, 5 the blank item
QString fairway_default(bool french);              // fairway_caption(1)

// The window state the shot procedures read: the round on screen, the hole
// shown (1 to 18), the texts of the yards and par boxes, the language.
struct HoleView {
    QString round_key;
    int hole = 1;
    QString yards_text;
    QString par_text;
    bool french = true;
};

// "Select * from Stat_rounds where ( date= '<key>' ) and hole = <h> order by shot"
// (a quote in the key is doubled).
QString hole_query(const QString& round_key, int hole);
// The recordset is open on the hole query of the round and hole shown.
bool is_narrowed(const data::Recordset& shots, const HoleView& view);

// Values read as the shot procedures compare them: Null counts as 0 / False.
int whole(const QVariant& value);
double number(const QVariant& value);
bool flag(const QVariant& value);

// Whether the recordset holds shot changes the round's save has not stored
// yet: shots added, changed or removed.
bool holds_unsaved_shots(const data::Recordset& shots);
// Gives those changes up: the shots removed count as rows again, and the
// shots added or changed are dropped.
void give_up_unsaved_shots(data::Recordset& shots);
// Closes the recordset when open, sets the hole query of the view and opens
// it. A recordset narrowed to that hole already and holding unsaved shots is
// left as it is: they are what the golfer sees.
void narrow_to_hole(data::Recordset& shots, const HoleView& view);
// Adds the default first shot of the hole, pending until the round's save:
// key, hole, shot 1, the fairway default with fairval 1, before and verges
// the yards.
void add_default_first_shot(data::Recordset& shots, const HoleView& view);
// Narrows the recordset to the hole; a hole without shots gets its default
// first shot. Ends on the first shot. Returns whether a default shot was
// added.
bool load_hole(data::Recordset& shots, const HoleView& view);
// The hole holds one shot only, and nothing was ever chosen or typed on it:
// no club, no type, no remaining distance, no penalty.
bool holds_only_untouched_default(const data::Recordset& shots);

} // namespace shot_rules

namespace shot_rules {

// The recordset stands on a shot (not at either end, not on a deleted row).
bool on_shot(const data::Recordset& shots);
// The grid's edit of the current shot joins the hole's pending changes (the
// shot recordset is batch-locked: nothing is stored before the round's
// save); nothing when the recordset stands on no shot.
void end_shot_edit(data::Recordset& shots);
// Writes a value into the current shot only when it differs from what the
// shot holds, so a hole already in order is not written again.
void set_if_changed(data::Recordset& shots, int position, const QVariant& value);
// A box text as a whole number for the distance and par columns; Null for a
// text that is no number.
QVariant box_value(const QString& text);

} // namespace shot_rules
