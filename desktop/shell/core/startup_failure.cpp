/*
 * Sorts a failed start-up, either opening the TeeSync data source or reading its tables, into a
 * Cause, and turns that Cause into advice given in French and then in English. cause_of reads the
 * driver's SQL state and description. It tests the general data-access causes first, then the
 * file-system causes for SQLite only, then one branch per stage: reading, or connecting. message
 * and missing_parts_message build the text shown to the user from the private text helper and from
 * the shared data_failure sentences.
 */
#include "desktop/shell/core/startup_failure.h"

#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/core/language.h"
#include "platform/data/catalog.h"

#include <QRegularExpression>
#include <QStringList>

namespace startup_failure {
namespace {

// IM002 is the ODBC state for an unknown data source name; the description is matched as well, for
// drivers that report it only in words.
bool not_found(const QString& sql_state, const QString& description) {
    return sql_state == "IM002" ||
           description.contains("Data source name not found", Qt::CaseInsensitive);
}

// Matched on the description alone: the driver's library could not be loaded, which cause_of
// reports as a missing driver whatever the SQL state.
bool library_not_loaded(const QString& description) {
    return description.contains("Can't open lib", Qt::CaseInsensitive);
}

// The schema a server's database is made from, by server.
QString server_schemas(bool french) {
    // Both server schemas are named, because the data source's server type is not known where this
    // text is used (ServerNoDatabase, ServerNotOurs and the server branch of
    // missing_parts_message).
    return language::pick(french,
                          "desktop/db/schema_postgresql.sql pour PostgreSQL, "
                          "desktop/db/schema_mariadb.sql pour MariaDB",
                          "desktop/db/schema_postgresql.sql for PostgreSQL, "
                          "desktop/db/schema_mariadb.sql for MariaDB");
}

// The cause of a failed connection to a database server, from what its
// driver says (PostgreSQL's gives 08001 for every failure).
Cause server_connect_cause(const QString& sql_state, const QString& description) {
    // Tests run from the most specific to the catch-all, so a description matching several
    // patterns takes the first. A missing database is tested before the login patterns.
    static const QRegularExpression no_database(
        R"(database "[^"]*" does not exist|Unknown database)",
        QRegularExpression::CaseInsensitiveOption);
    if (no_database.match(description).hasMatch())
        return Cause::ServerNoDatabase;
    static const QRegularExpression refused(
        R"(authentication failed|role "[^"]*" does not exist|no password supplied|)"
        R"(Access denied|pg_hba\.conf)",
        QRegularExpression::CaseInsensitiveOption);
    // SQL state class 28 is the standard class for a refused authorisation. It counts even when
    // the description matches none of the refused patterns.
    if (sql_state.startsWith("28") || refused.match(description).hasMatch())
        return Cause::ServerLoginRefused;
    static const QRegularExpression not_answering(
        "Can't connect|server host|could not translate host name|could not connect|Connection "
        "refused|No such file or directory|timeout expired|timed out|No route to host|Is the "
        "server running|server closed the connection|Lost connection|server has gone away",
        QRegularExpression::CaseInsensitiveOption);
    // Besides the listed phrases, anything the general classifier calls a lost connection also
    // counts as a server that does not answer.
    if (not_answering.match(description).hasMatch() ||
        data_failure::cause_of(sql_state, description) == data_failure::Cause::ConnectionLost)
        return Cause::ServerNotAnswering;
    // Reached when the server said something none of the patterns know. For example, state 08001
    // with an unfamiliar description ends here.
    return Cause::ServerRefused;
}

// Gives one language's text for a cause; message calls it once for each language. Placeholders are
// filled per case: the driver and driver file, the default database path, or the server schemas.
QString text(Cause cause, bool french, const QString& driver) {
    switch (cause) {
    case Cause::NoDataSource:
        return language::pick(french,
                              "La source de données ODBC TeeSync n'existe pas. Lancez ./run pour "
                              "créer la base de données par défaut et inscrire TeeSync, ou "
                              "inscrivez vous-même une source de données TeeSync (odbcinst).",
                              "The ODBC data source TeeSync does not exist. Run ./run to create "
                              "the default database and register TeeSync, or register a TeeSync "
                              "data source yourself (odbcinst).");
    case Cause::DriverMissing:
        // An empty driver name is shown as "?" so the sentence still reads. %2 is the driver
        // registration file that data::catalog reports.
        return language::pick(
                   french,
                   "Le pilote ODBC %1 de la source de données TeeSync n'est pas inscrit dans %2 "
                   "(le fichier des pilotes, dans le dossier nommé par ODBCSYSINI quand il est "
                   "donné). Lancez ./run : il y inscrit le pilote SQLite3 de la base de données "
                   "par défaut. Un autre pilote s'y inscrit avec odbcinst -i -d.",
                   "The ODBC driver %1 of the data source TeeSync is not registered in %2 (the "
                   "file of the drivers, in the folder named by ODBCSYSINI when it is set). Run "
                   "./run: it registers there the SQLite3 driver of the default database. Another "
                   "driver is registered there with odbcinst -i -d.")
            .arg(driver.isEmpty() ? QString("?") : driver, data::catalog::driver_file());
    case Cause::CannotOpen:
        // %1 is the default database's path, so the user can tell whether TeeSync points at it.
        return language::pick(
                   french,
                   "La base de données de la source TeeSync ne peut pas être ouverte : son "
                   "fichier manque ou ne peut pas être lu. Si le fichier est là, rendez-le "
                   "lisible et son dossier modifiable. S'il manque : remettez-le en place ; si "
                   "TeeSync est la base de données par défaut (%1), lancez ./run, qui en crée une "
                   "nouvelle ; sinon retirez TeeSync (odbcinst -u -s -n TeeSync) et lancez ./run "
                   "pour utiliser la base de données par défaut.",
                   "The database of the data source TeeSync cannot be opened: its file is missing "
                   "or cannot be read. If the file is there, make it readable and its folder "
                   "writable. If it is missing: put it back; if TeeSync is the default database "
                   "(%1), run ./run, which makes a new one; otherwise remove TeeSync (odbcinst -u "
                   "-s -n TeeSync) and run ./run to use the default database.")
            .arg(data_failure::default_database_path());
    case Cause::Locked:
        return language::pick(french,
                              "La base de données TeeSync est verrouillée par un autre programme. "
                              "Fermez-le puis relancez Teebook_International.",
                              "The TeeSync database is locked by another program. Close that "
                              "program, then start Teebook_International again.");
    case Cause::Damaged:
        // The shared damaged-database advice from data_failure is appended after one space.
        return language::pick(french,
                              "La base de données TeeSync est endommagée ou n'est pas une base de "
                              "Teebook_International.",
                              "The TeeSync database is damaged or is not a Teebook_International "
                              "database.") +
               " " + data_failure::damaged_default_database_text(french);
    case Cause::ReadOnly:
        return language::pick(
            french,
            "La base de données TeeSync ne peut qu'être lue (son fichier ou son dossier est en "
            "lecture seule) et un enregistrement interrompu doit y être défait avant tout usage. "
            "Rendez le fichier de la base de données et son dossier modifiables, puis relancez "
            "Teebook_International : rien de ce qui était enregistré n'est perdu.",
            "The TeeSync database can only be read (its file or its folder is read-only) and an "
            "interrupted save must be undone in it before any use. Make the database file and its "
            "folder writable, then start Teebook_International again: nothing that was stored is "
            "lost.");
    case Cause::CannotMakeFile:
        return language::pick(
            french,
            "SQLite ne peut pas ouvrir ou créer un fichier à côté de la base de données TeeSync "
            "(son journal, dans le dossier de la base de données). Rendez le dossier de la base "
            "de données modifiable (le droit d'y créer des fichiers) et le fichier lisible, puis "
            "relancez Teebook_International.",
            "SQLite cannot open or make a file beside the TeeSync database (its journal, in the "
            "database's folder). Make the database's folder writable (the right to create files "
            "in it) and the file readable, then start Teebook_International again.");
    case Cause::DiskError:
        return language::pick(
            french,
            "La base de données TeeSync n'a pas pu être lue sur le disque. Le plus souvent, un "
            "enregistrement interrompu a laissé un journal (le fichier dont le nom finit par "
            "-journal, à côté de la base de données) que SQLite ne peut pas défaire parce que le "
            "dossier de la base de données ne peut pas être modifié : la base de données n'est "
            "pas endommagée. Rendez ce dossier modifiable de nouveau, sans effacer le journal, "
            "puis relancez Teebook_International : l'enregistrement interrompu est alors défait "
            "et rien de ce qui était enregistré n'est perdu. Sinon, vérifiez le disque.",
            "The TeeSync database could not be read on the disk. Most often a save that was "
            "interrupted left a journal (the file whose name ends in -journal, beside the "
            "database) that SQLite cannot undo because the database's folder cannot be changed: "
            "the database is not damaged. Make that folder writable again, without deleting the "
            "journal, then start Teebook_International again: the interrupted save is then undone "
            "and nothing that was stored is lost. Otherwise, check the disk.");
    case Cause::ServerNotAnswering:
        return language::pick(
            french,
            "Le serveur de base de données de la source TeeSync ne répond pas. Démarrez le "
            "serveur, ou vérifiez que le serveur et le port que nomme TeeSync sont justes et que "
            "le réseau le joint, puis relancez Teebook_International.",
            "The database server of the data source TeeSync does not answer. Start the server, "
            "or check that the server and port TeeSync names are right and that the network "
            "reaches it, then start Teebook_International again.");
    case Cause::ServerNoDatabase:
        return language::pick(
                   french,
                   "Le serveur de base de données de la source TeeSync répond, mais la base de "
                   "données que nomme TeeSync n'y existe pas. Créez-la sur le serveur avec ses "
                   "tables comme le dit le README (« Where things are kept ») : %1. Ou corrigez "
                   "le nom de la base de données (Database) de TeeSync. Puis relancez "
                   "Teebook_International.",
                   "The database server of the data source TeeSync answers, but the database "
                   "TeeSync names does not exist on it. Create it on the server with its tables "
                   "as the README says (\"Where things are kept\"): %1. Or correct the database "
                   "name (Database) of TeeSync. Then start Teebook_International again.")
            .arg(server_schemas(french));
    case Cause::ServerLoginRefused:
        return language::pick(
            french,
            "Le serveur de base de données de la source TeeSync refuse son utilisateur ou son mot "
            "de passe. Vérifiez l'utilisateur et le mot de passe de TeeSync (odbcinst -q -s -n "
            "TeeSync montre son entrée) et que cet utilisateur a le droit d'utiliser la base de "
            "données sur le serveur, puis relancez Teebook_International.",
            "The database server of the data source TeeSync refused its user or password. Check "
            "the user and password of TeeSync (odbcinst -q -s -n TeeSync shows its entry) and "
            "that this user may use the database on the server, then start "
            "Teebook_International again.");
    case Cause::ServerNoRights:
        // Built from three pieces: this sentence, the shared list of rights the server must grant,
        // and the restart request.
        return language::pick(french,
                              "Le serveur de base de données de la source TeeSync refuse à son "
                              "utilisateur le droit de lire ou d'écrire les tables de "
                              "Teebook_International.",
                              "The database server of the data source TeeSync refuses its user "
                              "the right to read or write the tables of Teebook_International.") +
               " " + data_failure::rights_needed_text(french) + " " +
               language::pick(french, "Puis relancez Teebook_International.",
                              "Then start Teebook_International again.");
    case Cause::ServerRefused:
        return language::pick(french,
                              "Le serveur de base de données de la source TeeSync refuse la "
                              "connexion ou ne répond pas. Vérifiez que le serveur fonctionne et "
                              "que la base de données, le nom d'utilisateur et le mot de passe de "
                              "TeeSync sont justes.",
                              "The database server of the data source TeeSync refused the "
                              "connection or does not answer. Check that the server is running "
                              "and that the database, user name and password of TeeSync are "
                              "right.");
    case Cause::ServerNotOurs:
        return language::pick(french,
                              "La base de données TeeSync sur le serveur ne peut pas être lue "
                              "comme une base de Teebook_International. Créez la base de données "
                              "à partir de son schéma comme le dit le README (« Where things are "
                              "kept ») : %1.",
                              "The TeeSync database on the server cannot be read as a "
                              "Teebook_International database. Create the database from its "
                              "schema as the README says (\"Where things are kept\"): %1.")
            .arg(server_schemas(french));
    case Cause::MissingTable:
        // Both the message and its language choice come from data_failure, and the driver argument
        // is not used.
        return data_failure::missing_on_server_text(french);
    }
    // Only reached for a value outside the enumerators, which yields an empty text.
    return {};
}

} // namespace

// server and data_source_listed come from the caller. server can be overridden below, while
// data_source_listed only matters at the connect stage. Each branch returns, so the order of the
// tests decides the cause.
Cause cause_of(Stage stage, const QString& sql_state, const QString& description,
               bool data_source_listed, bool server) {
    // SQLite's driver names itself in what it says, whatever name it was
    // registered under.
    if (description.contains(QLatin1String("[SQLite]")))
        server = false;
    // Locked and missing rights win at any stage and for any server. A lock reported while reading
    // still gives Locked, not Damaged.
    const data_failure::Cause general = data_failure::cause_of(sql_state, description);
    if (general == data_failure::Cause::Locked)
        return Cause::Locked;
    if (general == data_failure::Cause::NoRights)
        return Cause::ServerNoRights;
    // File-system causes apply only to a file database. On a server the same general cause falls
    // through to the stage tests and becomes a server cause.
    if (!server) {
        switch (general) {
        case data_failure::Cause::ReadOnly:
            return Cause::ReadOnly;
        case data_failure::Cause::CannotMakeFile:
            return Cause::CannotMakeFile;
        case data_failure::Cause::DiskError:
            return Cause::DiskError;
        default:
            break;
        }
    }
    // At the read stage the connection was made, so the failure lies in the database's contents or
    // in the connection dropping.
    if (stage == Stage::Read) {
        // A server's missing-table or missing-column state gets the text that names what is
        // missing on the server.
        if (data_failure::is_missing_on_server(sql_state))
            return Cause::MissingTable;
        if (general == data_failure::Cause::ConnectionLost)
            return Cause::ServerNotAnswering;
        // A file that lacks a table is not a Teebook_International database.
        return server ? Cause::ServerNotOurs : Cause::Damaged;
    }
    // The driver manager says "not found" for a data source whose driver is
    // not registered, too.
    if (library_not_loaded(description) ||
        (not_found(sql_state, description) && data_source_listed))
        return Cause::DriverMissing;
    // A name that is not found and not listed as a data source is simply absent. When it is
    // listed, the test above has already returned DriverMissing.
    if (not_found(sql_state, description))
        return Cause::NoDataSource;
    // Refused logins (28xxx) and broken connections (08xxx) come from a
    // server, whatever its driver is named.
    if (server || sql_state.startsWith("28") || general == data_failure::Cause::ConnectionLost)
        return server_connect_cause(sql_state, description);
    // Only a file database gets here: it connected to no server, was not found missing, and
    // matched no general cause, so its file cannot be opened.
    return Cause::CannotOpen;
}

// Any driver whose name lacks "sqlite", in any case, counts as a server. For example "SQLite3"
// gives false and "PostgreSQL Unicode" gives true.
bool is_server_driver(const QString& driver) {
    return !driver.contains("sqlite", Qt::CaseInsensitive);
}

// Prefers the library path quoted in the driver manager's text over the name the data source
// gives. For example, "Can't open lib 'libx.so'" yields libx.so; with no such quote the named
// driver is returned.
QString missing_driver(const QString& description, const QString& named_driver) {
    static const QRegularExpression lib(R"(Can't open lib '([^']*)')",
                                        QRegularExpression::CaseInsensitiveOption);
    const auto match = lib.match(description);
    return match.hasMatch() ? match.captured(1) : named_driver;
}

// French text, a blank line, the English text, another blank line, and then the driver's own
// words, trimmed and in parentheses, so the raw cause stays visible.
QString message(Cause cause, const QString& description, const QString& driver) {
    return text(cause, true, driver) + "\n\n" + text(cause, false, driver) + "\n\n(" +
           description.trimmed() + ")";
}

// server picks the closing advice: create the database from the server schemas, or the file advice
// from data_failure.
QString missing_parts_message(const QList<MissingPart>& missing, bool server) {
    // A database that is not ours at all lacks every table: a few are named.
    constexpr qsizetype named = 6;
    // Example with 10 missing parts: the first 6 are named, each as a table or as a column of a
    // table, followed by "and 4 more". With 6 or fewer, every part is named and nothing is added.
    const auto parts = [&](bool french) {
        QStringList names;
        // mid clamps, so a list shorter than the cap is taken whole.
        for (const MissingPart& part : missing.mid(0, named))
            names << (part.column.isEmpty()
                          ? language::pick(french, "la table %1", "the table %1").arg(part.table)
                          : language::pick(french, "la colonne %1 de la table %2",
                                           "the column %1 of the table %2")
                                .arg(part.column, part.table));
        if (missing.size() > named)
            names << language::pick(french, "et %1 autres", "and %1 more")
                         .arg(missing.size() - named);
        return names.join(", ");
    };
    // The lambda's text shadows the namespace's text helper inside this function. Each language is
    // assembled separately so that every placeholder gets that language's words.
    const auto text = [&](bool french) {
        return language::pick(french,
                              "Il manque à la base de données TeeSync %1, que "
                              "Teebook_International lit : ce n'est pas une base de données que "
                              "ce programme peut utiliser.",
                              "The TeeSync database lacks %1, which Teebook_International reads: "
                              "it is not a database this program can use.")
                   .arg(parts(french)) +
               " " +
               (server ? language::pick(french,
                                        "Créez la base de données sur le serveur à partir de son "
                                        "schéma comme le dit le README (« Where things are "
                                        "kept ») : %1.",
                                        "Create the database on the server from its schema as "
                                        "the README says (\"Where things are kept\"): %1.")
                             .arg(server_schemas(french))
                       : data_failure::damaged_default_database_text(french, false));
    };
    // Same layout as message, French first, but with no driver description, because the check
    // found parts missing rather than a driver error.
    return text(true) + "\n\n" + text(false);
}

} // namespace startup_failure
