#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace data {
class Connection;
class Recordset;
} // namespace data

// The shots whose round games no longer holds, and their removal. No window
// here.
namespace orphan_shots {

// The recordsets of the rounds and of the shots, on one connection.
struct PurgeRows {
    data::Connection& connection;
    data::Recordset& games;
    data::Recordset& shots;
};

// Opens games (with the text it holds) and the shots on "select * from
// Stat_rounds order by date,hole", walks the shots and calls found with each
// key that no round holds, once, in key order, as it is found; then deletes
// every shot of those keys in one transaction. Both recordsets are closed at
// the end, also on failure. Returns the keys found (as many as there are). A
// failure deletes nothing and raises data::DataError.
QStringList purge(const PurgeRows& rows, const std::function<void(const QString&)>& found);

} // namespace orphan_shots
