/*
 * Turns a value read where a count is stored into a 32-bit count, or refuses it, and builds the
 * error that names a refused value. stored_count narrows text::exact_whole's 64-bit result to the
 * qint32 range. stored_value_text gives the value as messages show it, and of_round passes it to
 * the constructor with the round key shown as a stamp. The constructor's English description keeps
 * the conversion's reason; message() gives the golfer's text in French or English without it.
 */
#include "desktop/shell/core/stored_value_error.h"

#include "desktop/shell/core/language.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "platform/text/conversions.h"

#include <limits>

std::optional<qint32> stored_count(const QVariant& v) {
    const std::optional<qint64> whole = text::exact_whole(v);
    // Both ends are inclusive: 2147483647 passes, while 2147483648 gives nullopt before it can
    // reach the narrowing cast below.
    if (!whole || *whole < std::numeric_limits<qint32>::min() ||
        *whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*whole);
}

QString stored_value_text(const QVariant& v) {
    // A REAL keeps 15 significant digits in 'g' form, so 2.5 shows as "2.5". Every other type,
    // text included, goes through toString.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// key is trimmed once for the description and once for key_, so description() and message() name
// the same round or course. advice only changes the closing suggestion in message().
StoredValueError::StoredValueError(Owner owner, const QString& key, int hole, const QString& value,
                                   const QString& reason, Advice advice)
    : sys::Error(
          QString("The value \"%1\" stored for hole %2 of %3 %4 is no count (%5).")
              .arg(value)
              .arg(hole)
              .arg(owner == Owner::Round ? "the round" : "the course", key.trimmed(), reason)),
      owner_(owner), key_(key.trimmed()), hole_(hole), value_(value), advice_(advice) {}

StoredValueError StoredValueError::of_round(const QString& key, int hole, const QVariant& v) {
    // key_ holds the stamp as shown ("yyyy-mm-dd hh:mm:ss"), not the stored key. advice keeps its
    // default, ChooseRounds.
    return StoredValueError(Owner::Round, teeBook_tools::format_stamp(key.trimmed()), hole,
                            stored_value_text(v),
                            QStringLiteral("no whole number a count can hold"));
}

QString StoredValueError::message(bool french) const {
    const QString where =
        owner_ == Owner::Round
            ? language::pick(french, "de la ronde du %1", "of the round of %1").arg(key_)
            : language::pick(french, "du terrain %1", "of the course %1").arg(key_);
    const QString leave_out =
        advice_ == Advice::ChooseRounds
            ? language::pick(french, "choisissez des rondes qui ne comprennent pas celle-ci",
                             "choose rounds that leave this one out")
            : language::pick(french, "choisissez un autre terrain", "choose another course");
    // %1 is the stored text, %2 the hole, %3 the round or course phrase and %4 the way to leave
    // the value out, chosen from advice_.
    return language::pick(french,
                          "La valeur « %1 » enregistrée pour le trou %2 %3 n'est pas un nombre "
                          "que Teebook_International peut compter : un autre programme l'a "
                          "écrite. Corrigez cette valeur avec le programme qui l'a écrite, ou "
                          "%4.",
                          "The value \"%1\" stored for hole %2 %3 is no number "
                          "Teebook_International can count with: another program wrote it. "
                          "Correct that value with the program that wrote it, or %4.")
        .arg(value_)
        .arg(hole_)
        .arg(where, leave_out);
}
