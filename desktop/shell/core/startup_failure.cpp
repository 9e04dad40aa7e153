#include "desktop/shell/core/startup_failure.h"

#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/core/language.h"
#include "platform/data/catalog.h"

#include <QRegularExpression>
#include <QStringList>

namespace startup_failure {
namespace {

bool not_found(const QString& sql_state, const QString& description) {
    return sql_state == "IM002" ||
           description.contains("Data source name not found", Qt::CaseInsensitive);
}

bool library_not_loaded(const QString& description) {
    return description.contains("Can't open lib", Qt::CaseInsensitive);
}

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
    case Cause::MissingTable:
        return data_failure::missing_on_server_text(french);
    }
    return {};
}

} // namespace

Cause cause_of(Stage stage, const QString& sql_state, const QString& description,
               bool data_source_listed) {
    switch (data_failure::cause_of(sql_state, description)) {
    case data_failure::Cause::Locked:
        return Cause::Locked;
    case data_failure::Cause::ReadOnly:
        return Cause::ReadOnly;
    case data_failure::Cause::CannotMakeFile:
        return Cause::CannotMakeFile;
    case data_failure::Cause::DiskError:
        return Cause::DiskError;
    case data_failure::Cause::ConnectionLost:
        return Cause::ServerRefused;
    default:
        break;
    }
    if (stage == Stage::Read) {
        // A file that lacks a table is not a Teebook_International database.
        return data_failure::is_missing_on_server(sql_state) ? Cause::MissingTable : Cause::Damaged;
    }
    // The driver manager says "not found" for a data source whose driver is
    // not registered, too.
    if (library_not_loaded(description) ||
        (not_found(sql_state, description) && data_source_listed))
        return Cause::DriverMissing;
    if (not_found(sql_state, description))
        return Cause::NoDataSource;
    // Refused logins (28xxx) come from a server.
    if (sql_state.startsWith("28"))
        return Cause::ServerRefused;
    return Cause::CannotOpen;
}

QString missing_driver(const QString& description, const QString& named_driver) {
    static const QRegularExpression lib(R"(Can't open lib '([^']*)')",
                                        QRegularExpression::CaseInsensitiveOption);
    const auto match = lib.match(description);
    return match.hasMatch() ? match.captured(1) : named_driver;
}

QString message(Cause cause, const QString& description, const QString& driver) {
    return text(cause, true, driver) + "\n\n" + text(cause, false, driver) + "\n\n(" +
           description.trimmed() + ")";
}

} // namespace startup_failure
