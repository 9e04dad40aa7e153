#pragma once
#include "platform/data/data_access.h"

#include <QString>

// What the golfer reads when a data access fails while the program runs:
// what happened and what to do, in the window's language, then the driver's
// own text.
namespace data_failure {

enum class Cause {
    Locked,         // another program holds the database
    Full,           // the disk (or the database's size limit) is full
    ReadOnly,       // the file, its folder or the connection may only be read
    CannotMakeFile, // SQLite could not open or make a file beside the database (its journal)
    DiskError,      // a disk error, or a journal left by an interrupted save that cannot be undone
    Damaged,        // a damaged file, or a database that is not ours
    Missing,        // a server's database lacks a table or column of ours
    NoRights,       // the server refuses TeeSync's login a right on the database or its tables
    ConnectionLost, // the connection to a database server broke, or none can be made
    NoAnswer,       // it broke and a new one cannot be made (data::ServerNotAnswering)
    Changed,        // another program changed the row since it was read
    Removed,        // another program removed the row since it was read
    Other,
};

using data::Access;

Cause cause_of(const QString& sql_state, const QString& description);

// A text in the program's two languages.
struct Words {
    const char* french = "";
    const char* english = "";
    QString in(bool in_french) const;
    bool empty() const { return !*english; }
};

// How a window tells a failed access in its own terms: what its action could
// not read, or did not store; whether the window still holds what the golfer
// typed (said only then); and, while the server does not answer, the way out
// that window really has (said only when given).
struct WindowTerms {
    Words not_read;
    Words not_stored;
    bool holds_typing = false;
    Words way_out;
};

// Terms that claim nothing of a window: the data could not be read, nothing
// was stored.
const WindowTerms& general_terms();

// The message for a failed data access, in the window's terms: what happened
// (what a failed read could not show, or what was not stored) and what to
// do, then the description. An access that is not known is told as a change
// not stored.
QString message(const QString& sql_state, const QString& description, bool french,
                Access access = Access::Unknown, const WindowTerms& terms = general_terms());
// The same for an error raised: a connection that could not be made again
// (data::ServerNotAnswering) is told as a server that does not answer.
QString message(const data::DataError& error, bool french,
                const WindowTerms& terms = general_terms());

// True when a database server says by its SQLSTATE that a table or column
// does not exist (a file database says so in its description only).
bool is_missing_on_server(const QString& sql_state);

// What a golfer reads when is_missing_on_server, and what to do.
QString missing_on_server_text(bool french);

// The rights the login of TeeSync needs on a server, and who gives them.
QString rights_needed_text(bool french);

// The file of the default database that ./run makes and registers as
// TeeSync: Teebook_International/TeeSync.db in XDG_DATA_HOME, else in
// ~/.local/share.
QString default_database_path();
// The file name ./run keeps a damaged default database under, beside it.
QString default_database_aside_pattern(bool french);
// What to do about a damaged database (or, with damaged false, one that is
// not this program's): on the default one, ./run moves it aside (kept) and
// makes a new one; another one is put back from a copy.
QString damaged_default_database_text(bool french, bool damaged = true);

// True when a write met a round key (or another unique value) already stored.
bool is_duplicate_key(const QString& sql_state, const QString& description);

} // namespace data_failure
