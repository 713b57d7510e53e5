#include "frame/rollback.h"

#include "platform/xbase/transaction.h"

namespace vorn {
namespace {

/// Runs its action when it dies uncommitted.
struct RunsOnRollback {
    std::function<void()> action;
    bool committed = false;
    ~RunsOnRollback() {
        if (!committed)
            action();
    }
};

}

void on_rollback(Transaction& transaction, std::function<void()> action) {
    auto guard = std::make_shared<RunsOnRollback>(std::move(action));
    transaction.after_commit([guard] { guard->committed = true; });
}

struct RollbackRestore::Kept {
    std::function<void()> restore;
    std::weak_ptr<bool> owner;
    /// A state kept earlier in the same save. Where it is gone when this one is undone, it was undone first and laid
    /// the object back further than this one would.
    std::weak_ptr<Kept> earlier;
    bool had_earlier = false;
};

void RollbackRestore::keep(Transaction& transaction, std::function<void()> restore) {
    auto kept = std::make_shared<Kept>(std::move(restore), alive_, last_, !last_.expired());
    last_ = kept;
    on_rollback(transaction, [kept] {
        if (!kept->owner.expired() && !(kept->had_earlier && kept->earlier.expired()))
            kept->restore();
    });
}

}
