#pragma once
// The plain way to read the rows a benchmark's subject reads: every column
// bound once to a buffer of its own C type, rows fetched many at a time. The
// least work ODBC can do to hand the rows over.
#include "platform/data/connection.h"

#include <QByteArray>

namespace bench {

// The block for a SELECT of a few rows (a round's rows, a hole's shots).
constexpr SQLULEN few_rows_block = 16;

// Runs one SELECT and fetches every row, block rows per call; returns the
// rows seen. A SELECT of a few rows is fetched quickest with a small block.
long long raw_fetch(data::Connection& conn, const QByteArray& select, SQLULEN block = 256);

} // namespace bench
