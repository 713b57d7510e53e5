#pragma once

#include <functional>

namespace vorn {

class DataSession;

/// Makes the writes of a data session all or nothing, across tables and folders and across a crash. It rolls back
/// unless committed. The session reads its own writes; others see none of them before the commit.
///
/// Guards nest: an inner one that is not committed undoes only its own writes, and nothing is stored before the
/// outermost commits. Ask the user before opening one.
class Transaction {
public:
    explicit Transaction(DataSession& session);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// When the outermost commit returns, the writes are on the disk. When it throws, none of them happened.
    void commit();

    /// Runs `action` once the outermost guard has committed, and never after a rollback: for refreshing windows.
    void after_commit(std::function<void()> action);
};

/// While it lives, all that a session reads comes from one moment between saves, whatever the tables. Other stations'
/// commits wait for it, so hold it only while reading and never while the user is asked something.
class ConsistentRead {
public:
    explicit ConsistentRead(DataSession& session);
    ~ConsistentRead();
    ConsistentRead(const ConsistentRead&) = delete;
    ConsistentRead& operator=(const ConsistentRead&) = delete;
};

}
