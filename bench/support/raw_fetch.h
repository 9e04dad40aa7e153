#pragma once
// The plain way to read the rows a benchmark's subject reads: every column
// bound once to a buffer of its own C type, rows fetched many at a time. The
// least work ODBC can do to hand the rows over.
#include "platform/data/connection.h"

#include <QByteArray>

namespace bench {

// Runs one SELECT and fetches every row; returns the rows seen.
long long raw_fetch(data::Connection& conn, const QByteArray& select);

} // namespace bench
