#include "frame/verdict.h"

#include "frame/kh.h"
#include "platform/base/error.h"

namespace vorn {

void enter_telling_save(const Kh& kh, const char* what) {
    if (kh.station().database().in_transaction())
        throw Bug(QString("Ukládání, které samo hlásí odmítnutí, se nespouští uvnitř jiné transakce: ") + what);
}

bool save_and_tell(Kh& kh, const char* what, const std::function<Verdict(Transaction&)>& decide) {
    enter_telling_save(kh, what);
    Verdict verdict = Verdict::stores();
    {
        Transaction transaction(kh.session());
        verdict = decide(transaction);
        if (verdict)
            transaction.commit();
    }
    return verdict.tell(kh);
}

}
