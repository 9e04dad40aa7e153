#pragma once
#include <QString>
#include <array>

namespace data {
class Connection;
class Recordset;
} // namespace data

// Saving the golfer's bag: the operations the clubs window asks for, on the
// bag's rows (the last sticks row, the sticknames row). No window here.
namespace club_saving {

// The recordsets that hold the bag, on one connection.
struct BagRows {
    data::Connection& connection;
    data::Recordset& sticks;
    data::Recordset& sticknames;
};

// The bag as the golfer leaves it, slot 1 first.
struct Bag {
    std::array<QString, 14> names;
    std::array<double, 14> averages{};
};

// Writes the names and averages into the bag's rows and stores the sticks
// row (with the shot counts pending in it) and the sticknames row in one
// transaction: both or neither. A failure rolls back, keeps the bag pending
// in the rows and raises data::DataError.
void store_bag(const BagRows& rows, const Bag& bag);

// Drops what the bag's rows hold pending (the shot counts included).
void drop_pending_changes(const BagRows& rows);

} // namespace club_saving
