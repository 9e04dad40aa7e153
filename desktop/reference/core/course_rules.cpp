/*
 * Turns a hole box's text into a rounded whole number and applies the course editor's checks to
 * it. Each check first parses with hole_value and refuses unreadable text with an empty message.
 * Otherwise it tests ranges and duplicates in a fixed order, with messages chosen through
 * language::pick.
 */
#include "desktop/reference/core/course_rules.h"

#include "desktop/shell/core/language.h"
#include "platform/text/conversions.h"

#include <cmath>

namespace course_rules {
namespace {

// The signed 16-bit range that yards and handicaps must fit.
bool in_int16_range(qint64 v) {
    return v >= -32768 && v <= 32767;
}

Refusal refusal(bool french, const char* french_text, const char* english_text) {
    return {language::pick(french, french_text, english_text)};
}

Refusal out_of_range(bool french) {
    return refusal(french, "La valeur doit être comprise entre -32768 et 32767.",
                   "The value must be between -32768 and 32767.");
}

} // namespace

std::optional<qint64> hole_value(const QString& text) {
    const auto v = text::parse_number(text);
    // Magnitudes beyond 1e15 are treated as no number, so the conversion to qint64 cannot
    // overflow.
    if (!v || std::abs(*v) > 1e15)
        return std::nullopt;
    // Halves go to even: "2.5" gives 2 and "3.5" gives 4.
    return qint64(text::round_half_even(*v));
}

Check check_hole_yards(const QString& text, bool french) {
    const auto value = hole_value(text);
    // Text that is no number is refused with an empty message.
    if (!value)
        return Refusal{};
    if (!in_int16_range(*value))
        return out_of_range(french);
    return std::nullopt;
}

bool handicap_taken(qint64 value, const QStringList& other_holes) {
    for (const QString& other : other_holes)
        if (hole_value(other) == value)
            return true;
    return false;
}

Check check_hole_handicap(const QString& text, const QStringList& other_holes, bool french) {
    const auto value = hole_value(text);
    if (!value)
        return Refusal{};
    // Zero is accepted before the duplicate test, so several holes may hold 0.
    if (*value == 0)
        return std::nullopt;
    // The duplicate test runs before the upper limit. A 7 already typed on another hole gives the
    // duplicate message. Only values in the 16-bit range are looked for among the other holes.
    if (in_int16_range(*value) && handicap_taken(*value, other_holes))
        return refusal(french, "Cette handicap est attri1buée à un autre trou",
                       "This handicap is associated to another hole.");
    // Any value above 18 is refused here, including those above 32767, so out_of_range below is
    // reached only by values under -32768.
    if (*value > 18)
        return refusal(french, "La valeur de l'Handicap doit être inférieure à 19.",
                       "The handicap must be under 19.");
    if (!in_int16_range(*value))
        return out_of_range(french);
    return std::nullopt;
}

Check check_hole_par(const QString& text, bool french) {
    const auto value = hole_value(text);
    if (!value)
        return Refusal{};
    // 0 passes, "6" and "2" are refused, and "4.5" rounds to 4 and passes.
    if (*value != 0 && (*value < 3 || *value > 5))
        return refusal(french, "La Normale doit être inférieure à 6 et supérieur à 2.",
                       "The par must be under 6 and above 2.");
    return std::nullopt;
}

Check check_course_header(const QString& name, const QString& rating, const QString& slope,
                          bool french) {
    // Boxes holding only blanks count as empty. After this test the name is not checked further.
    if (name.trimmed().isEmpty() || rating.trimmed().isEmpty() || slope.trimmed().isEmpty())
        return refusal(
            french, "Attention : Il faut entrer le nom, la moyenne, et la difficulté du terrain.",
            "Attention : Attention: Please enter golf course's name, rating and Slop.");
    // Several "." pass the key filter and a paste passes none: a rating or a
    // slope that is no number is never stored.
    if (!text::is_numeric(rating.trimmed()) || !text::is_numeric(slope.trimmed()))
        return refusal(french, "Attention : La moyenne et la difficulté doivent être des nombres.",
                       "Attention : Rating and Slope must be numbers.");
    return std::nullopt;
}

} // namespace course_rules
