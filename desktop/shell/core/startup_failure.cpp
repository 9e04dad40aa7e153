#include "desktop/shell/core/startup_failure.h"

#include "desktop/shell/core/data_failure.h"

#include <QStringList>

namespace startup_failure {

Cause cause_of(Stage stage, const QString& sql_state, const QString& description) {
    if (data_failure::cause_of(sql_state, description) == data_failure::Cause::Locked)
        return Cause::Locked;
    if (stage == Stage::Read) {
        // A file that lacks a table is not a Teebook_International database.
        return data_failure::is_missing_on_server(sql_state) ? Cause::MissingTable : Cause::Damaged;
    }
    if (sql_state == "IM002" ||
        description.contains("Data source name not found", Qt::CaseInsensitive))
        return Cause::NoDataSource;
    // Connection errors (08xxx) and refused logins (28xxx) come from a server.
    if (sql_state.startsWith("08") || sql_state.startsWith("28"))
        return Cause::ServerRefused;
    return Cause::CannotOpen;
}

QString message(Cause cause, const QString& description) {
    QString french, english;
    switch (cause) {
    case Cause::NoDataSource:
        french = "La source de données ODBC TeeSync n'existe pas. Lancez ./run pour créer la "
                 "base de données par défaut et inscrire TeeSync, ou inscrivez vous-même une "
                 "source de données TeeSync (odbcinst).";
        english = "The ODBC data source TeeSync does not exist. Run ./run to create the default "
                  "database and register TeeSync, or register a TeeSync data source yourself "
                  "(odbcinst).";
        break;
    case Cause::CannotOpen:
        french = "La base de données de la source TeeSync ne peut pas être ouverte : son fichier "
                 "manque ou n'est pas accessible. Remettez le fichier en place, ou retirez "
                 "TeeSync (odbcinst -u -s -n TeeSync) et lancez ./run pour créer la base de "
                 "données par défaut.";
        english = "The database of the data source TeeSync cannot be opened: its file is missing "
                  "or cannot be reached. Put the file back, or remove TeeSync (odbcinst -u -s -n "
                  "TeeSync) and run ./run to create the default database.";
        break;
    case Cause::Locked:
        french = "La base de données TeeSync est verrouillée par un autre programme. Fermez-le "
                 "puis relancez Teebook_International.";
        english = "The TeeSync database is locked by another program. Close that program, then "
                  "start Teebook_International again.";
        break;
    case Cause::Damaged:
        french = "La base de données TeeSync est endommagée ou n'est pas une base de "
                 "Teebook_International. Remettez-en une copie, ou retirez TeeSync (odbcinst -u "
                 "-s -n TeeSync) et lancez ./run pour créer la base de données par défaut.";
        english = "The TeeSync database is damaged or is not a Teebook_International database. "
                  "Put a copy back, or remove TeeSync (odbcinst -u -s -n TeeSync) and run ./run "
                  "to create the default database.";
        break;
    case Cause::ServerRefused:
        french = "Le serveur de base de données de la source TeeSync refuse la connexion ou ne "
                 "répond pas. Vérifiez que le serveur fonctionne et que la base de données, le "
                 "nom d'utilisateur et le mot de passe de TeeSync sont justes.";
        english = "The database server of the data source TeeSync refused the connection or does "
                  "not answer. Check that the server is running and that the database, user name "
                  "and password of TeeSync are right.";
        break;
    case Cause::MissingTable:
        french = data_failure::missing_on_server_text(true);
        english = data_failure::missing_on_server_text(false);
        break;
    }
    return french + "\n\n" + english + "\n\n(" + description.trimmed() + ")";
}

} // namespace startup_failure
