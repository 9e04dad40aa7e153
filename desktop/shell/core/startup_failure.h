#pragma once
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
    ReadOnly,       // the database file or its folder may only be read
    CannotMakeFile, // SQLite cannot open or make a file beside the database
    DiskError,      // a disk error, or a journal that cannot be undone
    ServerRefused,  // a database server refused the login or cannot be reached
    MissingTable    // a database server answered: a table or column is missing
};

// The cause of a data-access error raised at the given stage, from its
// SQLSTATE (may be empty) and its description; data_source_listed tells
// whether the driver manager lists TeeSync among its data sources.
Cause cause_of(Stage stage, const QString& sql_state, const QString& description,
               bool data_source_listed = false);

// The driver of a data source that the driver manager could not load: the
// one named in its description ("Can't open lib 'X'"), else the driver
// the data source names (given), else "".
QString missing_driver(const QString& description, const QString& named_driver);

// The message shown before the program ends; driver names the missing
// driver for DriverMissing.
QString message(Cause cause, const QString& description, const QString& driver = {});

} // namespace startup_failure
