/*
 * Turns a database error into a message for the user. cause_of sorts the SQL state and driver text
 * into a Cause. lead writes the sentence for that cause in French or English, using the window's
 * terms to say what was not read or stored. message then adds the trimmed driver text in
 * parentheses. A ServerNotAnswering error skips sorting and is always reported as NoAnswer. The
 * texts about the missing schema, the rights needed and the default database file sit outside the
 * anonymous namespace and can also be called on their own.
 */
#include "desktop/shell/core/data_failure.h"

#include "desktop/shell/core/language.h"
#include "platform/data/connection_loss.h"
#include "platform/data/data_error.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

namespace data_failure {
namespace {

// The substring test ignores case, so a driver phrase matches whatever capitals the driver uses.
bool has(const QString& description, const char* text) {
    return description.contains(QLatin1String(text), Qt::CaseInsensitive);
}

// PostgreSQL's refusal for lack of a right (42501: "permission denied for
// table ...", a sequence, a schema, the database); MariaDB's for a table or a
// column (1142, 1143: "... command denied to user ...") and for the database
// as a whole (1044: "Access denied for user ... to database ..."), all with
// SQLSTATE 42000.
bool lacks_rights(const QString& sql_state, const QString& description) {
    // Compiled once, on first use. The third alternative needs "to database" after the user, so a
    // refusal text without those words does not match it.
    static const QRegularExpression refusal(
        R"(permission denied for|command denied to user|Access denied for user .* to database)",
        QRegularExpression::CaseInsensitiveOption);
    return sql_state == "42501" || refusal.match(description).hasMatch();
}

// What a failed access left undone, in the window's terms.
QString outcome(Access access, bool french, const WindowTerms& terms) {
    // A read takes the window's not_read words; every other access takes its not_stored words.
    return (access == Access::Read ? terms.not_read : terms.not_stored).in(french);
}

// " What you typed is still in the window." where the window holds it.
QString typing_kept(bool french, const WindowTerms& terms) {
    // A window that does not hold typed text adds nothing, so the sentence goes straight from the
    // outcome to the advice.
    if (!terms.holds_typing)
        return {};
    return " " + language::pick(french, "Ce que vous avez saisi est toujours dans la fenêtre.",
                                "What you typed is still in the window.");
}

// Empty when the window has no way out; otherwise a leading space separates it from the sentence
// before.
QString way_out(bool french, const WindowTerms& terms) {
    return terms.way_out.empty() ? QString() : " " + terms.way_out.in(french);
}

// Most causes put the outcome into %1. Missing, Changed and Removed do not use it. Only
// ConnectionLost and NoAnswer add typing_kept, and only NoAnswer adds the way out. Other leaves
// the switch and falls through to the generic text below.
QString lead(Cause cause, Access access, bool french, const WindowTerms& terms) {
    const QString result = outcome(access, french, terms);
    switch (cause) {
    case Cause::Locked:
        return language::pick(french,
                              "Un autre programme utilise la base de données en ce moment : %1. "
                              "Réessayez dans un instant.",
                              "Another program is using the database right now: %1. Try again "
                              "in a moment.")
            .arg(result);
    case Cause::Full:
        return language::pick(french,
                              "Le disque de la base de données est plein : %1. Libérez de "
                              "l'espace sur le disque, puis réessayez.",
                              "The database's disk is full: %1. Free some space on the disk, "
                              "then try again.")
            .arg(result);
    case Cause::ReadOnly:
        return language::pick(french,
                              "La base de données ne peut qu'être lue (son fichier ou son dossier "
                              "est en lecture seule) : %1. Rendez le fichier de la base de "
                              "données et son dossier modifiables, puis réessayez.",
                              "The database can only be read (its file or its folder is "
                              "read-only): %1. Make the database file and its folder writable, "
                              "then try again.")
            .arg(result);
    case Cause::CannotMakeFile:
        return language::pick(
                   french,
                   "SQLite n'a pas pu ouvrir ou créer un fichier à côté de la base de données "
                   "(son journal, que chaque enregistrement crée dans le dossier de la base de "
                   "données) : %1. Rendez le dossier de la base de données modifiable (le droit "
                   "d'y créer des fichiers) et le fichier lisible, puis réessayez.",
                   "SQLite could not open or make a file beside the database (its journal, which "
                   "every save makes in the database's folder): %1. Make the database's folder "
                   "writable (the right to create files in it) and the file readable, then try "
                   "again.")
            .arg(result);
    case Cause::DiskError:
        return language::pick(
                   french,
                   "La base de données n'a pas pu être lue ou écrite sur le disque : %1. Le plus "
                   "souvent, un enregistrement interrompu a laissé un journal (le fichier dont le "
                   "nom finit par -journal, à côté de la base de données) que SQLite ne peut pas "
                   "défaire parce que le dossier de la base de données ne peut pas être modifié. "
                   "Rendez ce dossier modifiable de nouveau, sans effacer le journal : "
                   "l'enregistrement interrompu est alors défait et rien de ce qui était "
                   "enregistré n'est perdu. Sinon, vérifiez le disque.",
                   "The database could not be read or written on the disk: %1. Most often a save "
                   "that was interrupted left a journal (the file whose name ends in -journal, "
                   "beside the database) that SQLite cannot undo because the database's folder "
                   "cannot be changed. Make that folder writable again, without deleting the "
                   "journal: the interrupted save is then undone and nothing that was stored is "
                   "lost. Otherwise, check the disk.")
            .arg(result);
    // The default-database recovery text is added after the quit advice, called with the language
    // only, so its damaged flag keeps the header's default.
    case Cause::Damaged:
        return language::pick(french,
                              "La base de données est endommagée ou n'est pas une base de "
                              "Teebook_International : %1. Quittez le programme.",
                              "The database is damaged or is not a Teebook_International "
                              "database: %1. Quit the program.")
                   .arg(result) +
               " " + damaged_default_database_text(french);
    case Cause::Missing:
        return missing_on_server_text(french);
    // The rights explanation follows the refusal sentence, separated by one space, so the user
    // sees which rights to request.
    case Cause::NoRights:
        return language::pick(french,
                              "Le serveur de base de données refuse à l'utilisateur de TeeSync "
                              "le droit de lire ou d'écrire les tables de "
                              "Teebook_International : %1.",
                              "The database server refuses the user of TeeSync the right to "
                              "read or write the tables of Teebook_International: %1.")
                   .arg(result) +
               " " + rights_needed_text(french);
    // A multi-argument arg fills %1 and %2 in a single pass, so a percent sign inside the outcome
    // text is not taken as another marker.
    case Cause::ConnectionLost:
        return language::pick(french,
                              "La connexion au serveur de base de données a été perdue : %1.%2 "
                              "Réessayez : le programme se connecte de nouveau au serveur dès "
                              "qu'il répond.",
                              "The connection to the database server was lost: %1.%2 Try again: "
                              "the program connects to the server again as soon as it answers.")
            .arg(result, typing_kept(french, terms));
    // %3 comes after "try again." so that, when the window offers a way out, it is the last
    // sentence.
    case Cause::NoAnswer:
        return language::pick(french,
                              "La connexion au serveur de base de données a été perdue et le "
                              "serveur ne répond toujours pas : %1.%2 Vérifiez que le serveur "
                              "fonctionne et que le réseau le joint, puis réessayez.%3",
                              "The connection to the database server was lost and the server "
                              "still does not answer: %1.%2 Check that the server is running and "
                              "can be reached, then try again.%3")
            .arg(result, typing_kept(french, terms), way_out(french, terms));
    // Changed and Removed take no outcome: their text already says nothing was stored, so the
    // window's terms are not used.
    case Cause::Changed:
        return language::pick(french,
                              "Un autre programme a modifié ces données depuis que vous les avez "
                              "ouvertes : vos modifications n'ont pas été enregistrées. Les "
                              "données enregistrées sont maintenant affichées.",
                              "Another program changed this data after you opened it: your "
                              "changes were not stored. The data as stored is shown now.");
    case Cause::Removed:
        return language::pick(french,
                              "Un autre programme a supprimé ces données depuis que vous les avez "
                              "ouvertes : rien n'a été enregistré.",
                              "Another program removed this data after you opened it: nothing "
                              "was stored.");
    case Cause::Other:
        break;
    }
    // Cause::Other ends here. A read gets the could-not-be-read text and any other access gets the
    // refused-change text; both point to the driver text that message appends below them.
    return access == Access::Read
               ? language::pick(french,
                                "La base de données n'a pas pu être lue : %1. Réessayez ; si "
                                "l'erreur revient, le texte de la base de données ci-dessous dit "
                                "ce qui manque.",
                                "The database could not be read: %1. Try again; if the error "
                                "comes back, the database's text below says what is wrong.")
                     .arg(result)
               : language::pick(french,
                                "La base de données a refusé la modification : %1. Réessayez ; "
                                "si l'erreur revient, le texte de la base de données ci-dessous "
                                "dit ce qu'elle refuse.",
                                "The database refused the change: %1. Try again; if the error "
                                "comes back, the database's text below says what it refuses.")
                     .arg(result);
}

} // namespace

// The checks run in a fixed order and the first match wins. For example, a description containing
// both "database is locked" and "disk I/O error" is reported as Locked, because the lock test
// comes first.
Cause cause_of(const QString& sql_state, const QString& description) {
    // The row-changed and row-removed states come from data::DataError and are tested before any
    // text, so a conflict carrying one of them is never read as another cause.
    if (sql_state == QLatin1String(data::DataError::row_changed_state))
        return Cause::Changed;
    if (sql_state == QLatin1String(data::DataError::row_removed_state))
        return Cause::Removed;
    // SQLite's busy time-out; PostgreSQL's lock time-out (55P03); MariaDB's
    // lock wait time-out.
    if (has(description, "database is locked") || has(description, "database table is locked") ||
        sql_state == "55P03" || has(description, "lock wait timeout"))
        return Cause::Locked;
    // Either the driver wording or the listed state is enough on its own for Full; the same holds
    // for ReadOnly below.
    if (has(description, "database or disk is full") || has(description, "disk full") ||
        sql_state == "53100")
        return Cause::Full;
    if (has(description, "readonly database") || has(description, "read-only") ||
        sql_state == "25006")
        return Cause::ReadOnly;
    // Tested before DiskError and before the rights and connection tests, so this wording always
    // maps to CannotMakeFile.
    if (has(description, "unable to open database file"))
        return Cause::CannotMakeFile;
    if (has(description, "disk I/O error"))
        return Cause::DiskError;
    // Before a lost connection: PostgreSQL's driver gives a refused
    // connection 08001, whatever the cause.
    if (lacks_rights(sql_state, description))
        return Cause::NoRights;
    if (data::is_connection_lost(sql_state, description))
        return Cause::ConnectionLost;
    // Tested before the Damaged phrases, so an error whose state is in is_missing_on_server's list
    // is reported as a schema to create, even when its text also says the table does not exist.
    if (is_missing_on_server(sql_state))
        return Cause::Missing;
    // Without such a state, the same kind of wording (no such table, no such column, does not
    // exist) is read as a damaged or foreign database.
    if (has(description, "malformed") || has(description, "not a database") ||
        has(description, "no such table") || has(description, "no such column") ||
        has(description, "does not exist"))
        return Cause::Damaged;
    return Cause::Other;
}

// Returns the French member when in_french is true, else the English one.
QString Words::in(bool in_french) const {
    return language::pick(in_french, french, english);
}

// One shared set of terms for windows that have none of their own: the generic could-not-be-read
// and nothing-stored phrases, typed text not held, and no way out.
const WindowTerms& general_terms() {
    static const WindowTerms terms{
        {"les données n'ont pas pu être lues", "the data could not be read"},
        {"rien n'a été enregistré", "nothing was stored"},
        false,
        {}};
    return terms;
}

// The cause is found from the raw description, but the trimmed copy is what goes in parentheses,
// after a blank line: lead + "\n\n(database is locked)".
QString message(const QString& sql_state, const QString& description, bool french, Access access,
                const WindowTerms& terms) {
    return lead(cause_of(sql_state, description), access, french, terms) + "\n\n(" +
           description.trimmed() + ")";
}

QString message(const data::DataError& error, bool french, const WindowTerms& terms) {
    // Tested by type before any state or text, so a ServerNotAnswering becomes NoAnswer with the
    // access it carries, whatever its SQL state says.
    if (dynamic_cast<const data::ServerNotAnswering*>(&error))
        return lead(Cause::NoAnswer, data::access_of(error), french, terms) + "\n\n(" +
               error.description().trimmed() + ")";
    return message(error.sql_state(), error.description(), french, data::access_of(error), terms);
}

// Also serves as the whole lead for Cause::Missing, with no outcome or driver explanation before
// it.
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

// Appended after the NoRights sentence; names the rights to grant on every table and, for
// PostgreSQL, on the sequences.
QString rights_needed_text(bool french) {
    return language::pick(
        french,
        "Cet utilisateur a besoin des droits SELECT, INSERT, UPDATE et DELETE sur chaque table de "
        "la base de données (et, sur PostgreSQL, USAGE sur leurs séquences) : le propriétaire "
        "des tables ou l'administrateur du serveur les lui donne, comme le dit le README "
        "(« Where things are kept »).",
        "That user needs the rights SELECT, INSERT, UPDATE and DELETE on every table of the "
        "database (and, on PostgreSQL, USAGE on their sequences): the owner of the tables or the "
        "server's administrator gives them, as the README says (\"Where things are kept\").");
}

// An unset or empty XDG_DATA_HOME falls back to the home folder's .local/share. For example, with
// it unset and the home at /home/u, the file is /home/u/.local/share, then the program's folder,
// then TeeSync.db.
QString default_database_path() {
    QString data_home = qEnvironmentVariable("XDG_DATA_HOME");
    if (data_home.isEmpty())
        data_home = QDir::homePath() + "/.local/share";
    return data_home + "/Teebook_International/TeeSync.db";
}

// Only a pattern shown in the text; its letters follow each language's own abbreviations for year,
// month, day, hour, minute and second.
QString default_database_aside_pattern(bool french) {
    return language::pick(french, "TeeSync-damaged-AAAAMMJJ-HHMMSS.db",
                          "TeeSync-damaged-YYYYMMDD-HHMMSS.db");
}

// %1 is the path with native separators, %2 the aside pattern and %3 the file phrase, all filled
// in one pass; the damaged flag only chooses between "the damaged file" and "the file".
QString damaged_default_database_text(bool french, bool damaged) {
    const QString file = damaged
                             ? language::pick(french, "le fichier endommagé", "the damaged file")
                             : language::pick(french, "le fichier", "the file");
    return language::pick(french,
                          "Si TeeSync est la base de données par défaut (%1), lancez ./run : il "
                          "met %3 de côté, gardé à côté d'elle sous le nom %2 "
                          "(la date et l'heure du jour), et crée une nouvelle base de données par "
                          "défaut. Sinon, remettez en place une copie de la base de données, ou "
                          "retirez TeeSync (odbcinst -u -s -n TeeSync) et lancez ./run pour "
                          "utiliser la base de données par défaut.",
                          "If TeeSync is the default database (%1), run ./run: it moves %3 "
                          "aside, kept beside it as %2 (today's date and time), and "
                          "makes a new default database. Otherwise put a copy of the database "
                          "back, or remove TeeSync (odbcinst -u -s -n TeeSync) and run ./run to "
                          "use the default database.")
        .arg(QDir::toNativeSeparators(default_database_path()),
             default_database_aside_pattern(french), file);
}

bool is_missing_on_server(const QString& sql_state) {
    // Built once; the state must equal one list entry exactly, so an empty state never matches.
    static const QStringList missing = {"42S02", "42S22", "42P01", "42703"};
    return missing.contains(sql_state);
}

// True for the state 23505 or for any of three driver phrases of a unique-key clash, each matched
// case-insensitively through has.
bool is_duplicate_key(const QString& sql_state, const QString& description) {
    return sql_state == "23505" || has(description, "UNIQUE constraint failed") ||
           has(description, "duplicate key") || has(description, "Duplicate entry");
}

} // namespace data_failure
