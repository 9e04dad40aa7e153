#pragma once

namespace data {

// Gives the memory that closed recordsets kept for the next ones back to the
// system. For when a window that read many rows has closed: the next
// recordsets then start on fresh memory again.
void give_back_memory();

} // namespace data
