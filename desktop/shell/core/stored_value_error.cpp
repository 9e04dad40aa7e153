#include "desktop/shell/core/stored_value_error.h"

#include "desktop/shell/core/language.h"

StoredValueError::StoredValueError(Owner owner, const QString& key, int hole, const QString& value,
                                   const QString& reason)
    : sys::Error(
          QString("The value \"%1\" stored for hole %2 of %3 %4 is no count (%5).")
              .arg(value)
              .arg(hole)
              .arg(owner == Owner::Round ? "the round" : "the course", key.trimmed(), reason)),
      owner_(owner), key_(key.trimmed()), hole_(hole), value_(value) {}

QString StoredValueError::message(bool french) const {
    const QString where =
        owner_ == Owner::Round
            ? language::pick(french, "de la ronde du %1", "of the round of %1").arg(key_)
            : language::pick(french, "du terrain %1", "of the course %1").arg(key_);
    return language::pick(french,
                          "La valeur « %1 » enregistrée pour le trou %2 %3 n'est pas un nombre "
                          "que Teebook_International peut compter : un autre programme l'a "
                          "écrite. Corrigez cette valeur avec le programme qui l'a écrite, ou "
                          "choisissez des rondes qui ne comprennent pas celle-ci.",
                          "The value \"%1\" stored for hole %2 %3 is no number "
                          "Teebook_International can count with: another program wrote it. "
                          "Correct that value with the program that wrote it, or choose rounds "
                          "that leave this one out.")
        .arg(value_)
        .arg(hole_)
        .arg(where);
}
