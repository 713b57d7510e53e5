#pragma once

#include <functional>
#include <memory>

namespace vorn {

class Transaction;

/// Runs `action` when what was written so far under `transaction` is undone: when its guard, or one around it, rolls
/// back, or when the outermost commit fails. Never after a commit. For a window that a refusal changes, which must
/// change only once the save has ended.
///
/// The engine drops an action of `after_commit` that will never run, and with it what the action holds; that is when
/// this one runs, as the rollback starts. So it only changes what the window holds: it must not throw, touch a table
/// or ask the user.
void on_rollback(Transaction& transaction, std::function<void()> action);

/// Lays an object back as it was before a save changed it, when that save does not commit, so that a window bound to
/// it keeps what was typed and the next save draws identities and numbers anew. The object holds one as a member, and
/// what is laid back dies with it.
///
/// A save may change the object more than once, as an import does that fills one document and saves it again: a
/// rollback lays it back as it was before the first change that the rollback undoes.
class RollbackRestore {
public:
    RollbackRestore() = default;
    RollbackRestore(const RollbackRestore&) = delete;
    RollbackRestore& operator=(const RollbackRestore&) = delete;

    /// `restore` lays the object back as it is now; it runs only on a rollback and must not throw.
    void keep(Transaction& transaction, std::function<void()> restore);

private:
    struct Kept;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    /// The last state kept, while its save is open.
    std::weak_ptr<Kept> last_;
};

}
