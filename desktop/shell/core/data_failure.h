#pragma once
#include <QString>

// What the golfer reads when a data access fails while the program runs:
// what happened and what to do, in the window's language, then the driver's
// own text.
namespace data_failure {

enum class Cause {
    Locked,   // another program holds the database
    Full,     // the disk (or the database's size limit) is full
    ReadOnly, // the file or the connection may only be read
    Damaged,  // a damaged file, or a database that is not ours
    Missing,  // a server's database lacks a table or column of ours
    Changed,  // another program changed the row since it was read
    Removed,  // another program removed the row since it was read
    Other,
};

Cause cause_of(const QString& sql_state, const QString& description);

// The message for a failed data access; the description alone for causes
// with nothing to add.
QString message(const QString& sql_state, const QString& description, bool french);

// True when a database server says by its SQLSTATE that a table or column
// does not exist (a file database says so in its description only).
bool is_missing_on_server(const QString& sql_state);

// What a golfer reads when is_missing_on_server, and what to do.
QString missing_on_server_text(bool french);

// True when a write met a round key (or another unique value) already stored.
bool is_duplicate_key(const QString& sql_state, const QString& description);

} // namespace data_failure
