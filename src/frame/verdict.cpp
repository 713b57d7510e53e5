/*
 * Runs the decision of a save in a transaction and shows its refusal afterwards.
 */
#include "frame/verdict.h"

#include "frame/kh.h"
#include "platform/base/error.h"

namespace vorn {

void enter_telling_save(const Kh& kh, const char* what) {
    if (kh.station().database().in_transaction())
        throw Bug(QString("Ukládání, které samo hlásí odmítnutí, se nespouští uvnitř jiné transakce: ") + what);
}

Verdict decide_and_commit(Kh& kh, const std::function<Verdict(Transaction&)>& decide) {
    // Lives until this function returns, so `save_and_tell` calls `tell` when the transaction is
    // already over. An exception from `decide` also leaves without a commit.
    Transaction transaction(kh.session());
    Verdict verdict = decide(transaction);
    if (verdict)
        transaction.commit();
    return verdict;
}

bool save_and_tell(Kh& kh, const char* what, const std::function<Verdict(Transaction&)>& decide) {
    enter_telling_save(kh, what);
    return decide_and_commit(kh, decide).tell(kh);
}

}
