#include "platform/data/transaction.h"

namespace data {

Transaction::Transaction(Connection& connection) : connection_(connection) {
    connection_.begin_transaction();
    depth_ = connection_.transaction_depth();
}

Transaction::~Transaction() {
    if (committed_)
        return;
    // Levels begun inside this one and left running go too; a transaction that
    // already ended (a failed outermost commit) is not touched again.
    while (connection_.is_open() && connection_.transaction_depth() >= depth_)
        connection_.rollback();
}

void Transaction::commit() {
    if (committed_)
        return;
    if (connection_.transaction_depth() != depth_)
        throw DataError("The transaction ended or an inner one is still running: nothing of it "
                        "was committed.");
    connection_.commit();
    committed_ = true;
}

} // namespace data
