/*
 * Registers restores that a rollback runs only while the object holding the RollbackRestore still
 * exists.
 */
#include "frame/rollback.h"

#include "platform/xbase/transaction.h"

namespace vorn {

void RollbackRestore::keep(Transaction& transaction, std::function<void()> restore) {
    transaction.on_rollback([owner = std::weak_ptr(alive_), restore = std::move(restore)] {
        if (!owner.expired())
            restore();
    });
}

}
