/*
 * Wraps the caller's `write` in a locked save and works out afterwards which of the locks, if any,
 * was missing. Two flags set inside the lambdas carry that answer out, because the result of the
 * save alone does not tell a missing lock from a refusal.
 */
#include "cash/desk_import.h"

#include "dictionary/pokl.h"
#include "frame/kh.h"

namespace vorn {

DeskImport import_into_desk(Kh& kh, const char* what, const QString& desk,
                            const std::function<Verdict(const PostingLocks&, Transaction&, const Row& desk)>& write) {
    bool locked = true;
    bool desk_free = true;
    const auto lock = [&] {
        PostingLocks locks = zamkni_hkf(kh, {Book::Cash});
        locked = bool(locks);
        return locks;
    };
    Table& desks = kh.table(POKL::table);
    const bool stored = save_locked_and_tell(kh, what, lock, [&](const PostingLocks& locks, Transaction& transaction) {
        const auto found = desks.find(POKL::DRUPO, desk);
        // A desk that is not found yields an empty lock and leaves by the same refusal as one
        // locked elsewhere, so `*found` below is reached only with a row.
        const Lock desk_lock = found ? desks.lock_record(found->number()) : Lock();
        if (!(desk_free = bool(desk_lock)))
            return Verdict::refuses({});
        return write(locks, transaction, *found);
    });
    if (!locked)
        kh.stop("Import nebyl proveden.");
    else if (!desk_free)
        kh.oznam("Pokladna " + desk + " nemohla být nahrána.");
    if (!locked || !desk_free)
        return DeskImport::Abandoned;
    return stored ? DeskImport::Stored : DeskImport::Refused;
}

}
