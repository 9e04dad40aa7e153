#pragma once
#include <QList>
#include <QString>

// What start-up says when it cannot reach its database: what is wrong, what
// to do, and the driver's own description. The interface language is not
// known yet at that point, so the text is French, then English.
namespace startup_failure {

enum class Stage {
    Connect, // opening the data source TeeSync
    Read,    // reading the settings, club names and rounds
};

enum class Cause {
    NoDataSource,
    DriverMissing, // TeeSync exists, its ODBC driver is not registered
    CannotOpen,
    Locked,
    Damaged,
    ReadOnly,           // the database file or its folder may only be read
    CannotMakeFile,     // SQLite cannot open or make a file beside the database
    DiskError,          // a disk error, or a journal that cannot be undone
    ServerNotAnswering, // the database server cannot be reached
    ServerNoDatabase,   // the server answers; the database TeeSync names is not there
    ServerLoginRefused, // the server refused TeeSync's user or password
    ServerNoRights,     // the server refuses TeeSync's user a right on the database or its tables
    ServerRefused,      // the server refused the connection otherwise
    ServerNotOurs,      // the database on the server cannot be read as Teebook_International's
    MissingTable        // a database server answered: a table or column is missing
};

// The cause of a data-access error raised at the given stage, from its
// SQLSTATE (may be empty) and its description; data_source_listed tells
// whether the driver manager lists TeeSync among its data sources, server
// whether its driver is another than SQLite's (a file's advice never fits a
// server).
Cause cause_of(Stage stage, const QString& sql_state, const QString& description,
               bool data_source_listed = false, bool server = false);

// Whether a driver, as a data source names it (its registered name or its
// library), is another than SQLite's: its database is on a server.
bool is_server_driver(const QString& driver);

// The driver of a data source that the driver manager could not load: the
// one named in its description ("Can't open lib 'X'"), else the driver
// the data source names (given), else "".
QString missing_driver(const QString& description, const QString& named_driver);

// The message shown before the program ends; driver names the missing
// driver for DriverMissing.
QString message(Cause cause, const QString& description, const QString& driver = {});

// What the database lacks of what the program reads: a whole table (column
// empty) or one column of a table.
struct MissingPart {
    QString table;
    QString column;
};

// The message for a database that lacks tables or columns the program reads:
// which, that the database is not one the program can use, and what to do
// (on a server: make the database from its schema; otherwise: what ./run
// does with the default database).
QString missing_parts_message(const QList<MissingPart>& missing, bool server);

} // namespace startup_failure
