#pragma once

#include <functional>
#include <memory>

namespace vorn {

class DataSession;
class SessionState;

/// Makes the writes of a data session all or nothing, across tables and folders and across a crash. It rolls back
/// unless committed. The session reads its own writes; others see none of them before the commit.
///
/// Guards nest: an inner one that is not committed undoes only its own writes, and nothing is stored before the
/// outermost commits. Ask the user before opening one.
///
/// From its first read or write of a table it has that folder's turn, and other transactions there wait for it. So what
/// it has read stays true, and a counter read inside it can be raised safely.
class Transaction {
public:
    explicit Transaction(DataSession& session);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// When the outermost commit returns, the writes are on the disk. When it throws, none of them happened.
    void commit();

    /// Runs `action` once the outermost guard has committed, and never after a rollback: for refreshing windows. The
    /// save is stored by then: an action that throws is told (`Database::tell_failed_after_commit`), the others run
    /// all the same, and the commit returns.
    void after_commit(std::function<void()> action);
    /// Runs `action` once the writes made since are undone: when this guard or one around it rolls back, or when the
    /// outermost commit fails. Never after a commit. The actions run the last first, once the writes are undone, so
    /// they lay back what a save changed outside the tables, such as a window's document; they must not throw.
    void on_rollback(std::function<void()> action);

private:
    std::shared_ptr<SessionState> session_;
    int depth_;
    bool open_ = true;
};

/// While it lives, all that a session reads comes from one moment between saves, whatever the tables. Other stations go
/// on saving, and what they overwrite is kept in memory meanwhile. A Transaction inside it reads the present.
class ConsistentRead {
public:
    explicit ConsistentRead(DataSession& session);
    ~ConsistentRead();
    ConsistentRead(const ConsistentRead&) = delete;
    ConsistentRead& operator=(const ConsistentRead&) = delete;

private:
    std::shared_ptr<SessionState> session_;
};

}
