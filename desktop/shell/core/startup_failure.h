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
    CannotOpen,
    Locked,
    Damaged,
    ServerRefused, // a database server refused the login or cannot be reached
    MissingTable   // a database server answered: a table or column is missing
};

// The cause of a data-access error raised at the given stage, from its
// SQLSTATE (may be empty) and its description.
Cause cause_of(Stage stage, const QString& sql_state, const QString& description);

// The message shown before the program ends.
QString message(Cause cause, const QString& description);

} // namespace startup_failure
