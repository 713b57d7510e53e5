#pragma once

#include <functional>
#include <memory>

namespace vorn {

class Transaction;

/// Lays an object back as it was before a save changed it, when that save does not commit, so that a window bound to
/// it keeps what was typed and the next save draws identities and numbers anew. The object holds one as a member, and
/// what is laid back dies with it.
///
/// A save may change the object more than once, as an import does that fills one document and saves it again: a
/// rollback lays it back as it was before the first change that the rollback undoes, since the transaction runs its
/// `on_rollback` actions the last first.
class RollbackRestore {
public:
    RollbackRestore() = default;
    RollbackRestore(const RollbackRestore&) = delete;
    RollbackRestore& operator=(const RollbackRestore&) = delete;

    /// `restore` lays the object back as it is now; it runs only on a rollback and must not throw.
    void keep(Transaction& transaction, std::function<void()> restore);

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}
