#include "desktop/shell/core/data_failure.h"

#include "desktop/shell/core/language.h"
#include "platform/data/data_error.h"

#include <QStringList>

namespace data_failure {
namespace {

bool has(const QString& description, const char* text) {
    return description.contains(QLatin1String(text), Qt::CaseInsensitive);
}

} // namespace

Cause cause_of(const QString& sql_state, const QString& description) {
    if (sql_state == QLatin1String(data::DataError::row_changed_state))
        return Cause::Changed;
    if (sql_state == QLatin1String(data::DataError::row_removed_state))
        return Cause::Removed;
    // SQLite's busy time-out; PostgreSQL's lock time-out (55P03); MariaDB's
    // lock wait time-out.
    if (has(description, "database is locked") || has(description, "database table is locked") ||
        sql_state == "55P03" || has(description, "lock wait timeout"))
        return Cause::Locked;
    if (has(description, "database or disk is full") || has(description, "disk full") ||
        sql_state == "53100")
        return Cause::Full;
    if (has(description, "readonly database") || has(description, "read-only") ||
        sql_state == "25006")
        return Cause::ReadOnly;
    if (is_missing_on_server(sql_state))
        return Cause::Missing;
    if (has(description, "malformed") || has(description, "not a database") ||
        has(description, "no such table") || has(description, "no such column") ||
        has(description, "does not exist"))
        return Cause::Damaged;
    return Cause::Other;
}

QString message(const QString& sql_state, const QString& description, bool french) {
    QString lead;
    switch (cause_of(sql_state, description)) {
    case Cause::Locked:
        lead = language::pick(french,
                              "Un autre programme utilise la base de données en ce moment : rien "
                              "n'a été enregistré. Réessayez dans un instant.",
                              "Another program is using the database right now: nothing was "
                              "stored. Try again in a moment.");
        break;
    case Cause::Full:
        lead = language::pick(french,
                              "Le disque de la base de données est plein : rien n'a été "
                              "enregistré. Libérez de l'espace sur le disque, puis réessayez.",
                              "The database's disk is full: nothing was stored. Free some space "
                              "on the disk, then try again.");
        break;
    case Cause::ReadOnly:
        lead = language::pick(french,
                              "La base de données ne peut qu'être lue (fichier en lecture seule) "
                              ": rien n'a été enregistré. Rendez le fichier modifiable, puis "
                              "réessayez.",
                              "The database can only be read (a read-only file): nothing was "
                              "stored. Make the file writable, then try again.");
        break;
    case Cause::Damaged:
        lead = language::pick(
            french,
            "La base de données est endommagée ou n'est pas une base de Teebook_International. "
            "Quittez le programme et remettez en place une copie de la base de données.",
            "The database is damaged or is not a Teebook_International database. Quit the "
            "program and put a copy of the database back.");
        break;
    case Cause::Missing:
        lead = missing_on_server_text(french);
        break;
    case Cause::Changed:
        lead = language::pick(french,
                              "Un autre programme a modifié ces données depuis que vous les avez "
                              "ouvertes : vos modifications n'ont pas été enregistrées. Les "
                              "données enregistrées sont maintenant affichées.",
                              "Another program changed this data after you opened it: your "
                              "changes were not stored. The data as stored is shown now.");
        break;
    case Cause::Removed:
        lead = language::pick(french,
                              "Un autre programme a supprimé ces données depuis que vous les avez "
                              "ouvertes : rien n'a été enregistré.",
                              "Another program removed this data after you opened it: nothing "
                              "was stored.");
        break;
    case Cause::Other:
        return description;
    }
    return lead + "\n\n(" + description.trimmed() + ")";
}

QString missing_on_server_text(bool french) {
    return language::pick(
        french,
        "Il manque une table ou une colonne de Teebook_International dans la base de données "
        "TeeSync sur le serveur. Créez la base de données à partir de son schéma "
        "(desktop/db/schema_postgresql.sql pour PostgreSQL, desktop/db/schema_mariadb.sql pour "
        "MariaDB).",
        "A table or column of Teebook_International is missing from the TeeSync database on the "
        "server. Create the database from its schema (desktop/db/schema_postgresql.sql for "
        "PostgreSQL, desktop/db/schema_mariadb.sql for MariaDB).");
}

bool is_missing_on_server(const QString& sql_state) {
    static const QStringList missing = {"42S02", "42S22", "42P01", "42703"};
    return missing.contains(sql_state);
}

bool is_duplicate_key(const QString& sql_state, const QString& description) {
    return sql_state == "23505" || has(description, "UNIQUE constraint failed") ||
           has(description, "duplicate key") || has(description, "Duplicate entry");
}

} // namespace data_failure
