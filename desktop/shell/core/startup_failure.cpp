#include "desktop/shell/core/startup_failure.h"

namespace startup_failure {

Cause cause_of(Stage stage, const QString& sql_state, const QString& description) {
    if (description.contains("database is locked", Qt::CaseInsensitive))
        return Cause::Locked;
    if (stage == Stage::Read)
        return Cause::Damaged;
    if (sql_state == "IM002" ||
        description.contains("Data source name not found", Qt::CaseInsensitive))
        return Cause::NoDataSource;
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
    }
    return french + "\n\n" + english + "\n\n(" + description.trimmed() + ")";
}

} // namespace startup_failure
