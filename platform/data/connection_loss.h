#pragma once
#include "platform/data/data_access.h"

#include <QString>

namespace data {

// True when a driver's SQLSTATE or text says that the connection to a
// database server broke (the server stopped or restarted, its socket or the
// network closed) or that the server could not be reached to make a new one.
bool is_connection_lost(const QString& sql_state, const QString& description);
inline bool is_connection_lost(const DataError& error) {
    return is_connection_lost(error.sql_state(), error.description());
}

// Raised by Connection::reconnect_if_lost when the connection to the server
// was lost and no new one can be made: the server still does not answer. It
// carries the driver's text of the failed connect, and what the action that
// needed the connection would have done (Unknown as raised).
class ServerNotAnswering : public AccessError {
public:
    explicit ServerNotAnswering(const DataError& error, Access access = Access::Unknown)
        : AccessError(error, access) {}
};

} // namespace data
