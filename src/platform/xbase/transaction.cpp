/*
 * Ties nested transactions to scopes: each guard remembers the depth that it opened, and its
 * destructor rolls back that level unless it was committed.
 */
#include "platform/xbase/transaction.h"

#include "platform/base/error.h"
#include "platform/xbase/data_session.h"
#include "platform/xbase/storage/session_state.h"

namespace vorn {

Transaction::Transaction(DataSession& session) : session_(session.state_), depth_(session_->depth() + 1) {
    session_->begin();
}

Transaction::~Transaction() {
    // Inner levels left open go too: a guard of depth 1 with the session at depth 3 undoes all
    // three.
    while (open_ && session_->depth() >= depth_)
        session_->roll_back();
}

void Transaction::commit() {
    if (!open_ || session_->depth() != depth_)
        throw Bug("Potvrdit lze jen nejvnitřnější otevřenou transakci.");
    // Cleared first, so that the destructor does not roll back after a session commit that throws.
    open_ = false;
    session_->commit();
}

void Transaction::after_commit(std::function<void()> action) {
    if (session_->depth() == 0)
        action();
    else
        session_->after_commit(std::move(action));
}

void Transaction::on_rollback(std::function<void()> action) {
    if (session_->depth() != 0)
        session_->on_rollback(std::move(action));
}

ConsistentRead::ConsistentRead(DataSession& session) : session_(session.state_) {
    session_->begin_consistent_read();
}

ConsistentRead::~ConsistentRead() {
    session_->end_consistent_read();
}

}
