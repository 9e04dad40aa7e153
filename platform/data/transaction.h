#pragma once
#include "platform/data/connection.h"

namespace data {

// Brackets writes that must be stored together: the constructor begins a
// transaction (a savepoint inside a running one), commit() ends it, and
// leaving the scope without a successful commit() rolls it back, also when
// an exception passes.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& connection_;
    int depth_; // the connection's depth inside this transaction
    bool committed_ = false;
};

} // namespace data
